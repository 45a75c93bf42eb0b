#pragma once
// The game's window: opens it through SDL2, feeds its input to the stage as
// the kit's events, and runs the fixed-rate frame loop. Each frame runs the
// work posted to the main thread, sends the frame event, brings a framebuffer
// the size of the window up to date with the stage (repainting only what
// changed) and hands the rectangles that changed to the window's own pixels;
// a frame that changed nothing hands over nothing. The mouse is captured while
// a button is held, so releases outside the window still arrive.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/IncrementalRenderer.h"
#include "kit/Stage.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace kit {

class BitmapData;
class WindowPixels;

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

    // Runs frames until the window is closed, the system asks the process to end (SIGTERM,
    // SIGINT, or SIGHUP as a session closes) or quit() is called (the stage's quit() calls
    // it); returns 0. While the window is open, SIGHUP ends the run as SIGTERM does, never
    // the process on the spot: what follows the run (a last save) is done.
    int run();
    // Once run() has ended, while the program still has work before it ends (a wait of a
    // few seconds): reads what the window system sent and keeps the window's picture
    // (repainted where it was lost, at its size), running no frame and taking no input.
    // Answers whether the program was asked to end meanwhile (the window closed again,
    // SIGTERM, SIGINT, SIGHUP), so that the work may be cut short. Call it about once a frame.
    bool keepShown();
    // Ends run() after the current frame.
    void quit() { running_ = false; }
    // Frames run so far.
    long frames() const { return frames_; }
    // How many times pixels were handed to the window so far (the first picture included).
    long handedOver() const { return handedOver_; }
    // Where the window's pixels live, and how often a frame waited for them.
    const WindowPixels& pixels() const { return *pixels_; }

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
    // Whether the frame can be painted straight into the window's pixels (their format
    // and rows the framebuffer's), else it is painted apart and copied over.
    static bool paintsInPlace(SDL_Surface& surface, int w, int h);
    // Copies the rectangles of the framebuffer into the window's pixels; false when they
    // cannot be written now.
    bool copyToSurface(SDL_Surface& surface, const std::vector<SDL_Rect>& rects) const;
    // Notes a change of the window's size as SDL makes it (its pixels let go), not when
    // its event is read.
    static int watchWindow(void* self, SDL_Event* e);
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
    std::unique_ptr<WindowPixels> pixels_;  // let go before window_, whose they are
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<BitmapData> framebuffer_;  // over the window's pixels when inPlace_
    bool inPlace_ = false;
    bool surfaceRemade_ = false;  // the window's pixels were let go since the last frame
    std::vector<SDL_Rect> handover_;  // the rectangles handed to the window this frame
    IncrementalRenderer painter_;
    bool exposed_ = true;  // the window's picture must be presented again
    bool running_ = false;
    long frames_ = 0;
    long handedOver_ = 0;
    int buttonsDown_ = 0;
    int windowedWidth_ = 0, windowedHeight_ = 0;
    int windowedX_ = 0, windowedY_ = 0;  // where the window stood before full screen
    bool coveringByHand_ = false;  // full screen is a borderless window the display's size
};

// The kit's key code for an SDL key (0 for keys it does not name).
int keyCodeFromSdl(int sdlKeycode);

} // namespace kit
