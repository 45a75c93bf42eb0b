#include "controller/GameOver.h"

#include "kit/FileDigests.h"
#include "kit/MouseEvent.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/SlotReading.h"
#include "ui/Text.h"

namespace {
// The prompt stands on the dark ground below the graves, clear of the words "GAME OVER".
constexpr uint32_t PROMPT_COLOUR = 0xFFFFFF;
constexpr int PROMPT_SIZE = 10, PROMPT_Y = 204;
} // namespace

GameOver::GameOver() {
    // The music's end returns like a click, unless this screen has gone meanwhile.
    Main::playBGM("GameOver", 0, [self = this] {
        if (Main::instance && Main::instance->getView() == self) returnToLastCheckpoint();
    });
    MainMenu::drawBackground(graphics(), {0, 0, 4});
    auto prompt = std::make_shared<ui::Text>(PROMPT_COLOUR, PROMPT_SIZE, Main::WIDTH, 1, PROMPT);
    prompt->y = PROMPT_Y;
    prompt->mouseEnabled = false;
    addChild(prompt);
    addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &GameOver::mouse_down);
    addEventListener(kit::MouseEvent::MOUSE_UP, this, &GameOver::mouse_up);
}

void GameOver::mouse_down(kit::MouseEvent&) { pressed = true; }

void GameOver::mouse_up(kit::MouseEvent&) {
    if (!pressed) return;
    pressed = false;
    onEscape();
}

void GameOver::onEscape() { returnToLastCheckpoint(); }

namespace {

// A missing autosave, or one the loader refuses, ends at the title screen rather than
// leaving the player on the game-over screen for ever.
void loadCheckpoint(std::optional<kit::ByteArray> bytes) {
    bool loaded = false;
    try {
        if (bytes) {
            Main::startMosaic();
            loaded = Main::load(*bytes, false);
            if (loaded) Main::showMessage(GameOver::BROUGHT_BACK);
        }
    } catch (const kit::FileCheckError&) {
        // One of the game's own files, not the save: the player must hear of it, which
        // ending the frames does (ApplicationMain). The lost game is no game to keep:
        // what the player has is the autosave, left as it is.
        Main::resetGame();
        throw;
    } catch (const std::exception&) {
        loaded = false;
    }
    if (!loaded && Main::instance) Main::instance->returnToTitle();
}

} // namespace

std::shared_ptr<SlotReading> GameOver::checkpoint;

void GameOver::forgetTutorialConversion() {
    if (Main::SHOW_HELP == CONVERTED_STEP) Main::setHelp(CONVERTED_STEP - 1);
}

void GameOver::returnToLastCheckpoint() {
    if (!Main::instance || (checkpoint && !checkpoint->finished())) return;
    forgetTutorialConversion();
    auto reading = SlotReading::of(Main::AUTOSAVE, &loadCheckpoint);
    checkpoint = reading;
    reading->start();
}
