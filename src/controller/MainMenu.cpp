/*
 * Shows the title screen and carries a new game from its menu to the world map. Choosing New Game
 * checks the old autosave, then asks for name, gender and alignment in turn, and showOpening puts
 * the opening scene in the title's place. selectFollower takes up the chain again with the choice
 * of a first follower, which leads through startGame to beginGame. The answers are kept in static
 * members, as the later steps are static and run without a title screen.
 */
#include "shell/MainMenu.h"

#include <cmath>
#include <numbers>

#include "cutscenes/Scene1.h"
#include "effects/Lights.h"
#include "kit/BitmapData.h"
#include "kit/Event.h"
#include "kit/Files.h"
#include "kit/Graphics.h"
#include "kit/System.h"
#include "kit/Tilesheet.h"
#include "shell/KeptAutosaves.h"
#include "shell/Main.h"
#include "tessary/LoadGame.h"
#include "ui/ChoiceDialog.h"
#include "ui/ConfirmWindow.h"
#include "ui/Text.h"
#include "ui/newgame/EnterName.h"
#include "ui/newgame/SelectAlignment.h"
#include "ui/newgame/SelectFollower.h"
#include "ui/options/OptionsMenu.h"

// What follows once the new game is set up. It is kept here so that the choice of a follower can
// be opened a second time with the same continuation.
std::function<void()> MainMenu::start_func;
// True once the player has accepted, before the name, that the old autosave may be replaced;
// startGame then does not ask again.
bool MainMenu::replace_agreed = false;

namespace {

// The question of a new game whose last game's autosave cannot be kept aside.
std::string cannotKeepQuestion(const kit::FileError& e) {
    return std::string("The autosave of your last game cannot be kept aside: ") + e.what() +
           ". The new game's first autosave would replace it. Start a new game anyway?";
}

} // namespace

// An entry's position is the index that onSelect switches on and the place of its icon in init, so
// the three must change together: "Credits" is 3 in each.
const std::vector<std::string>& MainMenu::choiceTexts() {
    static const std::vector<std::string> texts{"New Game", "Load Game", "Options", "Credits", "Brenvarra", "Exit"};
    return texts;
}

MainMenu::MainMenu() {
    drawBackground(graphics(), {0, 0, 0});
    addChild(std::make_shared<Lights>(-2, 0.35, Lights::Options{.speed = 0.2, .ct = std::numbers::pi / 0.2}));
    // Children are drawn in the order they are added, so both sets of lights lie under the layer
    // that follows.
    addChild(std::make_shared<Lights>(-3, 0.35));
    auto layer = std::make_shared<kit::Sprite>();
    drawBackground(layer->graphics(), {0, 0, 1});
    addChild(layer);
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &MainMenu::init);
    version = std::make_shared<ui::Text>(0xFFFFFF, 10, 320, 2, "v1.1.5");
    version->x = -4;
    version->y = 100;
    addChild(version);
    addEventListener(kit::Event::ENTER_FRAME, this, &MainMenu::enter_frame);
    Main::playBGM("Title");
}

void MainMenu::init(kit::Event&) {
    // Removed on the first call, so that being added to the stage again does not build a second
    // list of choices.
    removeEventListener(kit::Event::ADDED_TO_STAGE, this, &MainMenu::init);
    std::vector<int> icons{40, 43, 46, Main::SKILL_ST + 34, 45, 42};
    auto choices = std::make_shared<ui::ChoiceDialog>(
        choiceTexts(), icons, [this](int i) { onSelect(i); },
        ui::ChoiceOptions{.selectable = {true, true},
                          .frame = ui::FrameStyle::Flat,
                          .closeButton = false,
                          .align = ui::WindowAlign::Bottom,
                          .modal = false});
    addChild(choices);
}

void MainMenu::enter_frame(kit::Event&) { version->visible = Main::menus.empty(); }

void MainMenu::onSelect(int index) {
    switch (index) {
    case 0:
        chooseNewGame();
        break;
    case 1:
        Main::openMenuLater(std::make_shared<ui::LoadGame>(SaveSlots::ofFolder()));
        break;
    case 2:
        Main::openMenuLater(std::make_shared<ui::OptionsMenu>(false));
        break;
    case 3: {
        // The credits replace this screen as the view, so the way back goes through the controller
        // and not through this menu.
        Main::showCredits([controller = Main::current()] {
            if (auto game = controller.lock()) game->returnToTitle();
        });
        break;
    }
    case 4:
        kit::System::openURL(MAKER_URL);
        break;
    case 5:
        Main::quit();  // as closing the window: what waits to be saved is saved first
        break;
    default:
        break;
    }
}

// The dialogs' callbacks hold the title weakly: one that is answered after the title has gone does
// nothing.
std::weak_ptr<MainMenu> MainMenu::weakTitle() { return sharedAs<MainMenu>(); }

// Asked before the name, so that nothing of the new game is played before the player knows.
void MainMenu::chooseNewGame() {
    // An agreement given for an earlier attempt does not count for this one.
    replace_agreed = false;
    try {
        KeptAutosaves::checkKeepable(Main::SAVES_DIR);
    } catch (const kit::FileError& e) {
        Main::openMenuLater(std::make_shared<ui::ConfirmWindow>(cannotKeepQuestion(e), [title = weakTitle()] {
            replace_agreed = true;
            if (auto menu = title.lock()) menu->enterName();
        }));
        // The name is asked for only from the question's callback here, so a refusal leaves the
        // player at the title.
        return;
    }
    enterName();
}

void MainMenu::enterName() {
    Main::openMenuLater(std::make_shared<ui::EnterName>([title = weakTitle()](const std::string& name, int gender) {
        if (auto menu = title.lock()) menu->selectAlignment(name, gender);
    }));
}

void MainMenu::selectAlignment(const std::string& name, int gender) {
    player_name = name;
    player_gender = gender;
    Main::openMenuLater(std::make_shared<ui::SelectAlignment>([title = weakTitle()](int alignment) {
        if (auto menu = title.lock()) menu->showOpening(alignment);
    }));
}

void MainMenu::showOpening(int alignment) {
    player_alignment = alignment;
    Main::startMosaic();
    Main::instance->setView(std::make_shared<cutscenes::Scene1>(), false);
}

void MainMenu::selectFollower(std::function<void()> continuation) {
    start_func = std::move(continuation);
    Main::openMenuLater(std::make_shared<ui::SelectFollower>(player_alignment, &MainMenu::startGame));
}

// The game begins here; the last one's autosave stays loadable beside the new one's. One
// that cannot be kept aside, which the player has not agreed to lose, is asked about
// first: "No" goes back to the choice of the first follower.
void MainMenu::startGame(int kind) {
    try {
        // The check before the name does not settle this: keeping the autosave aside can still
        // fail now, for instance if the folder changed in between.
        KeptAutosaves::keepAside(Main::SAVES_DIR);
    } catch (const kit::FileError& e) {
        if (!replace_agreed) {
            Main::openMenuLater(std::make_shared<ui::ConfirmWindow>(
                cannotKeepQuestion(e), [kind] { beginGame(kind); }, [] { selectFollower(start_func); }));
            return;
        }
    }
    // Reached when the autosave was kept aside, and also when that failed but the player had
    // already agreed to lose it.
    beginGame(kind);
}

void MainMenu::beginGame(int kind) {
    Main::startMosaic();
    // start_func is handed on to run after the new game's notices, not before the map is shown.
    Main::instance->initPlayer(player_name, player_gender, player_alignment, kind, start_func);
}
