// The one current view: set with what goes over it (the in-game menu button, the log's
// link of a view that has one), and the mosaic that changes it.
#include "battlescreen/MenuButton.h"
#include "kit/MouseEvent.h"
#include "shell/Main.h"
#include "shell/ScreenView.h"
#include "transition/Mosaic.h"
#include "ui/Text.h"

namespace {

// The layout of the battle log's link: a strip at the top right of the screen.
constexpr int LOG_LINK_WIDTH = 100;
constexpr int LOG_LINK_HEIGHT = 10;
constexpr int LOG_LINK_RIGHT_GAP = 4;
constexpr int LOG_LINK_X = Main::WIDTH - LOG_LINK_WIDTH - LOG_LINK_RIGHT_GAP;
constexpr int LOG_LINK_Y = 4;
constexpr double LOG_LINK_BAND_ALPHA = 0.7;

} // namespace

void Main::setView(std::shared_ptr<kit::DisplayObject> view, bool addButton) {
    dropMenus();
    removeAllChildren(*inner);
    inner->addChild(view);
    if (addButton) inner->addChild(std::make_shared<MenuButton>());
    // A view with a log of its own (a battle against the computer) links it.
    if (auto* screen = dynamic_cast<ScreenView*>(view.get()); screen && screen->linksLog())
        inner->addChild(createLogLink());
}

std::shared_ptr<kit::DisplayObject> Main::createLogLink() {
    auto link = std::make_shared<ui::Text>(LINK_COL, 10, 0, 0);
    link->x = LOG_LINK_X;
    link->y = LOG_LINK_Y;
    // A dark band behind the words, which makes the whole strip clickable and lets the
    // link read over a pale sky; the words are drawn over it in their full gold.
    double s = link->scaleX;
    link->graphics().beginFill(0x000000, LOG_LINK_BAND_ALPHA);
    link->graphics().drawRect(0, 0, LOG_LINK_WIDTH / s, LOG_LINK_HEIGHT / s);
    link->graphics().endFill();
    link->setText("[View Log]", true);
    link->addEventListener(kit::MouseEvent::MOUSE_UP, this, &Main::view_log);
    return link;
}

void Main::startMosaic() { transition::Mosaic::start(); }
