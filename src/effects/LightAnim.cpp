/*
 * Draws one backdrop picture at construction, mirrored, tinted or stripped of blue by the options,
 * then derives alpha from a frame counter until it leaves its parent.
 */
#include "effects/LightAnim.h"

#include "draw/BattleBackdrop.h"
#include "kit/DisplayObjectContainer.h"
#include "kit/Event.h"
#include "shell/Main.h"
#include "ui/Text.h"

namespace {
constexpr double LIGHTS_SCREEN_W = Main::WIDTH;
constexpr double NO_BLUE_SHIFT = 100;
} // namespace

LightAnim::LightAnim(bool unmirrored, Options options) : kit::StageSprite({.frames = true}), max_a(options.max_a) {
    BattleBackdrop::drawBackground(graphics(), options.image);
    if (!unmirrored) {
        scaleX = -1;
        x = LIGHTS_SCREEN_W;
    }
    if (options.noBlue) {
        colorTransform.blueMultiplier = 0;
        // scaleX carries the direction: unmirrored moves right to x = 100, mirrored moves left
        // from the screen's right edge.
        x += NO_BLUE_SHIFT * scaleX;
    } else if (options.color != NO_COLOR) {
        ui::Text::_setColor(*this, static_cast<uint32_t>(options.color));
    }
    alpha = 0;
}

void LightAnim::enter_frame(kit::Event& e) {
    if (Main::isPaused()) return;
    ct += 1;
    if (ct >= CLEAR_FRAME) {
        alpha = 0;
        if (ct >= END_FRAME) {
            destroy(e);
            // The parent may hold the last reference: nothing of this object is touched after.
            if (auto* p = parent()) p->removeChild(this);
        }
    } else if (ct <= PEAK_FRAME) {
        // With max_a 0.75, frame 1 gives 0.15 and frame 5 the full 0.75.
        alpha = max_a * ct / PEAK_FRAME;
    } else {
        // Frame 6 gives 0.6 and frame 9 gives 0.15.
        alpha = max_a * (CLEAR_FRAME - ct) / PEAK_FRAME;
    }
}
