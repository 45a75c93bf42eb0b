#pragma once
// A controller on a headless stage in its own folder with a game running on the world
// map, and helpers to write slot files, click where a player would and read what the
// screens show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../shell/ShellStage.h"
#include "kit/ByteArray.h"
#include "shell/Main.h"

namespace kit {
class DisplayObjectContainer;
}
namespace ui {
class LoadGame;
class SaveGame;
class SaveSlot;
class SlotFolderList;
class Text;
class Window;
}  // namespace ui

namespace saves_test {

// Where the player finds the saved games: the folder "saves" beside the game.
constexpr const char* SAVES = "saves";

struct SavesTest : ::testing::Test {
    static constexpr int SLIDE_FRAMES = 8;
    shell_test::ShellStage shell;

    void SetUp() override;

    // The running game's saved stream, uncompressed, with gold as its mark.
    static kit::ByteArray gameStream(int gold);
    static void writeSlot(const std::string& name, const std::string& bytes);
    static std::string readSlot(const std::string& name);
    static std::string compressed(kit::ByteArray bytes);

    template <class W>
    static W* top() {
        return Main::menus.empty() ? nullptr : dynamic_cast<W*>(Main::peekLast());
    }
    // Waits for a window of kind W on top of the stack, then for its slide-in.
    template <class W>
    W* awaitWindow() {
        for (int i = 0; i < 20 && !top<W>(); ++i) shell.headless->step();
        shell.headless->step(SLIDE_FRAMES);
        return top<W>();
    }
    void clickAt(kit::DisplayObject& object, double x, double y);
    void clickButton(ui::Window& w, bool yes);
    // The save screen, opened from the pause menu; the load screen, from the title.
    static constexpr int PAUSE_SAVE = 7, TITLE_LOAD = 1;
    ui::SaveGame* openSaveScreen();
    ui::LoadGame* openLoadScreenFromTitle();
    // The row of a listed slot, scrolled into view and built (the lists build only the
    // rows near their view), or none when the slot is not listed.
    ui::SaveSlot* rowOf(ui::SlotFolderList& list, const std::string& slot);
    // The message queued, on top or standing aside as a notice, "" for none; its line
    // breaks as blanks.
    static std::string message();
};

// The visible characters of a text line (blanks are not drawn, so not read back).
std::string glyphsOf(const ui::Text& t);
// Every line of text directly on a sprite, blanks left out.
std::vector<std::string> linesOf(const kit::DisplayObjectContainer& s);

} // namespace saves_test
