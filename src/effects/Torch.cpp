/*
 * Builds either one still picture or a flame over a Lights glow. The glow pulses through its own
 * listeners, while this class counts frames and redraws the flame, which has its own sprite so
 * that clearing it leaves the glow alone.
 */
#include "effects/Torch.h"

#include "draw/BattleBackdrop.h"
#include "effects/Lights.h"
#include "kit/Event.h"

namespace {
constexpr double TORCH_PICTURE_X = 0, TORCH_PICTURE_Y = 5;
constexpr double TORCH_GLOW_DEPTH = 0.25, TORCH_GLOW_SPEED = 0.5;
constexpr double GLOW_X = -143, GLOW_Y = -60;
} // namespace

Torch::Torch(double xIn, double yIn, bool lit) {
    x = xIn;
    y = yIn;
    // Returning early leaves torch null and registers no listeners; enter_frame needs torch, so it
    // must not run on an unlit torch.
    if (!lit) {
        shown = UNLIT;
        drawPicture(graphics(), UNLIT);
        return;
    }
    torch = std::make_shared<kit::Sprite>();
    shown = FLAME_FIRST;
    drawPicture(torch->graphics(), FLAME_FIRST);
    auto glow = std::make_shared<Lights>(GLOW, TORCH_GLOW_DEPTH, Lights::Options{.speed = TORCH_GLOW_SPEED});
    glow->x = GLOW_X;
    glow->y = GLOW_Y;
    // Added before the flame, so that it lies beneath it.
    addChild(glow);
    addChild(torch);
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &Torch::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &Torch::destroy);
}

void Torch::drawPicture(kit::Graphics& g, int picture) {
    BattleBackdrop::drawBackground(g, picture, TORCH_PICTURE_X, TORCH_PICTURE_Y);
}

int Torch::picture() const { return shown; }

void Torch::init(kit::Event& e) {
    destroy(e);
    addEventListener(kit::Event::ENTER_FRAME, this, &Torch::enter_frame);
}

void Torch::destroy(kit::Event&) { removeEventListener(kit::Event::ENTER_FRAME, this, &Torch::enter_frame); }

void Torch::enter_frame(kit::Event&) {
    ++ct;
    if (ct % FRAMES_PER_FLAME != 0) return;
    // Counts 4, 8 and 12 show pictures 18, 19 and 20; count 16 wraps round to 17.
    shown = FLAME_FIRST + (ct / FRAMES_PER_FLAME) % FLAME_FRAMES;
    torch->graphics().clear();
    drawPicture(torch->graphics(), shown);
}
