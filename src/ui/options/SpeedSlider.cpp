/*
 * Turns the thumb's place into BattleRenderer::FRAME_RATE and redraws thumb and bar from that
 * whole number, while the moved flag carries a change from drag to storeSpeed, which end_drag and
 * destroy both call.
 */
#include "ui/options/SpeedSlider.h"

#include <cmath>

#include "battlescreen/BattleRenderer.h"
#include "kit/Graphics.h"
#include "kit/MouseEvent.h"
#include "shell/Main.h"

namespace ui {

namespace {
constexpr int SPAN = BattleRenderer::MAX_FR - BattleRenderer::MIN_FR;
// The lit part of the bar: the light grey of the volume bars, over the bar's 6 rows.
constexpr uint32_t LIT_COL = 0xEAEAEA;
constexpr double BAR_H = 6;
}

SpeedSlider::SpeedSlider(int width, Window* window) : Slider(width, window) { showSpeed(); }

void SpeedSlider::showSpeed() {
    thumb->x = thumbX(BattleRenderer::FRAME_RATE);
    auto& g = bar->graphics();
    g.clear();
    g.beginFill(LIT_COL, 1);
    g.drawRect(0.5, 0.5, thumb->x, BAR_H);
    g.endFill();
}

// Fewer frames lie further right, so the distance from the right end is scaled to SPAN and rounded
// to the nearest step: a thumb a quarter of WIDTH from the left gives 24, hence 40 frames. Places
// beyond either end clamp.
int SpeedSlider::framesAt(double x) const {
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
    const int frames = framesAt(x);
    moved = moved || frames != BattleRenderer::FRAME_RATE;
    BattleRenderer::FRAME_RATE = frames;
    showSpeed();
}

void SpeedSlider::end_drag(kit::MouseEvent& e) {
    Slider::end_drag(e);
    storeSpeed();
}

void SpeedSlider::destroy(kit::Event& e) {
    storeSpeed();
    Slider::destroy(e);
}

// Clearing moved before storing keeps a destroy that follows end_drag from storing again.
void SpeedSlider::storeSpeed() {
    if (!moved) return;
    moved = false;
    Main::setSpeed(BattleRenderer::FRAME_RATE);
}

} // namespace ui
