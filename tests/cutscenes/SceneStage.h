#pragma once
// A controller on a headless stage at the title screen with nothing open, and the
// player's way through dialogue boxes: presses and releases of the mouse button on the
// stage across frames, as a player dismisses pages.
#include <memory>
#include <string>
#include <vector>

#include "../shell/ShellStage.h"
#include "shell/Main.h"

namespace ui {
class DialogBox;
}

namespace cutscenes_test {

class SceneStage {
public:
    SceneStage();
    kit::HeadlessStage& stage() { return *shell.headless; }
    void step(int n = 1) { shell.headless->step(n); }

    // The top window when it is a T.
    template <class T>
    static std::shared_ptr<T> top() {
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<T>(Main::menus.back());
    }
    // A click near an object's top-left corner, then a frame.
    void clickOn(kit::DisplayObject& object, double dx = 6, double dy = 6);
    // A key pressed for a frame and released; the game sees the release a frame later.
    void key(int code);
    // Types the text into the field that has the focus.
    void type(const std::string& text);
    // The key a character is typed with: letters and digits have their own codes; the
    // other characters come with a code no key of the game listens to.
    static int keyCodeOf(char c);

    // Clicks a choice of the title screen (0 is New Game); its window opens in the frames after.
    void chooseOnTitle(int index);

    static std::shared_ptr<ui::DialogBox> topBox();

    // One press and release of the mouse button, a frame each, in the middle of the
    // lower half of the screen (logical pixel 160, 150).
    void press();
    // Steps until a dialogue box is the top window and has stood still for a frame;
    // false when none comes within the frames.
    bool waitForBox(int frames = 40);
    static constexpr int SLIDE_FRAMES = 5;

    static constexpr int CLOSE = -1;  // pick(CLOSE) shuts the choice window with Escape
    // Waits for a choice window and picks its entry, or with CLOSE closes it with Escape;
    // false when none comes within the frames.
    bool pick(int index, int frames = 40);
    static constexpr int ESCAPE = 27;

    // Where a screenshot of that name goes: the temporary folder, for a look.
    static std::string shot(const std::string& name);

    // The name on a talk box's plate (blanks are not kept by the font's glyph list).
    static std::string plateName(ui::DialogBox& box);

    // What the player saw of one page: the speaker's plate (empty without one) and the page.
    struct Page {
        std::string speaker;
        std::string text;
    };
    // Who spoke, in turn: each run of pages by one speaker counts once.
    static std::vector<std::string> speakers(const std::vector<Page>& pages);
    // Dismisses every page of every box that opens, recording them, until no box comes.
    std::vector<Page> playThrough(int maxPages = 200);

    shell_test::ShellStage shell;
};

} // namespace cutscenes_test
