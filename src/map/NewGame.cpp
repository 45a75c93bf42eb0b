/*
 * Builds the new game's state before the map view that is shown over it, then passes the notices
 * and the follow-up on together.
 */
#include "map/NewGame.h"

#include "map/MapRenderer.h"
#include "shell/Main.h"

namespace map {

void NewGame::start(const std::string& name, int gender, int alignment, int kind, std::function<void()> then) {
    auto notices = Main::newGame(name, gender, alignment, kind);
    if (Main::instance) Main::instance->setView(std::make_shared<MapRenderer>(), true);
    Main::showMessages(std::move(notices), std::move(then));
}

} // namespace map
