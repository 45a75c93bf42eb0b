#include "controller/GameOver.h"

#include "kit/MouseEvent.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"

GameOver::GameOver() {
    // The music's end returns like a click, unless this screen has gone meanwhile.
    Main::playBGM("GameOver", 0, [self = this] {
        if (Main::instance && Main::instance->getView() == self) returnToLastCheckpoint();
    });
    MainMenu::drawBackground(graphics(), {0, 0, 4});
    addEventListener(kit::MouseEvent::MOUSE_UP, this, &GameOver::mouse_up);
}

void GameOver::mouse_up(kit::MouseEvent&) { onEscape(); }

void GameOver::onEscape() { returnToLastCheckpoint(); }

void GameOver::returnToLastCheckpoint() {
    Main* controller = Main::instance;
    if (!controller) return;
    bool loaded = false;
    try {
        if (Main::saveExists("autosave")) {
            kit::ByteArray bytes = Main::loadFile("autosave");
            Main::uncompress(bytes);
            Main::startMosaic();
            loaded = Main::load(bytes, false);
        }
    } catch (const std::exception&) {
        loaded = false;
    }
    // A missing autosave, or one the loader refuses, ends at the title screen rather than
    // leaving the player on this screen for ever.
    if (!loaded) controller->returnToTitle();
}
