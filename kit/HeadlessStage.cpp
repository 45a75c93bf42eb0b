/*
 * Drives a stage from direct calls, with input passed straight to it and frames run by step(). The
 * stage's full-screen and quit requests return through handlers set in the constructor, and
 * render() draws its current state into an owned framebuffer.
 */
#include "kit/HeadlessStage.h"

#include "kit/MainThread.h"

namespace kit {

HeadlessStage::HeadlessStage(int width, int height)
    : stage_(Stage::create(width, height)),
      framebuffer_(std::make_unique<BitmapData>(width, height, false, 0xFF000000)),
      windowWidth_(width),
      windowHeight_(height) {
    stage_->fullScreenHandler = [this](bool on) {
        if (on == stage_->fullScreen() || (on && !windowManager)) return;
        stage_->fullScreenChanged(on);
        if (on) {
            stage_->resize(fullScreenWidth, fullScreenHeight);
        } else {
            stage_->resize(windowWidth_, windowHeight_);
        }
    };
    stage_->quitHandler = [this] { quitAsked_ = true; };
}

HeadlessStage::~HeadlessStage() {
    // The handlers capture this, and a holder of stagePtr() may keep the stage alive longer than
    // this object.
    stage_->fullScreenHandler = nullptr;
    stage_->quitHandler = nullptr;
}

void HeadlessStage::step(int count) {
    MainThread::runPending();
    for (int i = 0; i < count; ++i) {
        stage_->enterFrame();
        MainThread::runPending();
    }
}

void HeadlessStage::click(double x, double y) {
    stage_->mouseMove(x, y);
    stage_->mouseDown(x, y);
    stage_->mouseUp(x, y);
}

void HeadlessStage::typeKey(int keyCode, int charCode) {
    stage_->keyDown(keyCode, charCode);
    stage_->keyUp(keyCode, charCode);
}

void HeadlessStage::resize(int width, int height) {
    // In full screen the windowed size is left alone, so a 640x448 window shown at 1920x1080
    // returns to 640x448.
    if (!stage_->fullScreen()) {
        windowWidth_ = width;
        windowHeight_ = height;
    }
    stage_->resize(width, height);
}

const BitmapData& HeadlessStage::render() {
    // A size change replaces the bitmap, so references from earlier render() or framebuffer()
    // calls then dangle.
    if (framebuffer_->width() != stage_->stageWidth() || framebuffer_->height() != stage_->stageHeight())
        framebuffer_ = std::make_unique<BitmapData>(stage_->stageWidth(), stage_->stageHeight(), false, 0xFF000000);
    renderer_.render(*stage_, *framebuffer_);
    return *framebuffer_;
}

void HeadlessStage::savePng(const std::string& path) { render().savePng(path); }

} // namespace kit
