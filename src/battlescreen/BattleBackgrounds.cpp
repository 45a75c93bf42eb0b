// The battle screen's locations: the set-up that paints a location's background (from the
// sheet, draw/BattleBackdrop.cpp) and adds its overlays.
#include <cmath>

#include "battlescreen/BattleHooks.h"
#include "battlescreen/BattleRenderer.h"
#include "effects/Lights.h"
#include "effects/Snow.h"
#include "effects/Torches.h"
#include "effects/Waves.h"
#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/Tilesheet.h"
#include "shell/Fog.h"
#include "shell/Main.h"

std::shared_ptr<Snow> BattleRenderer::snow;

namespace {

// The map locations of the two quests whose battles are fought in the dark.
constexpr int DIM_LOCATIONS[] = {39, 42};
constexpr double DIM_ALPHA = 0.5;
constexpr int DIM_HEIGHT = 161;

struct FogOf {
    int location;
    double alpha;
};
constexpr FogOf FOGS[] = {{BattleRenderer::BOG, 0.35}, {BattleRenderer::TOMB, 0.5}, {BattleRenderer::SKY, 0.75}};

// The pulsing light of a location: a light picture of the sheet and its pulse depth,
// over the followers or under them.
struct LightOf {
    int location;
    int image;
    double depth;
    bool under;
};
constexpr LightOf LIGHTS[] = {{BattleRenderer::CAVE, 10, 0.25, false},
                              {BattleRenderer::WOODS, 11, 0.35, false},
                              {BattleRenderer::VOLCANO, 12, 0.45, true},
                              {BattleRenderer::SKY, 13, 0.35, false}};

// Torches, waves and lights under the follower sprites; everything else on top.
void addOverlay(kit::Sprite& target, std::shared_ptr<kit::DisplayObject> overlay, bool under) {
    if (under)
        target.addChildAt(std::move(overlay), 0);
    else
        target.addChild(std::move(overlay));
}

void addOverlays(kit::Sprite& target, int location) {
    for (const auto& fog : FOGS)
        if (fog.location == location) target.addChild(std::make_shared<Fog>(fog.alpha));
    for (const auto& light : LIGHTS)
        if (light.location == location) addOverlay(target, std::make_shared<Lights>(light.image, light.depth), light.under);
    if (location == BattleRenderer::DUNGEON) addOverlay(target, std::make_shared<Torches>(), true);
    if (location == BattleRenderer::BEACH) addOverlay(target, std::make_shared<Waves>(), true);
    if (location == BattleRenderer::ICE) addOverlay(target, BattleRenderer::getSnow(), false);
}

} // namespace

std::shared_ptr<Snow> BattleRenderer::getSnow() {
    if (!snow) snow = std::make_shared<Snow>(Main::WIDTH, Main::HEIGHT);
    snow->x = 0;
    snow->y = 0;
    return snow;
}

void BattleRenderer::setLocation(kit::Sprite& target, int location) {
    drawBackground(target.graphics(), location);
    addOverlays(target, location);
    for (int dim : DIM_LOCATIONS) {
        if (BattleHooks::get().mapLocation() != dim) continue;
        auto band = std::make_shared<kit::Sprite>();
        band->graphics().beginFill(0x000000, DIM_ALPHA);
        band->graphics().drawRect(0, 0, Main::WIDTH, DIM_HEIGHT);
        band->graphics().endFill();
        target.addChild(band);
    }
}
