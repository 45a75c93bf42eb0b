// Main's services for the tutorial's hints on entering an area: the centred bubbles of the
// first steps, kept clear of the party's leader, and the one pointing at the pause menu
// (Main::bounce_help). They are the controller's, above the area screen, so the shell
// includes no screen.
#include <algorithm>

#include "help/BounceHelp.h"
#include "shell/Main.h"
#include "ui/Text.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/MiniMap.h"

namespace {

constexpr int GAME_HINT_Y = 107;  // the line of the centred area hints
// An area hint stands on a line clear of the party's leader: under its picture, or over it
// when the leader stands too low on the screen for that; and, as it runs across the screen,
// under the mini-map in the top right corner (and the menu button in the left one) when
// the leader stands near the top.
constexpr double HINT_BELOW_LEADER = 24, HINT_ABOVE_LEADER = -38, HINT_LINE = 10, HINT_BOTTOM_MARGIN = 4;
constexpr double HINT_UNDER_MINI_MAP = 4;
constexpr int MENU_HINT_FRAMES = 200;  // how long the hint pointing at the menu stays
// The hint pointing at the menu stands right of the menu button and left of the
// mini-map (x 257): three lines of 21 characters, their top line at y 2 like the
// button's top, the arrow beside it at the button's middle.
constexpr int GAME_MENU_HINT_X = 42, GAME_MENU_HINT_Y = 14, MENU_HINT_COLUMNS = 21;
constexpr int MENU_ARROW_X = -10, MENU_ARROW_Y = 8;

// The line of an area hint on the screen (`screen`, the view container).
double areaHintY(const kit::DisplayObject& screen) {
    auto* party = Main::isArea() ? Main::getArea().party() : nullptr;
    if (!party || party->numChildren() == 0) return GAME_HINT_Y;
    const double leaderY = screen.globalToLocal(party->localToGlobal({party->getX(), party->getY()})).y;
    double below = leaderY + HINT_BELOW_LEADER;
    if (const auto& miniMap = Main::getArea().minimap)
        below = std::max(below, miniMap->getBounds(&screen).bottom() + HINT_UNDER_MINI_MAP);
    return below + HINT_LINE <= Main::HEIGHT - HINT_BOTTOM_MARGIN ? below : leaderY + HINT_ABOVE_LEADER;
}

// The bubble pointing at the pause menu, with its arrow.
void addMenuHint(kit::Sprite& inner) {
    using help::BounceHelp;
    auto bubble = std::make_shared<BounceHelp>(std::nullopt, BounceHelp::Direction::Still, GAME_MENU_HINT_X,
                                               GAME_MENU_HINT_Y, BounceHelp::Options{.frames = MENU_HINT_FRAMES});
    bubble->setLongText(BounceHelp::help_text.at(15), MENU_HINT_COLUMNS);
    auto arrow = std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0, BounceHelp::getArrow(BounceHelp::Direction::TargetLeft));
    arrow->x = MENU_ARROW_X;
    arrow->y = MENU_ARROW_Y;
    bubble->addChild(arrow);
    inner.addChild(bubble);
    Main::bounce_help = bubble;
}

} // namespace

void Main::enterAreaHelp() {
    if (SHOW_HELP <= 2) {
        setHelp(3);
        addHelpBubble(2, [controller = weakThis()] {
            if (auto game = controller.lock()) game->nextHelp();
        });
    } else if (SHOW_HELP == 14) {
        setHelp(15);
        addMenuHint(*inner);
    }
}

void Main::nextHelp() {
    if (SHOW_HELP > 3) return;
    setHelp(4);
    if (isArea()) addHelpBubble(3, nullptr);
}

void Main::addHelpBubble(int step, std::function<void()> onEnd) {
    const std::string& text = help::BounceHelp::help_text.at(step);
    inner->addChild(std::make_shared<help::BounceHelp>(text, help::BounceHelp::Direction::Still,
                                                       help::BounceHelp::centredX(text), areaHintY(*inner),
                                                       help::BounceHelp::Options{.onEnd = std::move(onEnd)}));
}
