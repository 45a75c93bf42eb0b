// The process entry: hands control to the application's start.
#include "controller/ApplicationMain.h"

// The system's D-Bus library, which SDL's video start-up uses, keeps a read
// buffer for the life of the process, and the sanitizer runtime keeps its own
// tables; the leak checker is told neither is ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libubsan.so\n"; }

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    return ApplicationMain::main();
}
