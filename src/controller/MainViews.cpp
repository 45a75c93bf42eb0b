// Which screen is the view: the battle, the world map or an area, and each as itself. The
// controller that opens the screens answers, so that a screen or a window may ask without
// needing the others.
#include <typeinfo>

#include "battlescreen/BattleRenderer.h"
#include "map/MapRenderer.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"

bool Main::isBattle() { return viewAs<BattleRenderer>() != nullptr; }

BattleRenderer& Main::getBattle() {
    if (auto* view = viewAs<BattleRenderer>()) return *view;
    throw std::bad_cast();
}

Battle* Main::currentBattle() {
    auto* view = viewAs<BattleRenderer>();
    return view ? view->battle.get() : nullptr;
}

bool Main::isMap() { return viewAs<map::MapRenderer>() != nullptr; }

map::MapRenderer& Main::getMap() {
    if (auto* view = viewAs<map::MapRenderer>()) return *view;
    throw std::bad_cast();
}

bool Main::isArea() { return viewAs<world::AreaRenderer>() != nullptr; }

world::AreaRenderer& Main::getArea() {
    if (auto* view = viewAs<world::AreaRenderer>()) return *view;
    throw std::bad_cast();
}
