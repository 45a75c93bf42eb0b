/*
 * Runs the shade from one signed counter: below zero ct counts the frames of the fade-in, from
 * zero on it is the phase of the flicker. Being added to or taken off the stage starts or stops
 * the frame listener. Off the stage the counter therefore stands still.
 */
#include "cutscenes/Darkness.h"

#include <cmath>

#include "draw/BattleBackdrop.h"
#include "kit/Event.h"
#include "kit/Random.h"
#include "kit/SoundChannel.h"
#include "shell/Main.h"
#include "ui/Text.h"

namespace cutscenes {

namespace {
constexpr double SHADE_PICTURE_OFFSET = -80;  // the picture's centre on the shade's origin
constexpr double SHADE_TURN = 1;              // degrees a frame
} // namespace

Darkness::Darkness(double p, uint32_t color, Options options)
    : ct(options.start), p(p), speed(options.speed), max(-options.start), sfx(options.sfx) {
    auto picture = std::make_shared<kit::Sprite>();
    BattleBackdrop::drawBackground(picture->graphics(), PICTURE);
    picture->x = picture->y = SHADE_PICTURE_OFFSET;
    x = HOME_X;
    y = HOME_Y;
    alpha = 0;
    ui::Text::_setColor(*picture, color);
    addChild(picture);
    if (options.sfx) options.sfx->setVolume(0);
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &Darkness::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &Darkness::destroy);
}

void Darkness::init(kit::Event& e) {
    destroy(e);
    addEventListener(kit::Event::ENTER_FRAME, this, &Darkness::enter_frame);
}

void Darkness::destroy(kit::Event&) { removeEventListener(kit::Event::ENTER_FRAME, this, &Darkness::enter_frame); }

void Darkness::enter_frame(kit::Event&) {
    rotation += SHADE_TURN;
    if (ct < 0) {
        ct += 1;
        // With start -10 the first frame gives (10 - 9) / 10 = 0.1 and the tenth gives 1.
        const double share = (max + ct) / max;
        alpha = share;
        if (auto sound = sfx.lock()) sound->setVolume(share * Main::SFX_VOL);
        return;
    }
    ct += kit::random();
    // The cosine is 1 at phase zero, so the flicker begins near the full alpha the fade ended on.
    alpha = (1 - p) + p * std::cos(ct * speed);
}

} // namespace cutscenes
