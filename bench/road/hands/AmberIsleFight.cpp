/*
 * Keeps one saved game in memory so that a fight can be played out and then undone: fight writes
 * it and back loads it, so fight has to run first.
 */
#include "AmberIsleFight.h"

#include <memory>

#include "NewcomerWalk.h"
#include "battlescreen/BattleRenderer.h"
#include "controller/GameOver.h"
#include "kit/Keyboard.h"
#include "map/MapConfrontation.h"
#include "shell/Main.h"

int AmberIsleFight::fight(const Play& play) {
    saved_ = kit::ByteArray();
    Main::save(saved_);
    bool settled = false;
    map::MapConfrontation::amber_isle_fight([&settled] { settled = true; });
    if (!Main::isBattle()) return -1;
    auto battle = Main::getBattle().battle;  // kept alive while it is played
    const int result = play(*battle);
    // A negative result skips the settling; otherwise a menu open at frame 0 gets its first Escape
    // at once.
    for (long f = 0; result >= 0 && f < SETTLE_LIMIT && !settled && !dynamic_cast<GameOver*>(Main::instance->getView()); ++f) {
        if (!Main::menus.empty() && f % newcomer_walk::DISMISS_EVERY == 0) harness_.headless->typeKey(kit::Keyboard::ESCAPE);
        harness_.steps(1);
    }
    return result;
}

bool AmberIsleFight::back() {
    return newcomer_walk::loadOnMap(harness_, saved_);
}
