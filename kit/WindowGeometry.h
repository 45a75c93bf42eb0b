#pragma once
// What the window system really gives a window. SDL reports the size it asked for: on an
// X11 display without a window manager a request for full screen is never carried out,
// yet SDL takes the window for screen-sized. Where the window system can be asked (X11),
// it is asked; elsewhere SDL's own size is the answer.
struct SDL_Window;

namespace kit {

class WindowGeometry {
public:
    // The window's size on the screen in pixels; false when it cannot be told.
    static bool size(SDL_Window* window, int& width, int& height);
    // Whether the window covers the whole of the display it is on.
    static bool fillsDisplay(SDL_Window* window);
    // Whether a window of that size covers a display of that size: both sides must.
    static bool covers(int width, int height, int displayWidth, int displayHeight);
};

} // namespace kit
