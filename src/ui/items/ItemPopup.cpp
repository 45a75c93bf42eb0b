/*
 * Builds the box that announces something found: getText composes the words before the DialogBox
 * base is built, then the constructor adds frame, picture and count around them. The create
 * functions look up an item, weapon or book, or take a sum of gold, and translate it into a name,
 * a description and two picture cells, backdrop and foreground.
 */
#include "ui/items/ItemPopup.h"

#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Text.h"
#include "ui/TextCode.h"
#include "ui/TextLines.h"
#include "ui/items/Description.h"

namespace ui {

namespace {
constexpr int POPUP_BOX_W = ItemPopup::COLUMNS * 10;
// Whatever the text columns leave of 300 pixels goes to the picture, so a larger COLUMNS narrows
// that room.
constexpr int POPUP_LEFT = 300 - POPUP_BOX_W;  // room on the left for the picture
constexpr int POPUP_PICTURE_INSET = 3, POPUP_COUNT_Y = 22, POPUP_COUNT_W = 29;
constexpr double POPUP_OVERLAY_ALPHA = 0.25;
constexpr int PLAIN_BACKDROP = 15;
const char POPUP_NAME_COLOUR = 4;
}  // namespace

// One piece gets an article unless its name is plural; other counts, 0 included, are written as a
// number, as in "Found 3 ". One colour character goes before the name and another after it.
std::string ItemPopup::getText(const std::string& name, const std::string& desc, int count) {
    std::string text = "Found ";
    if (count != 1)
        text += std::to_string(count) + " ";
    else if (!TextLines::isPlural(name))
        text += TextLines::article(name) + " ";
    text += POPUP_NAME_COLOUR + name + static_cast<char>(TextCode::FIRST_COLOUR) + "!\n";
    const auto lines = Description::split(desc);
    text += lines[0];
    if (Description::twoLines(desc)) text += "\n" + lines[1];
    return text;
}

ItemPopup::ItemPopup(const std::string& name, const std::string& desc, int background, int pictureCell, int count,
                     bool playSound)
    : DialogBox(getText(name, desc, count), nullptr,
                {.align = WindowAlign::Bottom, .columns = COLUMNS, .lines = LINES, .frame = FrameStyle::None}),
      sfx(playSound) {
    // The origin stays at the text, so things to its left have negative x. With x set to
    // POPUP_LEFT + 10, the frame's left edge lands at -4 + 10 = 6 and the picture at 3 + 10 = 13.
    Frame::drawFrame(graphics(), -4 - POPUP_LEFT, -4, FRAME_W, _height + 8, true, 0x000000, WORDS_BOX_ALPHA);
    x = POPUP_LEFT + 10;
    _picture = std::make_shared<kit::Sprite>();
    _picture->x = POPUP_PICTURE_INSET - POPUP_LEFT;
    _picture->y = POPUP_PICTURE_INSET;
    Main::drawCore(_picture->graphics(),
                   {0.5, 0.5, static_cast<double>(background), 0.5, 0.5, static_cast<double>(pictureCell)});
    addChild(_picture);
    // Raised after the frame is drawn, so the frame keeps the unraised height.
    _height += RAISE;
    if (count > 1)
        Label::add(*this, std::to_string(count), POPUP_PICTURE_INSET - POPUP_LEFT, POPUP_COUNT_Y,
                   {.width = POPUP_COUNT_W, .align = TextAlign::Right, .mouse = false});
}

void ItemPopup::init(kit::Event& e) {
    DialogBox::init(e);
    if (sfx) Main::playSFX("buy");
}

std::shared_ptr<ItemPopup> ItemPopup::createItem(int id, int count, bool sfx) {
    const Item& item = Item::list.at(id);
    return std::make_shared<ItemPopup>(item.name, item.desc, Main::SKILL_BG + PLAIN_BACKDROP, Main::ITEM_ST + item.id,
                                       count, sfx);
}

std::shared_ptr<ItemPopup> ItemPopup::createEquipment(int id, int count, bool sfx) {
    const Equipment& w = *Equipment::list.at(id);
    return std::make_shared<ItemPopup>(w.name, w.desc, Main::getBGForType(w.type), Main::EQUIPMENT_ST + w.id, count,
                                       sfx);
}

// Book pictures follow the item pictures: with 40 items, book 3 is at ITEM_ST + 43. The taught
// skill gives the backdrop and a faint overlay.
std::shared_ptr<ItemPopup> ItemPopup::createBook(int id, int count, bool sfx) {
    const Book& book = Book::list.at(id);
    const auto& taught = skill::Skill::list.at(book.skill);
    auto box = std::make_shared<ItemPopup>(book.name, book.getDesc(), Main::getBGForType(taught.type),
                                           Main::ITEM_ST + static_cast<int>(Item::list.size()) + book.id, count, sfx);
    auto overlay = Main::createCoreSprite(Main::SKILL_ST + book.skill);
    overlay->alpha = POPUP_OVERLAY_ALPHA;
    box->picture().addChild(overlay);
    return box;
}

// The gold picture comes after both items and books, and the amount passes as the count, so 250
// reads "Found 250 Gold!".
std::shared_ptr<ItemPopup> ItemPopup::createGold(int amount, bool sfx) {
    const int cell = Main::ITEM_ST + static_cast<int>(Item::list.size() + Book::list.size()) + GOLD_PICTURE;
    return std::make_shared<ItemPopup>("Gold", "It's a pile of gold!", Main::SKILL_BG + GOLD_BACKDROP, cell, amount,
                                       sfx);
}

}  // namespace ui
