#pragma once
// A stage without a window or audio device, for tests and benchmarks: the
// caller steps frames and scripts the mouse and keys in stage pixels, and
// reads the framebuffer or saves it as a PNG.
#include <memory>
#include <string>

#include "kit/BitmapData.h"
#include "kit/IncrementalRenderer.h"
#include "kit/Stage.h"

namespace kit {

class HeadlessStage {
public:
    explicit HeadlessStage(int width = 640, int height = 448);
    ~HeadlessStage();
    HeadlessStage(const HeadlessStage&) = delete;
    HeadlessStage& operator=(const HeadlessStage&) = delete;

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }

    // Runs what was posted to the main thread, then `count` frames, each one
    // followed by the posted work it caused, as the window's loop does.
    void step(int count = 1);
    // Press and release at one point (with a move there first).
    void click(double x, double y);
    void mouseDown(double x, double y) { stage_->mouseDown(x, y); }
    void mouseUp(double x, double y) { stage_->mouseUp(x, y); }
    void mouseMove(double x, double y) { stage_->mouseMove(x, y); }
    // Press and release; the character code for a key is given by the caller.
    void typeKey(int keyCode, int charCode = 0);
    void keyDown(int keyCode, int charCode = 0, bool repeat = false) { stage_->keyDown(keyCode, charCode, repeat); }
    void keyUp(int keyCode, int charCode = 0) { stage_->keyUp(keyCode, charCode); }
    // A window resize; the framebuffer follows on the next render.
    void resize(int width, int height);
    // The size the stage takes in full screen.
    int fullScreenWidth = 1920, fullScreenHeight = 1080;
    // False plays a display that cannot show full screen (no window manager carries the
    // switch out and the window may not cover the display itself): a switch to full
    // screen leaves the window as it is, so the stage stays windowed, as
    // kit::Application does there.
    bool windowManager = true;
    // Whether the game asked to end its run (Stage::quit), as the window would on a close.
    bool quitAsked() const { return quitAsked_; }

    // Draws the tree now and returns the framebuffer. As in the window, only what changed
    // since the last render is painted again (the picture is the same as a full render's).
    const BitmapData& render();
    // The rectangles the last render painted (empty when nothing changed).
    const std::vector<PixelRect>& painted() const { return renderer_.painted(); }
    // The framebuffer as last rendered (ARGB words through getPixel32).
    const BitmapData& framebuffer() const { return *framebuffer_; }
    // Renders and writes the framebuffer as a PNG.
    void savePng(const std::string& path);

private:
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<BitmapData> framebuffer_;
    IncrementalRenderer renderer_;
    int windowWidth_, windowHeight_;
    bool quitAsked_ = false;
};

} // namespace kit
