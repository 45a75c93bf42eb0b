#pragma once
// A window's pixels on X11 held in memory shared with the X server (MIT-SHM), at one size.
// Rectangles are handed over without a round trip: the last put of a hand-over asks the
// server to say when it is done, and the window system's event pump (SDL's, at the start of
// each frame) reads that word. Before the pixels are written again, awaitServer() waits for
// the server only when its word has not come yet. Made by open() only where they are sound
// (an X11 window, a server that attaches the memory, a visual of 32-bit words 0xRRGGBB shown
// as they are); otherwise open() gives nothing and the window keeps SDL's own pixels. Owned
// by one window, and gone before it: the destructor waits for the server, detaches and frees.
#include <cstdint>
#include <memory>

struct SDL_Window;
struct SDL_Rect;

namespace kit {

class X11Pixels {
public:
    // Pixels of width x height for the window, or null where they would not be sound.
    static std::unique_ptr<X11Pixels> open(SDL_Window* window, int width, int height);
    ~X11Pixels();
    X11Pixels(const X11Pixels&) = delete;
    X11Pixels& operator=(const X11Pixels&) = delete;

    // Rows of width() words, 0xRRGGBB in the low bytes, one after another.
    uint32_t* pixels() const;
    int width() const;
    int height() const;
    // Returns once the server has done reading the last hand-over: at once when its word has
    // been read, else after a round trip. True when it had to wait.
    bool awaitServer();
    // Asks the server to copy these rectangles to the window, and returns without waiting.
    void handOver(const SDL_Rect* rects, int count);

private:
    struct Shared;  // Xlib's own types, kept out of this header
    explicit X11Pixels(std::unique_ptr<Shared> shared);
    std::unique_ptr<Shared> shared_;
};

} // namespace kit
