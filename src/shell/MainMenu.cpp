/*
 * Draws the title screen, answers its choices and carries a new game's settings to its start. The
 * screen sheet is loaded on the first draw and shared through statics. The constructor builds the
 * backdrop, and init adds the choices once the view is on the stage; onSelect then acts on the
 * position chosen. The name, gender, alignment and continuation are stored in statics by
 * selectAlignment, showOpening and selectFollower, and startGame reads them, so those calls have
 * to come before it.
 */
#include "MainMenu.h"

#include <cmath>
#include <numbers>

#include "Main.h"
#include "kit/BitmapData.h"
#include "kit/Event.h"
#include "kit/Graphics.h"
#include "kit/System.h"
#include "kit/Tilesheet.h"
#include "placeholders/PlaceholderLights.h"
#include "placeholders/PlaceholderScreen.h"
#include "placeholders/PlaceholderViews.h"
#include "ui/ChoiceDialog.h"
#include "ui/Text.h"

std::shared_ptr<kit::BitmapData> MainMenu::background_img;
std::shared_ptr<kit::Tilesheet> MainMenu::backgrounds;
std::string MainMenu::player_name;
int MainMenu::player_alignment = 0;
int MainMenu::player_gender = 0;
std::function<void()> MainMenu::start_func;

std::shared_ptr<kit::Tilesheet> MainMenu::cutScreens(std::shared_ptr<kit::BitmapData> image) {
    auto sheet = std::make_shared<kit::Tilesheet>(image);
    // A missing image gives a sheet of no screens, which draws nothing.
    int columns = image ? image->width() / Main::WIDTH : 0, rows = image ? image->height() / Main::HEIGHT : 0;
    // The order of the loops gives the screen numbers. An image of 640 x 448 has two columns and
    // two rows: 0 and 1 on top, 2 and 3 below. A strip too narrow for a whole screen is left out
    // by the integer division.
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < columns; ++k)
            sheet->addTileRect({320.0 * k, 224.0 * r, 320, 224});
    return sheet;
}

std::shared_ptr<kit::BitmapData> MainMenu::getBackgroundImage() {
    // Tests the sheet and not the image, because cutScreens returns a sheet even for a missing
    // image; a failed load is therefore not tried again on every draw.
    if (!backgrounds) {
        background_img = Main::getImage("data/screens.png");
        backgrounds = cutScreens(background_img);
    }
    return background_img;
}

void MainMenu::drawBackground(kit::Graphics& g, const std::vector<double>& data) {
    // Has to come first: it fills backgrounds, which the next line dereferences.
    getBackgroundImage();
    g.drawTiles(*backgrounds, std::vector<float>(data.begin(), data.end()));
}

// The order is shared with the icons in init and the cases in onSelect.
const std::vector<std::string>& MainMenu::choiceTexts() {
    static const std::vector<std::string> texts{"New Game", "Load Game", "Options", "Credits", "Brenvarra", "Exit"};
    return texts;
}

// Stacks the backdrop from back to front: screen 0 on the view's own graphics, the two light
// layers, then screen 1 on a sprite of its own, so that it covers the lights where it is opaque.
MainMenu::MainMenu() {
    drawBackground(graphics(), {0, 0, 0});
    addChild(std::make_shared<PlaceholderLights>(-2, 0.35, 0.2, 1, std::numbers::pi / 0.2));
    addChild(std::make_shared<PlaceholderLights>(-3, 0.35));
    auto layer = std::make_shared<kit::Sprite>();
    drawBackground(layer->graphics(), {0, 0, 1});
    addChild(layer);
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &MainMenu::init);
    auto version = std::make_shared<ui::Text>(0xFFFFFF, 10, 320, 2, "v1.1.5");
    version->x = -4;
    version->y = 100;
    addChild(version);
    Main::playBGM("Title");
}

void MainMenu::init(kit::Event&) {
    // Removed on the first call, so that putting the view on the stage again does not add a second
    // set of choices.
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

void MainMenu::onSelect(int index) {
    switch (index) {
    case 0:
        // ui::EnterName(callback selectAlignment)
        Main::openMenuLater(std::make_shared<PlaceholderScreen>("Enter Name"));
        break;
    case 1:
        // ui::LoadGame(Main::listSaves())
        Main::openMenuLater(std::make_shared<PlaceholderScreen>("Load Game", Main::listSaves()));
        break;
    case 2:
        // ui::OptionsMenu(0)
        Main::openMenuLater(std::make_shared<PlaceholderScreen>("Options"));
        break;
    case 3: {
        // The credits hold the controller weakly: if it is gone when they end, nothing happens.
        Main::showCredits([controller = Main::current()] {
            if (auto game = controller.lock()) game->returnToTitle();
        });
        break;
    }
    case 4:
        kit::System::openURL(MAKER_URL);
        break;
    case 5:
        kit::System::exit(0);
    default:
        break;
    }
}

void MainMenu::selectAlignment(const std::string& name, int gender) {
    player_name = name;
    player_gender = gender;
    // ui::SelectAlignment(callback showOpening)
    Main::openMenuLater(std::make_shared<PlaceholderScreen>("Select Alignment"));
}

void MainMenu::showOpening(int alignment) {
    player_alignment = alignment;
    Main::startMosaic();
    // cutscenes::Scene1, the opening scene
    Main::instance->setView(std::make_shared<PlaceholderSceneView>("Opening"), false);
}

void MainMenu::selectFollower(std::function<void()> continuation) {
    start_func = std::move(continuation);
    // ui::SelectFollower(player_alignment, startGame)
    Main::openMenuLater(std::make_shared<PlaceholderScreen>("Select Follower"));
}

void MainMenu::startGame(int kind) {
    Main::startMosaic();
    Main::instance->initPlayer(player_name, player_gender, player_alignment, kind);
    // Runs after initPlayer, so the continuation finds the new game already set up. It is empty,
    // and skipped, if selectFollower has never stored one.
    if (start_func) start_func();
}
