// Main's service that starts a new game on the world map: its state (Main::newGame), then
// the map as the view. It is the controller's, above the map, so the shell includes no screen.
#include "map/MapRenderer.h"
#include "shell/Main.h"

void Main::initPlayer(const std::string& name, int gender, int alignment, int kind, std::function<void()> then) {
    auto notices = newGame(name, gender, alignment, kind);
    setView(std::make_shared<map::MapRenderer>(), true);
    showMessages(std::move(notices), std::move(then));
}
