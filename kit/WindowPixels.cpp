#include "kit/WindowPixels.h"

#include <SDL.h>

#include "kit/X11Pixels.h"

namespace kit {

void WindowPixels::FreeSurface::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

std::unique_ptr<WindowPixels> WindowPixels::of(SDL_Window* window) {
    std::unique_ptr<WindowPixels> pixels(new WindowPixels(window));
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (pixels->makeOwn(w, h) || SDL_GetWindowSurface(window)) return pixels;
    return nullptr;
}

WindowPixels::WindowPixels(SDL_Window* window) : window_(window) {}

WindowPixels::~WindowPixels() = default;

bool WindowPixels::makeOwn(int width, int height) {
    own_ = X11Pixels::open(window_, width, height);
    if (!own_) return false;
    // The framebuffer is opaque: its words are 0xRRGGBB with a byte above that the window
    // ignores, as SDL's own pixels on such a visual take them.
    ownFrame_.reset(
        SDL_CreateRGBSurfaceWithFormatFrom(own_->pixels(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGB888));
    if (!ownFrame_) own_.reset();
    ownRemade_ = own_ != nullptr;
    return ownRemade_;
}

void WindowPixels::size(int& width, int& height) const {
    // Asking SDL for its surface would make one beside our own pixels.
    SDL_Surface* surface = own_ ? nullptr : SDL_GetWindowSurface(window_);
    if (surface) {
        width = surface->w;
        height = surface->h;
    } else {
        SDL_GetWindowSize(window_, &width, &height);
    }
}

SDL_Surface* WindowPixels::forFrame(int width, int height, bool& fresh) {
    if (own_) {
        if (own_->awaitServer()) ++waits_;
        if (own_->width() != width || own_->height() != height) {
            ownFrame_.reset();  // over own_'s pixels: goes first
            // Released before the new are made: the window never holds two sets.
            own_.reset();
            makeOwn(width, height);
        }
    }
    if (own_) {
        fresh = ownRemade_;
        ownRemade_ = false;
        return ownFrame_.get();
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    fresh = surface != lastSurface_;
    lastSurface_ = surface;
    return surface;
}

void WindowPixels::handOver(const std::vector<SDL_Rect>& rects) {
    if (own_)
        own_->handOver(rects.data(), static_cast<int>(rects.size()));
    else
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

} // namespace kit
