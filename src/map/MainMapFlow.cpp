// Main's services that show the world map: a new game started on it (its state from
// Main::newGame, then the map as the view), and whether the view is the map. They are
// defined here, beside the map, so the shell includes no screen.
#include <typeinfo>

#include "map/MapRenderer.h"
#include "shell/Main.h"

void Main::initPlayer(const std::string& name, int gender, int alignment, int kind, std::function<void()> then) {
    auto notices = newGame(name, gender, alignment, kind);
    setView(std::make_shared<map::MapRenderer>(), true);
    showMessages(std::move(notices), std::move(then));
}

bool Main::isMap() { return viewAs<map::MapRenderer>() != nullptr; }

map::MapRenderer& Main::getMap() {
    if (auto* view = viewAs<map::MapRenderer>()) return *view;
    throw std::bad_cast();
}
