#include "world/quest/Darkness.h"

#include <vector>

#include "kit/BitmapData.h"
#include "kit/DisplayObjectContainer.h"
#include "kit/Event.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"

namespace world::quest {

namespace {
// A chunk's upper sprite holds its events and its upper tiles first, then its torches.
constexpr int FIRST_TORCH = 2;
constexpr uint32_t ALPHA_SHIFT = 24, DARK_BLUE = 0xff;
} // namespace

std::shared_ptr<kit::BitmapData> Darkness::light;

Darkness::Darkness(AreaRenderer& areaIn, bool addUpdate) : area(&areaIn), addUpdate(addUpdate) {
    mouseEnabled = false;
    image = kit::BitmapData::create(Main::WIDTH, Main::HEIGHT, true, BLACK);
    if (!light) light = Main::getImage(LIGHT);
    if (addUpdate) addEventListener(UPDATE_POS, this, &Darkness::updatePos);
}

void Darkness::updatePos(kit::Event&) {
    image->fillRect(image->rect(), BLACK);
    const kit::DisplayObject* reference = addUpdate || !parent() ? static_cast<kit::DisplayObject*>(this) : parent();
    drawLights(reference->x + LIGHT_CX, reference->y + LIGHT_CY);
    lightToAlpha();
    graphics().clear();
    graphics().beginBitmapFill(image, {}, true, false);
    graphics().drawRect(0, 0, Main::WIDTH, Main::HEIGHT);
    graphics().endFill();
}

void Darkness::drawLights(double cx, double cy) {
    if (!light || !area->above) return;
    auto& chunks = *area->above;
    for (int i = 0; i < chunks.numChildren(); ++i) {
        auto* chunk = dynamic_cast<kit::DisplayObjectContainer*>(chunks.getChildAt(i));
        if (!chunk || chunk->numChildren() <= FIRST_TORCH) continue;
        for (int j = FIRST_TORCH; j < chunk->numChildren(); ++j) {
            auto* torch = dynamic_cast<kit::DisplayObjectContainer*>(chunk->getChildAt(j));
            // Only a lit torch has children (its glow and flame).
            if (!torch || torch->numChildren() == 0) continue;
            kit::Matrix at{1, 0, 0, 1, torch->x + chunk->x - cx, torch->y + chunk->y - cy};
            image->draw(*light, at);
        }
    }
}

// The image is opaque here (black, with the lights painted over it), so its stored words
// are its colours as they are: each turns in place into black whose alpha is the darkness
// left there, which needs no premultiplying either.
void Darkness::lightToAlpha() {
    uint32_t* words = image->data();
    size_t count = static_cast<size_t>(image->width()) * image->height();
    for (size_t i = 0; i < count; ++i) words[i] = (DARK_BLUE - (words[i] & DARK_BLUE)) << ALPHA_SHIFT;
    image->touch();
}

} // namespace world::quest
