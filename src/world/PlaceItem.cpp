#include "world/PlaceItem.h"

#include <algorithm>

#include "model/Item.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/TextLines.h"

namespace ui {

namespace {
constexpr char PLACE_INSTANT = '\xC0', PLACE_NAME_COLOUR = '\x04', TEXT_COLOUR = '\x01';
constexpr int BOX_RIGHT = 300, FRAME_WIDTH = 308, FRAME_PAD = 4, BOX_LEFT = 10, ICON_INSET = 3;
constexpr double HALF_PIXEL = 0.5;
constexpr int PLACING_BACKGROUND = 15;

// The box's lines: three, or four when the name has a line of its own.
int linesOf(const std::string& text) {
    return std::max(PlaceItem::LINES, static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1);
}
} // namespace

std::string PlaceItem::getText(const std::string& name, const std::string& desc) {
    std::string part = desc;
    if (desc.size() > DESC_WIDTH) {
        size_t i = desc.rfind(' ', DESC_WIDTH);
        // A description with no space to break at is cut hard after DESC_WIDTH characters.
        size_t rest = i == std::string::npos ? DESC_WIDTH : i + 1;
        if (i == std::string::npos) i = DESC_WIDTH;
        part = desc.substr(0, i) + "\n" + desc.substr(rest, DESC_WIDTH);
    }
    std::string lead = "Click to place " + TextLines::article(name) + " ";
    // A name that would run past the line's end starts a line of its own.
    if (lead.size() + name.size() + 1 > COLUMNS) lead.back() = '\n';
    return std::string(1, PLACE_INSTANT) + lead + PLACE_NAME_COLOUR + name + TEXT_COLOUR + ".\n" + part + PLACE_INSTANT;
}

PlaceItem::PlaceItem(const std::string& name, const std::string& desc, int background, int icon,
                     world::Followers::Placement place)
    : DialogBox(getText(name, desc), nullptr,
                {.modal = false, .columns = COLUMNS, .lines = linesOf(getText(name, desc)), .frame = FrameStyle::None}) {
    int a = BOX_RIGHT - winWidth();
    Frame::drawFrame(graphics(), -a - FRAME_PAD, -FRAME_PAD, FRAME_WIDTH, winHeight() + 2 * FRAME_PAD, true);
    x = a + BOX_LEFT;
    auto picture = std::make_shared<kit::Sprite>();
    picture->x = ICON_INSET - a;
    picture->y = ICON_INSET;
    Main::drawCore(picture->graphics(), {HALF_PIXEL, HALF_PIXEL, static_cast<double>(background), HALF_PIXEL,
                                         HALF_PIXEL, static_cast<double>(icon)});
    addChild(picture);
    mouseEnabled = false;
    mouseChildren = false;
    pending = std::move(place);
}

std::shared_ptr<PlaceItem> PlaceItem::make(const std::string& name, const std::string& desc, int background,
                                           int icon, world::Followers::Placement place) {
    auto box = std::make_shared<PlaceItem>(name, desc, background, icon, std::move(place));
    // The pending placement observes the box: a box dropped with its view closes nothing.
    std::weak_ptr<PlaceItem> self = box;
    world::Followers::onBump = [self, place = box->pending](world::Followers* party, int x, int y, int32_t cell) {
        if (auto b = self.lock()) b->beginClose();
        if (party && place) place(party, x, y, cell);
    };
    return box;
}

std::shared_ptr<PlaceItem> PlaceItem::createItem(int itemId, world::Followers::Placement place) {
    const Item& item = Item::list.at(itemId);
    return make(item.name, item.desc, Main::getSkillBG(PLACING_BACKGROUND),
                                       Main::getItemImage(item.id), std::move(place));
}

} // namespace ui
