#pragma once
// A controller on a headless stage at the title screen with nothing open, and the
// player's way through dialogue boxes: presses and releases of the mouse button on the
// stage across frames, as a player dismisses pages.
#include <filesystem>
#include <string>
#include <vector>

#include "../shell/ShellStage.h"
#include "shell/Main.h"
#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"

class SceneStage {
public:
    SceneStage() {
        shell.toTitle();
        Main::closeAll();
        step(6);
    }
    kit::HeadlessStage& stage() { return *shell.headless; }
    void step(int n = 1) { shell.headless->step(n); }

    // The top window when it is a T.
    template <class T>
    static std::shared_ptr<T> top() {
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<T>(Main::menus.back());
    }
    // A click near an object's top-left corner, then a frame.
    void clickOn(kit::DisplayObject& object, double dx = 6, double dy = 6) {
        auto at = object.localToGlobal({dx, dy});
        stage().click(at.x, at.y);
        step();
    }
    // A key pressed for a frame and released; the game sees the release a frame later.
    void key(int code) {
        stage().keyDown(code);
        step();
        stage().keyUp(code);
        step(2);
    }
    // Types the text into the field that has the focus.
    void type(const std::string& text) {
        for (char c : text) stage().typeKey(keyCodeOf(c), c);
        step();
    }
    // The key a character is typed with: letters and digits have their own codes; the
    // other characters come with a code no key of the game listens to.
    static int keyCodeOf(char c) {
        if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
        return 0;
    }

    // Clicks a choice of the title screen (0 is New Game); its window opens in the frames after.
    void chooseOnTitle(int index) {
        auto* title = Main::instance->getView();
        auto* container = title ? dynamic_cast<kit::DisplayObjectContainer*>(title) : nullptr;
        for (int i = 0; container && i < container->numChildren(); ++i)
            if (auto* choices = dynamic_cast<ui::ChoiceDialog*>(container->getChildAt(i)))
                clickOn(choices->entryText(index), 5, 5);
        step(6);
    }

    static std::shared_ptr<ui::DialogBox> topBox() {
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<ui::DialogBox>(Main::menus.back());
    }

    // One press and release of the mouse button, a frame each, in the middle of the
    // lower half of the screen (logical pixel 160, 150).
    void press() {
        stage().mouseDown(320, 300);
        step();
        stage().mouseUp(320, 300);
        step();
    }
    // Steps until a dialogue box is the top window and has stood still for a frame;
    // false when none comes within the frames.
    bool waitForBox(int frames = 40) {
        for (int i = 0; i < frames; ++i) {
            if (auto box = topBox(); box && box->stage()) {
                step(SLIDE_FRAMES);
                return topBox() == box;
            }
            step();
        }
        return false;
    }
    static constexpr int SLIDE_FRAMES = 5;

    static constexpr int CLOSE = -1;  // pick(CLOSE) shuts the choice window with Escape
    // Waits for a choice window and picks its entry, or with CLOSE closes it with Escape;
    // false when none comes within the frames.
    bool pick(int index, int frames = 40) {
        for (int i = 0; i < frames; ++i) {
            if (auto choice = top<ui::ChoiceDialog>(); choice && choice->stage()) {
                step(SLIDE_FRAMES);
                if (index < 0) key(ESCAPE);
                else clickOn(choice->entryText(index), 5, 5);
                step(SLIDE_FRAMES);
                return true;
            }
            step();
        }
        return false;
    }
    static constexpr int ESCAPE = 27;

    // Where a screenshot of that name goes: the temporary folder, for a look.
    static std::string shot(const std::string& name) {
        auto dir = std::filesystem::temp_directory_path() / "quorveld-scene-shots";
        std::filesystem::create_directories(dir);
        return (dir / (name + ".png")).string();
    }

    // The name on a talk box's plate (blanks are not kept by the font's glyph list).
    static std::string plateName(ui::DialogBox& box) {
        double plateY = box.winHeight() - 66 - 16;
        for (int i = 0; i < box.numChildren(); ++i) {
            auto* t = dynamic_cast<ui::Text*>(box.getChildAt(i));
            if (!t || t->y != plateY) continue;
            std::string s;
            int glyphs = static_cast<int>(t->glyphs().size() / 3);
            for (int k = 0; k < glyphs; ++k) s += static_cast<char>(t->charAt(k));
            return s;
        }
        return "";
    }

    // What the player saw of one page: the speaker's plate (empty without one) and the page.
    struct Page {
        std::string speaker;
        std::string text;
    };
    // Who spoke, in turn: each run of pages by one speaker counts once.
    static std::vector<std::string> speakers(const std::vector<Page>& pages) {
        std::vector<std::string> out;
        for (const auto& p : pages)
            if (out.empty() || out.back() != p.speaker) out.push_back(p.speaker);
        return out;
    }
    // Dismisses every page of every box that opens, recording them, until no box comes.
    std::vector<Page> playThrough(int maxPages = 200) {
        std::vector<Page> seen;
        while (static_cast<int>(seen.size()) < maxPages && waitForBox()) {
            std::weak_ptr<ui::DialogBox> box = topBox();
            seen.push_back({plateName(*box.lock()), box.lock()->getText()});
            // The first press shows the rest of the page, the second dismisses it.
            auto samePage = [&] {
                auto b = box.lock();
                return b && b == topBox() && b->getText() == seen.back().text;
            };
            for (int tries = 0; tries < 4 && samePage(); ++tries) press();
        }
        return seen;
    }

    ShellStage shell;
};
