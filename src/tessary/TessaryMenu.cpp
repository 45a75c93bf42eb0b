/*
 * Shows the online options as text rows in a scrolling list, with a greeting bar above and a
 * logout bar below. The constructor makes one text per entry of options(), and mouse_up maps a
 * release back to the entry with the same index, so rows and table must stay in step. The logout
 * bar has its own listener, which starts closing the menu and then clears the account.
 */
#include "tessary/TessaryMenu.h"

#include <algorithm>

#include "kit/MouseEvent.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "shell/Main.h"
#include "tessary/Tessary.h"
#include "ui/Colours.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace tessary {

namespace {
constexpr int TESSARY_TEXT_SIZE = 10;
constexpr int TESSARY_ALIGN_LEFT = 0, TESSARY_ALIGN_CENTRE = 1;
constexpr int TESSARY_ROW_X = 4, TESSARY_ROW_Y = 4, ROW_HIT_HEIGHT = 16;
constexpr int CLOSE_BUTTON_SHIFT = 10;
constexpr int TESSARY_HEADER_Y = -20, FOOTER_LOWEST = 181, FOOTER_RISE = 3, BAR_TEXT_Y = 6;
constexpr uint32_t LOGOUT_COL = 0xFFAD81;
constexpr int BAR_INDEX = 1;  // right above the scrolling content
constexpr int FIRST_STORY_STEP = 0;
} // namespace

// The table is made on the first call and shared by every menu. Its action skips the login step of
// Tessary::uploadSave, as doUploadSave itself checks logged_in.
const std::vector<TessaryMenu::Option>& TessaryMenu::options() {
    static const std::vector<Option> table = {
        {"Upload Save", [] { Tessary::doUploadSave(); }},
    };
    return table;
}

TessaryMenu::TessaryMenu()
    : ui::ScrollList(WIDTH, ROW_HEIGHT * static_cast<int>(options().size()) + 2, {.closeButton = true}) {
    // Row tops fall at 4, 20, 36 and so on, inside a content height of 16 per option plus 2.
    for (size_t k = 0; k < options().size(); ++k) {
        auto text =
            std::make_shared<ui::Text>(Main::LINK_COL, TESSARY_TEXT_SIZE, 0, TESSARY_ALIGN_LEFT, options()[k].label);
        text->x = TESSARY_ROW_X;
        text->y = TESSARY_ROW_Y + ROW_HEIGHT * static_cast<double>(k);
        inner->addChild(text);
        rows.push_back(text);
    }
    closeButton->x += CLOSE_BUTTON_SHIFT;
    headerBar = bar(ui::WHITE, "Welcome, " + Tessary::username.value_or(""), TESSARY_HEADER_Y);
    addChildAt(headerBar, BAR_INDEX);
    // The bar follows the list's height up to a limit: a _height of 100 puts it at 97, and from
    // 184 on it stays at 181.
    footerBar = bar(LOGOUT_COL, "Logout", std::min(FOOTER_LOWEST, _height - FOOTER_RISE));
    // Going in at the same index, the footer pushes the header up one; both stay above the content
    // and below the children that already followed it.
    addChildAt(footerBar, BAR_INDEX);
    footerBar->addEventListener(kit::MouseEvent::MOUSE_UP, this, &TessaryMenu::logout);
}

// Reads _width, so it can run only once the base list is constructed. The caller must add the
// returned sprite to the menu.
std::shared_ptr<kit::Sprite> TessaryMenu::bar(uint32_t colour, const std::string& text, double y) {
    auto sprite = std::make_shared<kit::Sprite>();
    ui::Frame::drawFrame(sprite->graphics(), 0, 0, _width, BAR_HEIGHT);
    auto label = std::make_shared<ui::Text>(colour, TESSARY_TEXT_SIZE, _width, TESSARY_ALIGN_CENTRE, text);
    label->y = BAR_TEXT_Y;
    sprite->addChild(label);
    sprite->y = y;
    return sprite;
}

void TessaryMenu::mouse_up(kit::MouseEvent& e) {
    if (!isPaused() && !isMoving()) {
        for (size_t k = 0; k < rows.size(); ++k) {
            if (!ui::Text::containsPoint(*rows[k], e.stageX, e.stageY, ROW_HIT_HEIGHT)) continue;
            options()[k].run();
            Main::playSFX("click");
            break;
        }
    }
    // The base gets every release, even one that chose an option or came while the menu was
    // paused.
    ui::ScrollList::mouse_up(e);
}

void TessaryMenu::logout(kit::MouseEvent&) {
    if (isPaused() || isMoving()) return;
    beginClose();
    Tessary::logout();
    Main::playSFX("click");
}

bool TessaryMenu::onClose() {
    // The objective is refreshed only at story step 0, and getMap is called only after isMap
    // confirms there is a map.
    if (map::MapPoint::getPart() == FIRST_STORY_STEP && Main::isMap()) Main::getMap().updateObjective();
    return true;
}

} // namespace tessary
