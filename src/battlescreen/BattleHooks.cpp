/*
 * Holds the installed hooks as a plain pointer and, while that is null, hands out one shared
 * default object.
 */
#include "battlescreen/BattleHooks.h"

namespace {

BattleHooks* installedBattleHooks = nullptr;

BattleHooks& silentBattleHooks() {
    static BattleHooks none;
    return none;
}

} // namespace

BattleHooks& BattleHooks::get() { return installedBattleHooks ? *installedBattleHooks : silentBattleHooks(); }

void BattleHooks::install(BattleHooks* hooks) { installedBattleHooks = hooks; }
