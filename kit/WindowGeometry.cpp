/*
 * Measures a window and tells whether it is at least as large as its display. On X11 the size
 * comes from the server itself, elsewhere from SDL; fillsDisplay passes that size to covers, and
 * any failed query makes the answer false.
 */
#include "kit/WindowGeometry.h"

#include <SDL.h>
#include <SDL_syswm.h>

// Xlib's names (None, Bool, Status…) stay in this file.
#if defined(KIT_WITH_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace kit {

bool WindowGeometry::size(SDL_Window* window, int& width, int& height) {
#if defined(KIT_WITH_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version before filling the struct; left unset, the query would fail.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        // Whatever was asked of the server so far is carried out before it answers.
        XSync(info.info.x11.display, False);
        XWindowAttributes attributes;
        // Zero is Xlib's failure; width and height are then left untouched.
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return false;
        width = attributes.width;
        height = attributes.height;
        return true;
    }
#endif
    SDL_GetWindowSize(window, &width, &height);
    return width > 0 && height > 0;
}

bool WindowGeometry::fillsDisplay(SDL_Window* window) {
    SDL_Rect display;
    int index = SDL_GetWindowDisplayIndex(window);
    if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) return false;
    int width = 0, height = 0;
    return size(window, width, height) && covers(width, height, display.w, display.h);
}

bool WindowGeometry::covers(int width, int height, int displayWidth, int displayHeight) {
    // Only sizes count, not position: 1920x1050 does not cover 1920x1080.
    return width >= displayWidth && height >= displayHeight;
}

} // namespace kit
