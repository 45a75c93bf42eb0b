#include "controller/ApplicationMain.h"

#include <iostream>
#include <memory>

#include "kit/Application.h"
#include "kit/FileDigests.h"
#include "kit/System.h"
#include "shell/GameFiles.h"
#include "shell/GameInfo.h"
#include "shell/Main.h"

int ApplicationMain::main() {
    try {
        kit::System::setPackage({GameInfo::COMPANY, GameInfo::FILE_NAME, GameInfo::PACKAGE_ID, GameInfo::VERSION});
        // The game's files lie beside the executable: they are checked from there.
        kit::System::setWorkingFolder(kit::System::executableFolder());
    } catch (const std::exception& e) {
        std::cout << "Error : " << e.what() << "\n";
        return START_FAILED;
    }
    return start();
}

int ApplicationMain::start() {
    // Before the window and the crash reporter: a game without its files shows nothing of
    // its own and has nothing to report.
    if (!GameFiles::check()) return FILES_BROKEN;
    std::unique_ptr<kit::Application> app;
    std::shared_ptr<Main> controller;
    try {
        kit::WindowOptions options;
        options.width = 640;
        options.height = 448;
        options.frameRate = 24.0;
        options.background = 0x000000;
        options.title = GameInfo::TITLE;
        options.resizable = true;
        options.vsync = true;
        app = std::make_unique<kit::Application>(options);
        // The working folder can fail before the crash reporter is there to catch it.
        controller = Main::main(app->stage());
    } catch (const kit::FileCheckError& e) {  // a file the first frame reads is damaged
        GameFiles::tellDamaged(e, GameFiles::Moment::Starting);
        return FILES_BROKEN;
    } catch (const std::exception& e) {
        std::cout << "Error : " << e.what() << "\n";
        return START_FAILED;
    }
    // From here on an uncaught error is the crash reporter's, but for a damaged file, which
    // the player can mend: the game ends before it makes anything of the file's bytes (a
    // sound excepted, which it plays on without: Main::getSound).
    // A change still waiting for another copy of the game is saved as the run ends, the
    // window kept drawn meanwhile.
    const auto keepShown = [&app] { return app->keepShown(); };
    try {
        const int status = app->run();
        Main::flushSettings(keepShown);
        return status;
    } catch (const kit::FileCheckError& e) {
        Main::flushSettings(keepShown);
        GameFiles::tellDamaged(e, GameFiles::Moment::Running);
        return FILES_BROKEN;
    }
}
