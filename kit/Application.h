#pragma once
// The game's window: opens it through SDL2, feeds its input to the stage as
// the kit's events, and runs the fixed-rate frame loop. Each frame runs the
// work posted to the main thread, sends the frame event, brings a framebuffer
// the size of the window up to date with the stage (repainting only what
// changed) and hands the rectangles that changed to the window's own pixels;
// a frame that changed nothing hands over nothing. The window system is asked for
// its events once a frame, and while the loop waits for the next. The mouse is captured while
// a button is held, so releases outside the window still arrive.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/IncrementalRenderer.h"
#include "kit/Stage.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace kit {

class BitmapData;

// The window system could not be started or the window not opened.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    int width = 640;
    int height = 448;
    double frameRate = 24.0;
    uint32_t background = 0x000000;
    std::string title;
    bool resizable = true;
    bool vsync = true;  // unused: the window takes changed pixels as they come, with nothing to wait for
    bool fullScreen = false;
};

class Application {
public:
    // Opens the window (hidden from nothing: it shows at once); throws WindowError.
    explicit Application(const WindowOptions& options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }

    // Runs frames until the window is closed or quit() is called; returns 0.
    int run();
    // Ends run() after the current frame.
    void quit() { running_ = false; }
    // Frames run so far.
    long frames() const { return frames_; }

    // Why a frame may have to hand the window the whole picture.
    struct Handover {
        bool exposed = false;         // the window lost its picture
        bool newFramebuffer = false;  // the framebuffer was made anew (a new size)
        bool newSurface = false;      // the window's pixels are new (after a resize) and hold nothing yet
    };
    // The rectangles a frame hands to the window, whose pixels are `window`: all of them
    // for any reason of `why`, else those painted (within the window); none when nothing
    // was painted.
    static std::vector<PixelRect> toHandOver(const Handover& why, const std::vector<PixelRect>& painted,
                                             const PixelRect& window);

private:
    void handle(const SDL_Event& e);
    void frame();
    void present();
    // Full screen where the window system carries it out, else a borderless window
    // that covers the display where nobody stops it; failing both, the window stays.
    void switchFullScreen(bool on);
    bool enterFullScreen();
    void leaveFullScreen();
    void restoreWindowedPlace();
    void syncSize();
    // The size of the window in pixels.
    void windowPixels(int& w, int& h) const;

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window's pixels last written to
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<BitmapData> framebuffer_;
    IncrementalRenderer painter_;
    bool exposed_ = true;  // the window's picture must be presented again
    bool running_ = false;
    long frames_ = 0;
    int buttonsDown_ = 0;
    int windowedWidth_ = 0, windowedHeight_ = 0;
    int windowedX_ = 0, windowedY_ = 0;  // where the window stood before full screen
    bool coveringByHand_ = false;  // full screen is a borderless window the display's size
};

// The kit's key code for an SDL key (0 for keys it does not name).
int keyCodeFromSdl(int sdlKeycode);

} // namespace kit
