#pragma once
// Where a window's pixels live: in memory of our own shared with the X server (X11Pixels)
// where that is sound, else in SDL's window surface; never both, and once our own fail
// (pixels of a new size that cannot be had) SDL's for good. The frame loop asks it for the
// pixels to paint a frame into, ready to be written, and hands the window rectangles of them
// through it. Owned by the window's Application and gone before its SDL window.
#include <memory>
#include <vector>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace kit {

class X11Pixels;

class WindowPixels {
public:
    // The window's pixels; null when it has none at all (SDL_GetError says why).
    static std::unique_ptr<WindowPixels> of(SDL_Window* window);
    ~WindowPixels();
    WindowPixels(const WindowPixels&) = delete;
    WindowPixels& operator=(const WindowPixels&) = delete;

    // The window's size in pixels.
    void size(int& width, int& height) const;
    // The pixels to paint a frame of width x height into, ready to be written (our own made
    // anew at that size); null when the window has none now. `fresh` tells that they are new
    // since last asked for, holding nothing yet.
    SDL_Surface* forFrame(int width, int height, bool& fresh);
    // Hands these rectangles of the pixels to the window.
    void handOver(const std::vector<SDL_Rect>& rects);
    // Whether the pixels are our own, shared with the X server.
    bool shared() const { return own_ != nullptr; }
    // How many times a frame waited for the X server to finish reading the last hand-over
    // before painting.
    long waits() const { return waits_; }

private:
    explicit WindowPixels(SDL_Window* window);
    // Our own pixels at that size, framed as a surface; false when they cannot be had.
    bool makeOwn(int width, int height);

    struct FreeSurface {
        void operator()(SDL_Surface* surface) const;
    };
    SDL_Window* window_;  // outlives this
    std::unique_ptr<X11Pixels> own_;
    std::unique_ptr<SDL_Surface, FreeSurface> ownFrame_;  // over own_'s pixels
    bool ownRemade_ = false;                              // since forFrame last answered
    SDL_Surface* lastSurface_ = nullptr;                  // SDL's, as forFrame last answered
    long waits_ = 0;
};

} // namespace kit
