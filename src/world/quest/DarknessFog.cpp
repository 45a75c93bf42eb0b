/*
 * Stacks a fog and a Darkness above it, and forwards "updatePos" heard here to the Darkness, which
 * is built with its own listener off.
 */
#include "world/quest/DarknessFog.h"

#include "shell/Fog.h"
#include "shell/Main.h"
#include "world/quest/Darkness.h"

namespace world::quest {

DarknessFog::DarknessFog(AreaRenderer& area) {
    mouseEnabled = false;
    fog = std::make_shared<Fog>(FOG_ALPHA, Main::WIDTH, Main::HEIGHT);
    addChild(fog);
    darkness = std::make_shared<Darkness>(area, false);
    addChild(darkness);
    addEventListener(Darkness::UPDATE_POS, darkness.get(), &Darkness::updatePos);
}

} // namespace world::quest
