/*
 * Draws a rectangle filled with a shared texture and shifts the fill as frames pass. The
 * constructor picks a random offset and runs one tick itself, so the fog is drawn before its first
 * frame event.
 */
#include "shell/Fog.h"

#include <cmath>

#include "kit/BitmapData.h"
#include "kit/Event.h"
#include "kit/Random.h"
#include "shell/Main.h"

std::shared_ptr<kit::BitmapData> Fog::noise;

Fog::Fog(double alphaValue, int width, int height)
    : kit::StageSprite({.frames = true}), _width(width), _height(height) {
    alpha = alphaValue;
    loadNoise();
    tx = static_cast<int>(std::floor(kit::random() * 256));
    ty = static_cast<int>(std::floor(kit::random() * 256));
    ct = 1;
    kit::Event first(kit::Event::ENTER_FRAME);
    enter_frame(first);
}

void Fog::loadNoise() {
    // A texture the manifest does not name (null) leaves the fog undrawn.
    if (!noise) noise = Main::getImage(TEXTURE);
}

void Fog::enter_frame(kit::Event&) {
    if (--ct >= 1) return;
    redraw();
    ++tx;
    ++ty;
    // The count drops before it is tested: 2 becomes 1 and returns, then 1 becomes 0 and redraws.
    ct = 2;
}

void Fog::redraw() {
    graphics().clear();
    if (!noise) return;
    graphics().beginBitmapFill(noise, kit::Matrix{1, 0, 0, 1, static_cast<double>(tx), static_cast<double>(ty)}, true,
                               false);
    graphics().drawRect(0, 0, _width, _height);
    graphics().endFill();
}
