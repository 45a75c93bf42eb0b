// The game in its real window, led straight to a battle or an area for a look (under
// Xvfb with a screen grabber, or on a desktop): the window opens as the game's does, the
// splash and the title play, then a new game starts and the chosen view is shown through
// the game's own calls. With "full", the game switches to full screen first, as the
// options window does. Run from the build folder, where the game's data lies; the game
// plays in a folder of its own (BenchFolder), so the player's saves and settings are
// left alone.
//
//   ./windowlook battle|area [full]
#include <cstring>
#include <iostream>
#include <memory>

#include "../tests/fixtures/ScreenSetup.h"
#include "BenchFolder.h"
#include "kit/Application.h"
#include "kit/Event.h"
#include "kit/System.h"
#include "shell/GameInfo.h"
#include "shell/Main.h"

namespace {

constexpr int LEAD = Main::SPLASH_FRAMES + 60;  // the splash and the title's fade
} // namespace

int main(int argc, char** argv) {
    bool battle = argc > 1 && std::strcmp(argv[1], "battle") == 0;
    bool full = argc > 2 && std::strcmp(argv[2], "full") == 0;
    kit::System::setPackage({GameInfo::COMPANY, GameInfo::FILE_NAME, GameInfo::PACKAGE_ID, GameInfo::VERSION});
    kit::WindowOptions options;
    options.width = 640;
    options.height = 448;
    options.title = GameInfo::TITLE;
    options.resizable = true;
    auto app = std::make_unique<kit::Application>(options);
    BenchFolder::enter();
    auto controller = Main::start(app->stage());
    long frame = 0;
    app->stage().addEventListener(kit::Event::ENTER_FRAME, [&](kit::Event&) {
        if (++frame != LEAD) return;
        if (full) Main::setFullscreen(true);
        Main::SHOW_HELP = 999;
        Main::newGame("Look", 0, 2, screen_setup::BATTLE_KINDS[0]);
        Main::player->level = screen_setup::BATTLE_LEVEL;  // followers of a higher level than their deity refuse to fight
        if (battle) screen_setup::startBattle();
        else screen_setup::enterFirstPlace();
    });
    int status = app->run();
    controller.reset();
    std::cout << "frames: " << frame << "\n";
    return status;
}
