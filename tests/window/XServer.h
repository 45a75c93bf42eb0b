#pragma once
// An X server of the test program's own (Xvfb) on a free display, one screen of the size
// asked for. While it runs, DISPLAY names it and SDL is asked for its X11 driver, so the
// windows the tests open are real X11 windows there. hold() grabs the server from a
// connection of the fixture's own, so that it serves no one else until release(), which
// another thread may call. The server ends with this object, and the environment is put back.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/ScopedEnv.h"

struct SDL_Window;

namespace window_test {

class XServer {
public:
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Empty while the server runs; else why it could not be started.
    const std::string& failure() const { return failure_; }
    // Returns once the server serves the fixture's connection alone.
    void hold();
    void release();

    // What a window shows, asked of the server through the window's own connection (so
    // after every request the window's program made before): 0xRRGGBB words, row by row.
    struct Picture {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
    };
    static Picture shown(SDL_Window* window);

private:
    void start(int width, int height);
    // The display's number as Xvfb writes it once it listens; below 0 when it does not.
    static int displayNumber(int fd);

    pid_t pid_ = -1;
    std::string failure_;
    std::string display_;
    void* connection_ = nullptr;  // the fixture's own Display, opened for a hold
    std::optional<kit_test::ScopedEnv> displayEnv_, driverEnv_;
};

} // namespace window_test
