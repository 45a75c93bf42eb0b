// The scene stage's steps: clicks, keys and typing on the stage, and the player's way
// through dialogue boxes and choice windows.
#include "SceneStage.h"

#include <filesystem>

#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"

namespace cutscenes_test {

// The title is reached first and its windows closed after, so a test starts with Main::menus
// empty. The six frames let the closing settle before the first step of a test.
SceneStage::SceneStage() {
    shell.toTitle();
    Main::closeAll();
    step(6);
}

void SceneStage::clickOn(kit::DisplayObject& object, double dx, double dy) {
    // The offset is in the object's own coordinates and is turned into stage coordinates at the
    // moment of the click, so an object that is still sliding is hit where it stands now.
    auto at = object.localToGlobal({dx, dy});
    stage().click(at.x, at.y);
    step();
}

void SceneStage::key(int code) {
    stage().keyDown(code);
    step();
    stage().keyUp(code);
    step(2);
}

void SceneStage::type(const std::string& text) {
    // All characters are sent within one frame; the game gets its frame only after the last.
    for (char c : text) stage().typeKey(keyCodeOf(c), c);
    step();
}

int SceneStage::keyCodeOf(char c) {
    // Small letters use the code of their capital: 'k' is 107, and 107 - 97 + 65 gives 75, the
    // code of 'K'.
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    return 0;
}

void SceneStage::chooseOnTitle(int index) {
    if (shell.clickTitleChoice(index)) step();  // the click's frame
    step(6);
}

std::shared_ptr<ui::DialogBox> SceneStage::topBox() {
    return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<ui::DialogBox>(Main::menus.back());
}

void SceneStage::press() {
    stage().mouseDown(320, 300);
    step();
    stage().mouseUp(320, 300);
    step();
}

bool SceneStage::waitForBox(int frames) {
    for (int i = 0; i < frames; ++i) {
        // A box can be the top of the menus before it is on the stage, so both are asked for.
        if (auto box = topBox(); box && box->stage()) {
            step(SLIDE_FRAMES);
            // If another window took the box's place during the slide, the answer is false at once
            // and the frames left are not used.
            return topBox() == box;
        }
        step();
    }
    return false;
}

bool SceneStage::pick(int index, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (auto choice = top<ui::ChoiceDialog>(); choice && choice->stage()) {
            step(SLIDE_FRAMES);
            // Every negative index closes the window, not just CLOSE.
            if (index < 0) key(ESCAPE);
            else clickOn(choice->entryText(index), 5, 5);
            step(SLIDE_FRAMES);
            return true;
        }
        step();
    }
    return false;
}

std::string SceneStage::shot(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / "quorveld-scene-shots";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

std::string SceneStage::plateName(ui::DialogBox& box) {
    double plateY = box.winHeight() - 66 - 16;
    for (int i = 0; i < box.numChildren(); ++i) {
        auto* t = dynamic_cast<ui::Text*>(box.getChildAt(i));
        // The plate is known only by its exact height in the box; a change to the box's layout has
        // to be followed in plateY.
        if (!t || t->y != plateY) continue;
        std::string s;
        // The glyph list holds three entries for each character, so 12 entries make a name of
        // four.
        int glyphs = static_cast<int>(t->glyphs().size() / 3);
        for (int k = 0; k < glyphs; ++k) s += static_cast<char>(t->charAt(k));
        return s;
    }
    return "";
}

std::vector<std::string> SceneStage::speakers(const std::vector<Page>& pages) {
    std::vector<std::string> out;
    for (const auto& p : pages)
        if (out.empty() || out.back() != p.speaker) out.push_back(p.speaker);
    return out;
}

std::vector<SceneStage::Page> SceneStage::playThrough(int maxPages) {
    std::vector<Page> seen;
    // The page limit is checked before waiting, so playThrough(1) returns with the next box
    // neither awaited nor touched.
    while (static_cast<int>(seen.size()) < maxPages && waitForBox()) {
        // A weak pointer does not keep a dismissed box alive; once it is gone, lock() gives null
        // and samePage() is false.
        std::weak_ptr<ui::DialogBox> box = topBox();
        seen.push_back({plateName(*box.lock()), box.lock()->getText()});
        // The first press shows the rest of the page, the second dismisses it.
        auto samePage = [&] {
            auto b = box.lock();
            return b && b == topBox() && b->getText() == seen.back().text;
        };
        // Four presses at most, so a box that does not react cannot hang the loop; its page is
        // then recorded again, up to maxPages.
        for (int tries = 0; tries < 4 && samePage(); ++tries) press();
    }
    return seen;
}

} // namespace cutscenes_test
