// The process entry: opens the game's window and runs it until it is closed.
#include <cstdio>
#include <exception>

#include "kit/Application.h"

// The system's D-Bus library, which SDL's video start-up uses, keeps a read
// buffer for the life of the process, and the sanitizer runtime keeps its own
// tables; the leak checker is told neither is ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libubsan.so\n"; }

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    try {
        kit::WindowOptions options;
        options.width = 640;
        options.height = 448;
        options.frameRate = 24.0;
        options.background = 0x000000;
        options.title = "Quorveld";
        kit::Application app(options);
        return app.run();
    } catch (const std::exception& e) {
        std::printf("Error : %s\n", e.what());
        return -1;
    }
}
