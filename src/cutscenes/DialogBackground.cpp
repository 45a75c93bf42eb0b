/*
 * Draws a half-size cut of a sheet once, in the constructor, and then moves and fades it from a
 * frame listener that runs only on the stage. Two counters drive it: ct counts up through the
 * slide, ct2 counts down through the fade. The fade waits for the dialogue box, which is looked up
 * anew each frame through a weak pointer.
 */
#include "cutscenes/DialogBackground.h"

#include <algorithm>
#include <cmath>

#include "draw/BattleBackdrop.h"
#include "effects/DiscoLights.h"
#include "kit/BitmapData.h"
#include "kit/Event.h"
#include "shell/MainMenu.h"
#include "ui/Frame.h"
#include "ui/Window.h"

namespace cutscenes {

namespace {

constexpr double BACKDROP_SCREEN_W = 320, BACKDROP_SCREEN_H = 224, BATTLE_H = 160;
constexpr double SCREEN_BAND_TOP = 32;  // a screen shows from this far below its top
constexpr double BACKDROP_HALF = 0.5;
constexpr double INSET = 3, PICTURE_W = 160, PICTURE_H = 80;
constexpr int BACKDROP_FRAME_W = 165, FRAME_H = 85;
constexpr double BACKDROP_LIGHTS_DEPTH = 0.15, LIGHTS_SCALE = 0.5;
constexpr double PICTURE_CENTRE_X = 83, PICTURE_CENTRE_Y = 43;

struct Source {
    std::shared_ptr<kit::BitmapData> sheet;
    double sx = 0, sy = 0;
};

// Where picture n lies on its sheet: columns are counted as a real number, as the
// sheet's width over the screen width.
Source sourceOf(int n) {
    Source s;
    s.sheet = n >= 0 ? MainMenu::getBackgroundImage() : BattleBackdrop::getBackgroundImage();
    if (!s.sheet) return s;
    const double cols = s.sheet->width() / BACKDROP_SCREEN_W;
    const int i = n >= 0 ? n : -n;
    // On a sheet 800 wide cols is 2.5, so picture 3 starts at 320 * 0.5 = 160 across, in row
    // floor(1.2) = 1, at 224 + 32 = 256 down.
    s.sx = BACKDROP_SCREEN_W * std::fmod(static_cast<double>(i), cols);
    s.sy = n >= 0 ? std::floor(i / cols) * BACKDROP_SCREEN_H + SCREEN_BAND_TOP : std::floor(i / cols) * BATTLE_H;
    return s;
}

} // namespace

DialogBackground::DialogBackground(int picture, const std::shared_ptr<ui::Window>& dialogIn) : dialog(dialogIn) {
    drawPicture(picture);
    if (picture == LIT_BACKGROUND) addLights();
    x = START_X;
    y = REST_Y;
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &DialogBackground::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &DialogBackground::destroy);
}

void DialogBackground::drawPicture(int picture) {
    Source s = sourceOf(picture);
    if (s.sheet) {
        // The shift puts the sheet's point (sx, sy) on the inset corner: sx / 2 + 3 - sx / 2 = 3.
        // At half size the 160 by 80 window shows 320 by 160 of the sheet.
        kit::Matrix m{BACKDROP_HALF, 0, 0, BACKDROP_HALF, INSET - s.sx / 2, INSET - s.sy / 2};
        graphics().beginBitmapFill(s.sheet, m);
        graphics().drawRect(INSET, INSET, PICTURE_W, PICTURE_H);
        graphics().endFill();
    }
    // Drawn even when there is no sheet, which leaves an empty frame.
    ui::Frame::drawGilded(graphics(), 0, 0, BACKDROP_FRAME_W, FRAME_H);
}

void DialogBackground::addLights() {
    auto lights = std::make_shared<world::quest::DiscoLights>(BACKDROP_LIGHTS_DEPTH);
    lights->scaleX = lights->scaleY = LIGHTS_SCALE;
    lights->x = PICTURE_CENTRE_X;
    lights->y = PICTURE_CENTRE_Y;
    addChild(lights);
    // The clip repeats the picture's rectangle and is a child as well, so it slides along with the
    // lights it masks.
    auto clip = std::make_shared<kit::Sprite>();
    clip->graphics().beginFill(0x000000);
    clip->graphics().drawRect(INSET, INSET, PICTURE_W, PICTURE_H);
    clip->graphics().endFill();
    addChild(clip);
    lights->setMask(clip);
}

void DialogBackground::init(kit::Event& e) {
    destroy(e);
    addEventListener(kit::Event::ENTER_FRAME, this, &DialogBackground::enter_frame);
}

void DialogBackground::destroy(kit::Event&) {
    removeEventListener(kit::Event::ENTER_FRAME, this, &DialogBackground::enter_frame);
}

void DialogBackground::enter_frame(kit::Event&) {
    ++ct;
    // Frame 11 gives 320 - 165 = 155; frame 12 would give 140 and is held at 145.
    if (ct <= SLIDE_FRAMES) x = std::max(REST_X, START_X - SLIDE_STEP * ct);
    auto box = dialog.lock();
    bool closing = !box || box->isClosing();
    // A ct2 of zero means the fade is over, so a picture put back on the stage afterwards neither
    // counts below zero nor removes itself again.
    if (!closing || ct2 == 0) return;
    --ct2;
    alpha = static_cast<double>(ct2) / FADE_FRAMES;
    if (ct2 == 0) {
        removeEventListener(kit::Event::ENTER_FRAME, this, &DialogBackground::enter_frame);
        // The parent may hold the last reference: nothing of this object is touched after.
        if (auto* p = parent()) p->removeChild(this);
    }
}

} // namespace cutscenes
