// The view as the screen it is: the battle, the world map or an area. The view says which
// (shell/ScreenView.h), so that a screen or a window may ask without needing the others.
#include <typeinfo>

#include "battlescreen/BattleRenderer.h"
#include "map/MapRenderer.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"

namespace {

// The view as T, which says it is of that kind; raises std::bad_cast when it is not.
template <class T>
T& viewOfKind(bool isKind) {
    if (!isKind) throw std::bad_cast();
    return static_cast<T&>(*Main::viewAs<ScreenView>());
}

} // namespace

BattleRenderer& Main::getBattle() { return viewOfKind<BattleRenderer>(isBattle()); }

Battle* Main::currentBattle() { return isBattle() ? getBattle().battle.get() : nullptr; }

map::MapRenderer& Main::getMap() { return viewOfKind<map::MapRenderer>(isMap()); }

world::AreaRenderer& Main::getArea() { return viewOfKind<world::AreaRenderer>(isArea()); }
