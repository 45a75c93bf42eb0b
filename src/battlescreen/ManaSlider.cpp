/*
 * Draws two mana pools on one bar and lets a drag shift the boundary between them. The deity
 * object holds the real numbers: drag edits them in place and update turns them into pixel widths,
 * so the slider stores just the widths last drawn. update serves both as the frame tick, advancing
 * the blink, and as the redraw after a drag. The battle is told of the new split in end_drag, once
 * the drag is over.
 */
#include "battlescreen/ManaSlider.h"

#include <algorithm>
#include <cmath>

#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "kit/Graphics.h"
#include "kit/MouseEvent.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "ui/Text.h"

namespace {

int roundToInt(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Gives green half the value of blue and no red, so 255 becomes 0x007FFF; v has to stay within 0
// to 255 or it spills into the next channel.
uint32_t blue(int v) { return (uint32_t(v >> 1) << 8) | uint32_t(v); }

void drawHalf(kit::Graphics& g, double t, double x, double w) {
    constexpr double HALF_H = 3;
    g.beginFill(blue(roundToInt(255 * t)), 1);
    g.drawRect(x + 0.5, 0.5, w, HALF_H);
    g.endFill();
    g.beginFill(blue(roundToInt(180 * t)), 1);
    g.drawRect(x + 0.5, 3.5, w, HALF_H);
    g.endFill();
}

} // namespace

ManaSlider::ManaSlider(std::shared_ptr<Deity> d, int width, ui::Window* owner)
    : ui::Slider(width, owner), deity(std::move(d)) {
    // The label has to exist before update runs below, since the first update writes to it.
    text = std::make_shared<ui::Text>(0xFFFFFF, 10, WIDTH, 1);
    text->y = -2;
    text->mouseEnabled = false;
    addChild(text);
    update();
}

double ManaSlider::boundary() const {
    const int total = deity->max_follower + deity->max_deity;
    return total > 0 ? static_cast<double>(deity->max_follower) * WIDTH / total : 0;
}

void ManaSlider::blink() {
    blinkCt = BLINK_FRAMES;
    darken(*this, BLINK_DIM);
}

// Starting from 60, the count brightens the bar at 48, 24 and 0 and dims it at 36 and 12, so a
// blink ends at full brightness.
void ManaSlider::countBlink() {
    if (blinkCt <= 0) return;
    --blinkCt;
    if (blinkCt % BLINK_PERIOD == 0) darken(*this, 1);
    if (blinkCt % BLINK_PERIOD == BLINK_PERIOD / 2) darken(*this, BLINK_DIM);
}

void ManaSlider::update() {
    // Counted ahead of the early return below, or a blink would stall while the mana stands still.
    countBlink();
    const Deity& d = *deity;
    const int c = roundToInt(boundary());
    const double ff = d.max_follower != 0 ? double(d.mp_follower) / d.max_follower : 0;
    const double fd = d.max_deity != 0 ? double(d.mp_deity) / d.max_deity : 0;
    const int fw = roundToInt(ff * c);
    const int dw = roundToInt((WIDTH - c) * fd);
    if (fw == follower_mp && dw == deity_mp) return;
    follower_mp = fw;
    deity_mp = dw;
    auto& g = bar->graphics();
    g.clear();
    thumb->x = boundary();
    // Both fills start at the thumb and grow outwards, the followers' to the left and the deity's
    // to the right; a fuller pool is also brighter, from 0.3 when empty to 1 when full.
    drawHalf(g, 0.3 + 0.7 * ff, c - fw, fw);
    drawHalf(g, 0.3 + 0.7 * fd, c, dw);
    text->setText(std::to_string(d.mp_deity + d.mp_follower) + "/" + std::to_string(d.max_deity + d.max_follower));
}

void ManaSlider::drag(kit::MouseEvent& e) {
    Deity& d = *deity;
    const int total = d.max_follower + d.max_deity;
    const double x = globalToLocal({e.stageX, e.stageY}).x - offX;
    double v = static_cast<double>(total) * x / WIDTH;
    // With 30 of 60 follower mana and 10 of 40 deity mana, v is held between 30 and 70, so g runs
    // from -30 to 10 and neither pool's mana drops below zero.
    v = std::min(v, static_cast<double>(d.max_follower + d.mp_deity));
    v = std::max(static_cast<double>(d.max_follower - d.mp_follower), v);
    const int g = static_cast<int>(std::floor(v + 0.5)) - d.max_follower;
    d.mp_follower += g;
    d.max_follower += g;
    d.mp_deity -= g;
    d.max_deity -= g;
    update();
}

void ManaSlider::end_drag(kit::MouseEvent& e) {
    ui::Slider::end_drag(e);
    if (Main::isBattle()) {
        auto& battle = *Main::getBattle().battle;
        battle.updateMana(*deity);
    }
}
