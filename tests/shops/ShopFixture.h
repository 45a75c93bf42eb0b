#pragma once
// The shop and inventory windows on a headless game with the real catalogues and a new
// player: windows are queued as the game queues them and shown by its frames, and input
// goes through the stage as the player's mouse would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/HeadlessStage.h"
#include "shell/Main.h"
#include "shell/ShellStage.h"

class Follower;
namespace kit {
class DisplayObjectContainer;
}
namespace ui {
class Button;
class Text;
}  // namespace ui

namespace shops_test {

constexpr int SETTLE = 10;  // frames for a queued window to appear and slide into place

// Ids in the shipped item table.
inline constexpr int APPLE = 0, GRAPE = 1, MEAT = 5, ROPE = 6, SALVE = 7, MANA_CHARGE = 8, SOULSTONE = 11, LETTER = 19;
// Kinds in the shipped follower table: the Acolyte (Divine; wields no weapon), the Archer
// (melee and ranged weapons) and the Raider (Martial; melee only).
inline constexpr int ACOLYTE = 1, ARCHER = 2, RAIDER = 3;

class ShopTest : public ::testing::Test {
protected:
    shell_test::ShellStage shell;

    void SetUp() override;

    template <class W>
    std::shared_ptr<W> open(std::shared_ptr<W> w) {
        Main::openMenuLater(w);
        settle();
        return w;
    }
    void settle() { shell.headless->step(SETTLE); }
    // The window on top of the stack, when it is a W.
    template <class W>
    W* top() const {
        return dynamic_cast<W*>(Main::peekLast());
    }
    // A press and release on an object (its own coordinates), then the frames after it.
    void click(kit::DisplayObject& o, double x = 8, double y = 6);
    // A press on the object, a drag of dy logical pixels, and the release there.
    void dragFrom(kit::DisplayObject& o, double dy);
    // The button of a window with that label.
    static ui::Button* button(const kit::DisplayObjectContainer& w, const std::string& label);
    void press(const kit::DisplayObjectContainer& w, const std::string& label);
    // A text as the font draws it (blanks are not glyphs).
    static std::string glyphs(const ui::Text& t);
    static std::string noSpaces(std::string s);
    // Every text under a container, depth first.
    static std::vector<std::string> texts(const kit::DisplayObjectContainer& c);
    static bool shows(const kit::DisplayObjectContainer& c, const std::string& text);
    std::shared_ptr<Follower> recruit(int kind, int level = 3);
    void shot(const std::string& name);
};

}  // namespace shops_test
