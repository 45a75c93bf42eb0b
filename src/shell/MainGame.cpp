// Moving between the main views: the pause menu and what its entries open, the title
// screen, the credits and the game-over screen, and the messages the player is shown.
#include <cmath>

#include "Credits.h"
#include "Deity.h"
#include "GameOver.h"
#include "Main.h"
#include "MainMenu.h"
#include "Quittable.h"
#include "placeholders/PlaceholderBounceHelp.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "placeholders/PlaceholderScreen.h"
#include "placeholders/PlaceholderViews.h"
#include "transition/Mosaic.h"
#include "ui/ChoiceDialog.h"
#include "ui/ConfirmWindow.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"
#include "ui/Window.h"

// The bubble that enterAreaHelp shows at help step 15, kept so that openMenu and resetGame can
// take it down. Bubbles made by addHelpBubble are not kept here, so those two leave them alone.
std::shared_ptr<kit::DisplayObject> Main::bounce_help;

namespace {

// Both lists have eleven entries, and selectMenu acts on the position alone, so an entry may be
// renamed but not moved without changing the switch there, menuIcons and the flags in openMenu.
const std::vector<std::string>& menuTexts(bool battle) {
    static const std::vector<std::string> map{"Followers", "Profile", "Spells", "Items", "Equipment", "Library",
                                              "Bestiary", "Save", "Tessary/Net", "Options", "End Game"};
    static const std::vector<std::string> fight{"Followers", "Profile", "Spells", "Items", "BattleKey", "BattleLog",
                                                "Bestiary", "Save", "Tessary/Net", "Options", "Leave"};
    return battle ? fight : map;
}

// One icon for each text of menuTexts, in the same order. Only the last differs: 49 for leaving an
// area, 42 otherwise, which includes battles.
std::vector<int> menuIcons(bool area) {
    return {Main::SKILL_ST + 103, Main::SKILL_ST + 51, Main::SKILL_ST + 106, 44, 40, 47, Main::SKILL_ST + 67, 48, 50, 46,
            area ? 49 : 42};
}

// Hands the menu to openMenuLater. The texts and flags are taken by value because the dialog takes
// them over by move.
void queueMenu(std::vector<std::string> texts, bool area, std::vector<bool> selectable) {
    Main* controller = Main::instance;
    Main::openMenuLater(std::make_shared<ui::ChoiceDialog>(
        std::move(texts), menuIcons(area),
        [controller](int i) {
            // The menu may be answered after its controller has been replaced. The captured
            // pointer is compared before it is used, so a late choice is dropped instead of
            // reaching another game.
            if (Main::instance == controller) controller->selectMenu(i);
        },
        std::move(selectable)));
}

} // namespace

// Chooses by the current view what a request for the menu does: the map, an area and a
// single-player battle queue a menu, a multiplayer battle does nothing, and any other view is told
// of the escape if it is Quittable.
void Main::openMenu() {
    if (!menus.empty()) return;
    if (bounce_help) {
        // The bubble may already have left the display while bounce_help still holds it, so the
        // parent is checked before the removal.
        if (bounce_help->parent()) bounce_help->parent()->removeChild(bounce_help.get());
        bounce_help.reset();
    }
    // Entries 7 and 8, "Save" and "Tessary/Net", are switched off in areas and battles; the map
    // passes an empty list instead of these flags.
    const std::vector<bool> noSaving{true, true, true, true, true, true, true, false, false, true, true};
    if (isMap()) {
        // A press that is dragging the map is not a request for the menu.
        const auto& map = getMap();
        if (map.last && map.moved > DRAG_DELTA) return;
        queueMenu(menuTexts(false), false, {});
    } else if (isArea()) {
        // This is a copy, so renaming entry 10 leaves the static list as it is for the next menu
        // on the map.
        auto texts = menuTexts(false);
        texts[10] = "Leave Area";
        queueMenu(texts, true, noSaving);
    } else if (isBattle()) {
        if (!getBattle().isMultiplayer()) queueMenu(menuTexts(true), false, noSaving);
    } else if (auto* view = dynamic_cast<Quittable*>(getView())) {
        view->onEscape();
    }
}

// The index is the position in menuTexts. Positions 4, 5 and 10 depend on the view: index 4, for
// example, opens "BattleKey" in a battle and "Equipment" elsewhere. An index outside 0 to 10 does
// nothing.
void Main::selectMenu(int index) {
    bool battle = isBattle();
    auto open = [](std::string name, std::vector<std::string> items = {}) {
        openMenuLater(std::make_shared<PlaceholderScreen>(std::move(name), std::move(items)));
    };
    switch (index) {
    case 0: open("Followers"); break;          // ui::FollowerManager
    case 1: open("Profile"); break;            // ui::DeityInfo
    case 2: open("Spells"); break;             // ui::SpellSelect
    case 3: open("Items"); break;              // ui::ItemList
    case 4: open(battle ? "BattleKey" : "Equipment"); break;  // ui::BattleKey / ui::EquipmentList
    case 5: open(battle ? "BattleLog" : "Library"); break;    // ui::BattleLogViewer / ui::BookList
    case 6: open("Bestiary"); break;           // ui::FollowerTypeList
    case 7: open("Save", listSaves()); break;  // ui::SaveGame
    case 8: open("Tessary/Net"); break;        // tessary::Tessary::openMenu
    case 9: open("Options"); break;            // ui::OptionsMenu(1)
    // The last entry leaves whatever the player is in: the map for the title and a battle for the
    // last checkpoint, both after a confirmation, while an area goes through leaveAreaMenu, which
    // decides itself whether to ask.
    case 10: {
        Main* controller = this;
        if (isMap()) {
            openMenuLater(std::make_shared<ui::ConfirmWindow>(
                "Are you sure you wish to quit without saving?", [controller] {
                    if (Main::instance == controller) controller->returnToTitle();
                }));
        } else if (battle) {
            openMenuLater(std::make_shared<ui::ConfirmWindow>(
                "Are you sure you wish to leave the battle? Doing so will return you to the last checkpoint or autosave.",
                [] { GameOver::returnToLastCheckpoint(); }));
        } else if (isArea()) {
            leaveAreaMenu();
        }
        break;
    }
    default: break;
    }
}

void Main::viewLog() {
    if (menus.empty()) openMenuLater(std::make_shared<PlaceholderScreen>("BattleLog"));
}

void Main::view_log(kit::MouseEvent&) { viewLog(); }

// Runs when the bubble of step 2 ends. The step moves to 4 even if the player has left the area by
// then; in that case the bubble of step 3 is not shown.
void Main::nextHelp() {
    if (SHOW_HELP > 3) return;
    setHelp(4);
    if (isArea()) addHelpBubble(3, nullptr);
}

void Main::addHelpBubble(int step, std::function<void()> onEnd) {
    const std::string& text = PlaceholderBounceHelp::help_text.at(step);
    // Centres the text, counting 10 pixels a character: with a WIDTH of 320, 20 characters take
    // 200 pixels and start at x = 60. A text longer than 32 characters would start left of the
    // screen.
    int x = (WIDTH - 10 * static_cast<int>(text.size())) >> 1;
    inner->addChild(std::make_shared<PlaceholderBounceHelp>(&text, -1, x, 107, std::move(onEnd)));
}

// Shows help at two stages only: up to step 2 it starts the pair of bubbles that nextHelp
// continues, and at exactly 14 it shows the long one. At any other step entering an area adds
// nothing.
void Main::enterAreaHelp() {
    if (SHOW_HELP <= 2) {
        setHelp(3);
        Main* controller = this;
        addHelpBubble(2, [controller] {
            if (Main::instance == controller) controller->nextHelp();
        });
    } else if (SHOW_HELP == 14) {
        setHelp(15);
        auto bubble = std::make_shared<PlaceholderBounceHelp>(nullptr, -1, 42, 8, nullptr, -16, 200);
        bubble->setLongText(PlaceholderBounceHelp::help_text.at(15), 27);
        // The arrow is a child of the bubble, placed 10 pixels left of its origin, so it moves
        // with the bubble and goes when the bubble is removed.
        auto arrow = std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0, "\x83");
        arrow->x = -10;
        arrow->y = 8;
        bubble->addChild(arrow);
        inner->addChild(bubble);
        bounce_help = bubble;
    }
}

// "Leave Area": an area that may be left is left at once; a quest that must be finished
// first offers a rope, or says how to get out.
void Main::leaveAreaMenu() {
    auto area = getArea().area;
    if (area->canLeave()) {
        playSFX("travel");
        area->leave();
        return;
    }
    // item_list grows only as far as the highest item gained, so a list too short to reach
    // ROPE_ITEM means no ropes, not an error.
    int ropes = static_cast<int>(item_list.size()) > ROPE_ITEM ? item_list[ROPE_ITEM] : 0;
    if (ropes > 0) {
        openMenuLater(std::make_shared<ui::ConfirmWindow>(
            "You cannot leave this quest until you complete it or use a \"Rope\" item.\nYou have " +
                std::to_string(ropes) + " ropes, would you like to use one now?",
            [] { useRope(); }));
    } else {
        openMenuLater(std::make_shared<ui::DialogBox>(
            "You cannot leave this quest\nuntil you complete it or use\na \"Rope\" item.", nullptr, true, 0, 30, 3));
    }
}

// Drops the game's player before the title appears. Without a player, autosave returns false and
// writes nothing.
void Main::returnToTitle() {
    startMosaic();
    player.reset();
    setView(std::make_shared<MainMenu>(), false);
}

// With no controller this returns at once, and onEnd is never called.
void Main::showCredits(std::function<void()> onEnd) {
    if (!instance) return;
    startMosaic();
    instance->setView(std::make_shared<Credits>(std::move(onEnd)), false);
}

void Main::showGameOver() {
    if (!instance) return;
    startMosaic();
    instance->setView(std::make_shared<GameOver>(), false);
}

// Breaks the text into lines for a box 30 wide and makes the box at least one row high, even for
// an empty text. The box is only built here; the caller has to open it, as showMessage does.
std::shared_ptr<ui::DialogBox> Main::messageBox(const std::string& text, std::function<bool(ui::DialogBox&)> onClose) {
    std::string lines;
    int n = ui::DialogBox::breakLines(lines, text, 30);
    return std::make_shared<ui::DialogBox>(lines, std::move(onClose), true, 0, 30, std::max(1, n));
}

void Main::showMessage(const std::string& text) { openMenuLater(messageBox(text)); }

void Main::startMosaic() { transition::Mosaic::start(); }

void Main::initPlayer(const std::string& name, int gender, int alignment, int kind) {
    // The new game is set up first, so the map view is created with its state in place.
    newGame(name, gender, alignment, kind);
    setView(std::make_shared<PlaceholderMapRenderer>(), true);
}

// Outside an area only the stored team changes. Inside one the party on the floor, if there is
// one, is given the same list.
void Main::setActive(std::vector<std::shared_ptr<Follower>> list) {
    player_team = std::move(list);
    if (!isArea()) return;
    if (auto* party = getArea().party()) party->setFollowers(player_team);
}

std::optional<kit::Point> Main::partyTile() {
    if (!isArea()) return std::nullopt;
    auto* party = getArea().party();
    if (!party) return std::nullopt;
    // Rounds down, not toward zero: a quotient of 2.5 is tile 2, and -0.5 is tile -1.
    return kit::Point{std::floor(party->getX() / TILE_SIZE), std::floor(party->getY() / TILE_SIZE)};
}

// Tests a fixed box from 0 to 32 in the object's own coordinates, both edges included, whatever
// the object's real size: local (32, 32) is inside, (32.5, 0) is not.
bool Main::containsPoint(kit::DisplayObject& object, double stageX, double stageY) {
    auto p = object.globalToLocal({stageX, stageY});
    return p.x >= 0 && p.x <= 32 && p.y >= 0 && p.y <= 32;
}

// Removes the first child until none is left. The count is read again on each pass, since every
// removal shifts the rest down.
void Main::removeAllChildren(kit::DisplayObjectContainer& container) {
    while (container.numChildren() > 0) container.removeChildAt(0);
}
