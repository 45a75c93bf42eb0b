/*
 * Draws five bars of growing height and turns the pointer's x into a level from 0 to 5. A press
 * goes through the same path as a move: drag_move() asks updateVol for the volume in force and
 * showLevel() shows it, while moved remembers that there is something for keepLevel() to store.
 */
#include "ui/options/AudioControl.h"

#include <algorithm>
#include <cmath>

#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "shell/Main.h"
#include "ui/Frame.h"

namespace ui {

namespace {
constexpr double HIT_X = -2.5, HIT_Y = -2.5, AUDIO_HIT_W = 60, AUDIO_HIT_H = 22, AUDIO_HIT_ALPHA = 0.01;
constexpr int BAR_STEP = 12, BAR_BASE_H = 9, BAR_GROWTH = 3, BAR_BOTTOM = 19, AUDIO_BAR_W = 6, BAR_INSET = 6;
constexpr int AUDIO_FRAME_W = 12, FRAME_SHIFT = 3;
constexpr uint32_t BAR_COLOUR = 0xEAEAEA;
} // namespace

AudioControl::AudioControl(double volume, Update update, Keep keep)
    : kit::StageSprite({.presses = true}),
      vol(levelOf(volume)),
      updateVol(std::move(update)),
      keepVol(std::move(keep)) {
    auto& g = graphics();
    // A nearly invisible rectangle, so that the gaps between and above the bars are covered too.
    g.beginFill(0x000000, AUDIO_HIT_ALPHA);
    g.drawRect(HIT_X, HIT_Y, AUDIO_HIT_W, AUDIO_HIT_H);
    g.endFill();
    for (int j = 0; j < LEVELS; ++j) {
        // The bars are 9, 12, 15, 18 and 21 high and share one bottom line.
        int h = BAR_BASE_H + BAR_GROWTH * j, x = BAR_STEP * j;
        Frame::drawFrame(g, x - FRAME_SHIFT, BAR_BOTTOM - h, AUDIO_FRAME_W, h, true);
        auto bar = std::make_shared<kit::Sprite>();
        bar->graphics().beginFill(BAR_COLOUR, 1);
        bar->graphics().drawRect(x + 0.5, BAR_BOTTOM + FRAME_SHIFT + 0.5 - h, AUDIO_BAR_W, h - BAR_INSET);
        bar->graphics().endFill();
        bars.push_back(bar);
        addChild(bar);
    }
    showLevel();
}

int AudioControl::levelOf(double volume) {
    // Rounds to the nearest level: 0.5 gives floor(2.5 + 0.5) = 3. Volumes outside 0 to 1 are held
    // to 0 or 5.
    return std::clamp(static_cast<int>(std::floor(LEVELS * volume + 0.5)), 0, LEVELS);
}

int AudioControl::levelAt(double x) {
    if (x < FRAME_SHIFT) return 0;
    // Each level is 12 wide from x 3 on: 3 gives 1, 15 gives 2, and 51 or more gives 5. Left of 3
    // is silence.
    return std::min(LEVELS, static_cast<int>(std::floor((x - FRAME_SHIFT) / BAR_STEP)) + 1);
}

void AudioControl::showLevel() {
    for (int j = 0; j < LEVELS; ++j) bars[j]->visible = vol >= j + 1;
}

void AudioControl::mouse_down(kit::MouseEvent& e) {
    beginDrag();
    drag_move(e);
}

void AudioControl::drag_move(kit::MouseEvent& e) {
    int level = levelAt(globalToLocal({e.stageX, e.stageY}).x);
    if (level == vol) return;
    // The answer may differ from the level asked for, and the bars follow the answer; without a
    // callback the level is taken as it is.
    vol = updateVol ? levelOf(updateVol(static_cast<double>(level) / LEVELS)) : level;
    moved = true;
    showLevel();
}

void AudioControl::drag_end(kit::MouseEvent&) {
    endDrag();
    keepLevel();
    Main::playSFX("click");
}

void AudioControl::destroy(kit::Event& e) {
    // Done before the base class's clean-up, while isDragging() still tells of the unfinished
    // drag.
    if (isDragging()) keepLevel();
    kit::StageSprite::destroy(e);
}

void AudioControl::keepLevel() {
    if (!moved) return;
    // Cleared before the call, so one change is handed on once, whether the release or destroy()
    // comes first.
    moved = false;
    if (keepVol) keepVol(static_cast<double>(vol) / LEVELS);
}

} // namespace ui
