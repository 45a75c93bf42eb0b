// The view as the screen it is: the battle, the world map or an area. The view says which
// (shell/ScreenView.h), so that a screen or a window may ask without needing the others.
#include <typeinfo>

#include "battlescreen/BattleRenderer.h"
#include "map/MapRenderer.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"

namespace {

// The view as T, when it says it is that kind of screen; else null.
template <class T>
T* screenAs(ScreenView::Kind kind) {
    return static_cast<T*>(Main::viewOfKind(kind));
}

// The view as T; raises std::bad_cast when it is another kind of screen.
template <class T>
T& viewOrThrow(ScreenView::Kind kind) {
    if (auto* view = screenAs<T>(kind)) return *view;
    throw std::bad_cast();
}

} // namespace

BattleRenderer& Main::getBattle() { return viewOrThrow<BattleRenderer>(ScreenView::Kind::Battle); }

Battle* Main::currentBattle() {
    auto* view = screenAs<BattleRenderer>(ScreenView::Kind::Battle);
    return view ? view->battle.get() : nullptr;
}

map::MapRenderer& Main::getMap() { return viewOrThrow<map::MapRenderer>(ScreenView::Kind::Map); }

world::AreaRenderer& Main::getArea() { return viewOrThrow<world::AreaRenderer>(ScreenView::Kind::Area); }
