// Fitting the logical screen into the window: the scale and position of the game's layer
// with the bars around it, and full screen as the stage allows it.
#include <cmath>

#include "kit/Stage.h"
#include "model/CoreMath.h"
#include "shell/Main.h"

Main::Layout Main::layoutFor(double W, double H) {
    Layout out;
    double s0 = std::fmin(W / WIDTH, H / HEIGHT);
    // A multiple of 1/32 that never exceeds the fitting scale (and never collapses to 0).
    out.scale = std::fmax(std::floor(s0 * 32) / 32, 1.0 / 32);
    out.x = roundHalfUp((W - WIDTH * out.scale) / 2);
    out.y = roundHalfUp((H - HEIGHT * out.scale) / 2);
    double left = out.x, top = out.y;  // already whole
    double right = left + std::ceil(WIDTH * out.scale), bottom = top + std::ceil(HEIGHT * out.scale);
    if (left > 0) {
        out.bars.push_back({0, 0, left, H});
        out.bars.push_back({right, 0, W - right, H});
    }
    if (top > 0) {
        out.bars.push_back({0, 0, W, top});
        out.bars.push_back({0, bottom, W, H - bottom});
    }
    // Only an even whole scale keeps whole-pixel positions; any other puts pixel centres
    // of the logical screen on half pixels, so it is shifted by half a pixel.
    double whole = std::floor(out.scale);
    if (out.scale != whole || static_cast<int64_t>(whole) % 2 == 1) {
        out.x -= 0.5;
        out.y -= 0.5;
    }
    return out;
}

double Main::getScale() const { return inner ? inner->scaleX : 0; }

double Main::getRotation() const { return inner ? inner->rotation : 0; }

kit::Stage* Main::runStage() { return instance && instance->stage() ? instance->stage() : startStage; }

void Main::quit() {
    if (kit::Stage* s = runStage()) s->quit();
}

void Main::applyDisplayState() {
    kit::Stage* s = runStage();
    if (!s) return;
    s->setFullScreen(fullscreen_mode);
    // The window may stay as it is (a display without a window manager): the mode follows it.
    fullscreen_mode = s->fullScreen();
}
