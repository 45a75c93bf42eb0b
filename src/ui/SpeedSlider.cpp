/*
 * Maps the thumb's place to a frame count and back, in reverse: the left end stands for MAX_FR and
 * the right end for MIN_FR.
 */
#include "ui/SpeedSlider.h"

#include <cmath>

#include "battlescreen/BattleRenderer.h"
#include "kit/MouseEvent.h"
#include "shell/Main.h"

namespace ui {

namespace {
constexpr int SPAN = BattleRenderer::MAX_FR - BattleRenderer::MIN_FR;
}

SpeedSlider::SpeedSlider(int width, Window* window) : Slider(width, window) {
    thumb->x = thumbX(BattleRenderer::FRAME_RATE);
}

int SpeedSlider::framesAt(double x) const {
    // Adding 0.5 before the floor rounds to the nearest step: x = WIDTH gives 0, x = 0 gives SPAN.
    // Positions beyond the ends are clamped below.
    int b = static_cast<int>(std::floor((WIDTH - x) * SPAN / WIDTH + 0.5));
    if (b < 0) return BattleRenderer::MIN_FR;
    if (b > SPAN) return BattleRenderer::MAX_FR;
    return BattleRenderer::MIN_FR + b;
}

double SpeedSlider::thumbX(int frames) const {
    return WIDTH - static_cast<double>(WIDTH) * (frames - BattleRenderer::MIN_FR) / SPAN;
}

void SpeedSlider::drag(kit::MouseEvent& e) {
    double x = globalToLocal({e.stageX, e.stageY}).x - (dragging() ? grabOffset() : 0);
    int frames = framesAt(x);
    Main::setSpeed(frames);
    thumb->x = thumbX(BattleRenderer::FRAME_RATE);  // the speed kept: the one before, if the new one was not
}

} // namespace ui
