#include "ApplicationMain.h"

#include <iostream>
#include <memory>

#include "GameInfo.h"
#include "Main.h"
#include "kit/Application.h"
#include "kit/System.h"

int ApplicationMain::main() {
    std::unique_ptr<kit::Application> app;
    std::shared_ptr<Main> controller;
    try {
        kit::System::setPackage({GameInfo::COMPANY, GameInfo::FILE_NAME, GameInfo::PACKAGE_ID, GameInfo::VERSION});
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
    } catch (const std::exception& e) {
        std::cout << "Error : " << e.what() << "\n";
        return -1;
    }
    // From here on an uncaught error is the crash reporter's.
    return app->run();
}
