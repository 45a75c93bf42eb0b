#include "kit/Application.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Keyboard.h"
#include "kit/MainThread.h"
#include "kit/WindowGeometry.h"
#include "kit/WindowPixels.h"

namespace kit {

int keyCodeFromSdl(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return Keyboard::A + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return Keyboard::NUMBER_0 + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return Keyboard::F1 + (k - SDLK_F1);
    if (k >= SDLK_F13 && k <= SDLK_F15) return Keyboard::F1 + 12 + (k - SDLK_F13);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return Keyboard::NUMPAD_0 + 1 + (k - SDLK_KP_1);
    switch (k) {
    case SDLK_BACKSPACE: return Keyboard::BACKSPACE;
    case SDLK_TAB: return Keyboard::TAB;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Keyboard::ENTER;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return Keyboard::SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return Keyboard::CONTROL;
    case SDLK_LALT: case SDLK_RALT: return Keyboard::ALTERNATE;
    case SDLK_CAPSLOCK: return Keyboard::CAPS_LOCK;
    case SDLK_ESCAPE: return Keyboard::ESCAPE;
    case SDLK_SPACE: return Keyboard::SPACE;
    case SDLK_PAGEUP: return Keyboard::PAGE_UP;
    case SDLK_PAGEDOWN: return Keyboard::PAGE_DOWN;
    case SDLK_END: return Keyboard::END;
    case SDLK_HOME: return Keyboard::HOME;
    case SDLK_LEFT: return Keyboard::LEFT;
    case SDLK_UP: return Keyboard::UP;
    case SDLK_RIGHT: return Keyboard::RIGHT;
    case SDLK_DOWN: return Keyboard::DOWN;
    case SDLK_INSERT: return Keyboard::INSERT;
    case SDLK_DELETE: return Keyboard::DELETE;
    case SDLK_KP_0: return Keyboard::NUMPAD_0;
    case SDLK_KP_MULTIPLY: return Keyboard::NUMPAD_MULTIPLY;
    case SDLK_KP_PLUS: return Keyboard::NUMPAD_ADD;
    case SDLK_KP_MINUS: return Keyboard::NUMPAD_SUBTRACT;
    case SDLK_KP_PERIOD: return Keyboard::NUMPAD_DECIMAL;
    case SDLK_KP_DIVIDE: return Keyboard::NUMPAD_DIVIDE;
    case SDLK_SEMICOLON: return Keyboard::SEMICOLON;
    case SDLK_EQUALS: return Keyboard::EQUAL;
    case SDLK_COMMA: return Keyboard::COMMA;
    case SDLK_MINUS: return Keyboard::MINUS;
    case SDLK_PERIOD: return Keyboard::PERIOD;
    case SDLK_SLASH: return Keyboard::SLASH;
    case SDLK_BACKQUOTE: return Keyboard::BACKQUOTE;
    case SDLK_LEFTBRACKET: return Keyboard::LEFTBRACKET;
    case SDLK_BACKSLASH: return Keyboard::BACKSLASH;
    case SDLK_RIGHTBRACKET: return Keyboard::RIGHTBRACKET;
    case SDLK_QUOTE: return Keyboard::QUOTE;
    default: return 0;
    }
}

namespace {

// The character an editing key types when no text arrives with it.
int editingCharCode(int keyCode) {
    switch (keyCode) {
    case Keyboard::BACKSPACE: return 8;
    case Keyboard::TAB: return 9;
    case Keyboard::ENTER: return 13;
    case Keyboard::ESCAPE: return 27;
    case Keyboard::DELETE: return 127;
    default: return 0;
    }
}

std::string sdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// SIGHUP, noted by its handler for the loop (SDL turns SIGTERM and SIGINT into SDL_QUIT
// itself), and what handled it before the window opened.
volatile std::sig_atomic_t hangUpSeen = 0;
struct sigaction beforeHangUp;

void noteHangUp(int) { hangUpSeen = 1; }

void handleHangUp() {
    struct sigaction action {};
    action.sa_handler = &noteHangUp;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGHUP, &action, &beforeHangUp);
}

// Whether SIGHUP came since the last look.
bool hungUp() {
    if (!hangUpSeen) return false;
    hangUpSeen = 0;
    return true;
}

} // namespace

Application::Application(const WindowOptions& options)
    : options_(options), windowedWidth_(options.width), windowedHeight_(options.height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) throw WindowError(sdlError("starting the video"));
    // SDL's window pixels, where ours cannot be had (WindowPixels), rather than a texture:
    // only the rectangles that changed are handed over.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (window_) pixels_ = WindowPixels::of(window_);
    if (!pixels_) {
        std::string error = sdlError("opening the window");
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
        throw WindowError(error);
    }
    int w = options.width, h = options.height;
    windowPixels(w, h);
    stage_ = Stage::create(w, h);
    stage_->backgroundColor = options.background;
    stage_->fullScreenChanged(options.fullScreen);
    stage_->fullScreenHandler = [this](bool on) { switchFullScreen(on); };
    stage_->quitHandler = [this] { quit(); };
    SDL_AddEventWatch(&Application::watchWindow, this);
    handleHangUp();
    // The first picture is the background, before the first frame is due.
    present();
}

Application::~Application() {
    ::sigaction(SIGHUP, &beforeHangUp, nullptr);
    stage_->fullScreenHandler = nullptr;
    stage_->quitHandler = nullptr;
    SDL_DelEventWatch(&Application::watchWindow, this);
    if (buttonsDown_ > 0) SDL_CaptureMouse(SDL_FALSE);
    pixels_.reset();  // our own pixels are let go while the window they belong to stands
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
    // The last user of SDL shuts it down whole, freeing what its drivers hold.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Application::switchFullScreen(bool on) {
    if (on == stage_->fullScreen()) return;
    if (on) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        if (!enterFullScreen()) {
            syncSize();
            return;
        }
    } else {
        leaveFullScreen();
    }
    stage_->fullScreenChanged(on);
    syncSize();
}

bool Application::enterFullScreen() {
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0 && WindowGeometry::fillsDisplay(window_))
        return true;
    // SDL waits for the window manager to carry the switch out. Without one nothing
    // happens, yet SDL takes the window for screen-sized: the switch is taken back. With
    // nobody to ask, the window covers the display itself, borderless at its corner.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_Rect display;
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (index >= 0 && SDL_GetDisplayBounds(index, &display) == 0) {
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        if (WindowGeometry::fillsDisplay(window_)) return coveringByHand_ = true;
        SDL_SetWindowBordered(window_, SDL_TRUE);
    }
    restoreWindowedPlace();
    return false;
}

void Application::leaveFullScreen() {
    if (coveringByHand_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        coveringByHand_ = false;
    } else {
        SDL_SetWindowFullscreen(window_, 0);
    }
    // Without a window manager nobody restores the old size and place; ask for them ourselves.
    restoreWindowedPlace();
}

void Application::restoreWindowedPlace() {
    if (windowedWidth_ > 0 && windowedHeight_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
}

void Application::windowPixels(int& w, int& h) const { pixels_->size(w, h); }

void Application::syncSize() {
    int w = 0, h = 0;
    windowPixels(w, h);
    if (w > 0 && h > 0) stage_->resize(w, h);
}

int Application::watchWindow(void* self, SDL_Event* e) {
    auto* app = static_cast<Application*>(self);
    // Told as the window's pixels are let go, before they are next asked for: a frame may
    // be painted between the change and the turn of its event in the queue.
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        e->window.windowID == SDL_GetWindowID(app->window_))
        app->surfaceRemade_ = true;
    return 1;
}

void Application::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        running_ = false;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) syncSize();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) exposed_ = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        SDL_Keymod mod = static_cast<SDL_Keymod>(e.key.keysym.mod);
        stage_->shiftKey = mod & KMOD_SHIFT;
        stage_->ctrlKey = mod & KMOD_CTRL;
        stage_->altKey = mod & KMOD_ALT;
        int code = keyCodeFromSdl(e.key.keysym.sym);
        int ch = editingCharCode(code);
        if (e.type == SDL_KEYDOWN) {
            // The typed character follows the key as a text event; take it along.
            SDL_Event text;
            if (SDL_PeepEvents(&text, 1, SDL_PEEKEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1) {
                unsigned char c = static_cast<unsigned char>(text.text.text[0]);
                if (c >= 32 && c <= 126 && text.text.text[1] == 0) {
                    ch = c;
                    SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
                }
            }
            stage_->keyDown(code, ch, e.key.repeat != 0);
        } else {
            stage_->keyUp(code, ch);
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        if (buttonsDown_++ == 0) SDL_CaptureMouse(SDL_TRUE);
        stage_->mouseDown(e.button.x, e.button.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        if (buttonsDown_ > 0 && --buttonsDown_ == 0) SDL_CaptureMouse(SDL_FALSE);
        stage_->mouseUp(e.button.x, e.button.y);
        break;
    case SDL_MOUSEMOTION:
        stage_->mouseMove(e.motion.x, e.motion.y);
        break;
    default:
        break;
    }
}

std::vector<PixelRect> Application::toHandOver(const Handover& why, const std::vector<PixelRect>& painted,
                                              const PixelRect& window) {
    if (why.exposed || why.newFramebuffer || why.newSurface)
        return window.isEmpty() ? std::vector<PixelRect>{} : std::vector<PixelRect>{window};
    std::vector<PixelRect> rects;
    for (const PixelRect& p : painted) {
        PixelRect r = p.intersected(window);
        if (!r.isEmpty()) rects.push_back(r);
    }
    return rects;
}

bool Application::paintsInPlace(SDL_Surface& surface, int w, int h) {
    // The framebuffer is opaque, so its premultiplied words are plain ARGB: the window's
    // usual formats take them as they are.
    Uint32 format = surface.format->format;
    return (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) && surface.w == w &&
           surface.h == h && surface.pitch == w * 4 && !SDL_MUSTLOCK(&surface);
}

bool Application::copyToSurface(SDL_Surface& surface, const std::vector<SDL_Rect>& rects) const {
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
    Uint32 format = surface.format->format;
    bool same = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    const int w = framebuffer_->width();
    for (const SDL_Rect& r : rects) {
        auto* to = static_cast<uint8_t*>(surface.pixels) + size_t(r.y) * surface.pitch +
                   size_t(r.x) * surface.format->BytesPerPixel;
        if (!same) {
            SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, framebuffer_->row(r.y) + r.x, w * 4, format, to,
                              surface.pitch);
            continue;
        }
        for (int y = 0; y < r.h; ++y)
            std::memcpy(to + size_t(y) * surface.pitch, framebuffer_->row(r.y + y) + r.x, size_t(r.w) * 4);
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return true;
}

void Application::present() {
    int w = stage_->stageWidth(), h = stage_->stageHeight();
    if (w <= 0 || h <= 0) return;
    bool fresh = false;
    SDL_Surface* surface = pixels_->forFrame(w, h, fresh);
    if (!surface) return;
    Handover why{.exposed = exposed_, .newSurface = fresh || surfaceRemade_};
    surfaceRemade_ = false;
    // Where the window's pixels take the framebuffer's words as they are, the frame is
    // painted straight into them and nothing is copied; pixels made anew hold nothing yet.
    const bool inPlace = paintsInPlace(*surface, w, h);
    if (!framebuffer_ || inPlace != inPlace_ || framebuffer_->width() != w || framebuffer_->height() != h ||
        (inPlace && (why.newSurface || framebuffer_->data() != surface->pixels))) {
        framebuffer_ = inPlace ? BitmapData::over(static_cast<uint32_t*>(surface->pixels), w, h)
                               : std::make_unique<BitmapData>(w, h, false, 0xFF000000);
        inPlace_ = inPlace;
        painter_.invalidate();
        why.newFramebuffer = true;
    }
    const std::vector<PixelRect>& painted = painter_.render(*stage_, *framebuffer_);
    handover_.clear();
    for (const PixelRect& r : toHandOver(why, painted, {0, 0, std::min(w, surface->w), std::min(h, surface->h)}))
        handover_.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    // Nothing new to show: nothing is handed to the window.
    if (handover_.empty()) return;
    if (!inPlace_ && !copyToSurface(*surface, handover_)) return;
    pixels_->handOver(handover_);
    ++handedOver_;
    exposed_ = false;
}

void Application::frame() {
    MainThread::runPending();
    stage_->enterFrame();
    MainThread::runPending();
    ++frames_;
    present();
}

int Application::run() {
    running_ = true;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 period = static_cast<Uint64>(freq / std::max(1.0, options_.frameRate));
    Uint64 next = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (running_) {
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < next) {
            // Asleep until the frame is due, rounded up rather than spinning through its last
            // millisecond. What the window system sends meanwhile waits for the frame: it is
            // read once, all of it, before anything is run or painted, and a frame is the
            // first moment any of it could show.
            SDL_Delay(static_cast<Uint32>(std::max(1, static_cast<int>(std::ceil((next - now) * 1000.0 / freq)))));
            continue;
        }
        SDL_PumpEvents();
        while (running_ && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) handle(e);
        if (hungUp()) running_ = false;
        if (!running_) break;
        frame();
        next += period;
        // After a long stall, start afresh rather than racing to catch up.
        if (SDL_GetPerformanceCounter() > next + 4 * period) next = SDL_GetPerformanceCounter() + period;
    }
    return 0;
}

bool Application::keepShown() {
    bool endAsked = hungUp();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (e.type == SDL_QUIT) endAsked = true;
        if (e.type == SDL_WINDOWEVENT) handle(e);  // its size and its picture; input waits for no one now
    }
    present();
    return endAsked;
}

} // namespace kit
