#pragma once
// The shop and inventory windows on a headless game with the real catalogues and a new
// player: windows are queued as the game queues them and shown by its frames, and input
// goes through the stage as the player's mouse would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ShotFolder.h"
#include "kit/HeadlessStage.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "shell/ShellStage.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/Window.h"

namespace shops_test {

constexpr int SETTLE = 10;  // frames for a queued window to appear and slide into place

// Ids in the shipped item table.
inline constexpr int APPLE = 0, GRAPE = 1, MEAT = 5, ROPE = 6, SALVE = 7, MANA_CHARGE = 8, SOULSTONE = 11, LETTER = 19;
// Kinds in the shipped follower table: the Acolyte (Divine; wields no weapon), the Archer
// (melee and ranged weapons) and the Raider (Martial; melee only).
inline constexpr int ACOLYTE = 1, ARCHER = 2, RAIDER = 3;

class ShopTest : public ::testing::Test {
protected:
    ShellStage shell;

    void SetUp() override {
        shell.toTitle();
        Main::SHOW_HELP = 999;
        Main::newGame("Tester", 0, 1, 3);
        Main::closeAll();
        shell.headless->step(SETTLE);
    }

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
    void click(kit::DisplayObject& o, double x = 8, double y = 6) {
        shell.clickAt(o, x, y);
        settle();
    }
    // A press on the object, a drag of dy logical pixels, and the release there.
    void dragFrom(kit::DisplayObject& o, double dy) {
        auto p = o.localToGlobal({8, 6});
        shell.headless->mouseMove(p.x, p.y);
        shell.headless->mouseDown(p.x, p.y);
        shell.headless->step();
        for (int k = 1; k <= 4; ++k) {
            shell.headless->mouseMove(p.x, p.y + dy * 2 * k / 4);
            shell.headless->step();
        }
        shell.headless->mouseUp(p.x, p.y + dy * 2);
        settle();
    }
    // The button of a window with that label.
    static ui::Button* button(const kit::DisplayObjectContainer& w, const std::string& label) {
        for (int i = 0; i < w.numChildren(); ++i)
            if (auto* b = dynamic_cast<ui::Button*>(w.getChildAt(i)))
                if (glyphs(dynamic_cast<ui::Text&>(*b->getChildAt(0))) == noSpaces(label)) return b;
        return nullptr;
    }
    void press(const kit::DisplayObjectContainer& w, const std::string& label) {
        auto* b = button(w, label);
        ASSERT_NE(b, nullptr) << "no button " << label;
        click(*b, 10, 8);
    }
    // A text as the font draws it (blanks are not glyphs).
    static std::string glyphs(const ui::Text& t) {
        std::string out;
        for (size_t i = 0; i < t.glyphs().size() / 3; ++i) out += static_cast<char>(t.charAt(static_cast<int>(i)));
        return out;
    }
    static std::string noSpaces(std::string s) {
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s;
    }
    // Every text under a container, depth first.
    static std::vector<std::string> texts(const kit::DisplayObjectContainer& c) {
        std::vector<std::string> out;
        for (int i = 0; i < c.numChildren(); ++i) {
            auto* child = c.getChildAt(i);
            if (auto* t = dynamic_cast<ui::Text*>(child)) out.push_back(glyphs(*t));
            if (auto* sub = dynamic_cast<kit::DisplayObjectContainer*>(child)) {
                auto more = texts(*sub);
                out.insert(out.end(), more.begin(), more.end());
            }
        }
        return out;
    }
    static bool shows(const kit::DisplayObjectContainer& c, const std::string& text) {
        auto all = texts(c);
        return std::find(all.begin(), all.end(), noSpaces(text)) != all.end();
    }
    std::shared_ptr<Follower> recruit(int kind, int level = 3) {
        auto f = std::make_shared<Follower>(Main::player, FollowerType::list.at(kind), level);
        return f;
    }
    void shot(const std::string& name) {
        shell.headless->step();
        shell.headless->render();
        shell.headless->savePng((test_shots::shotFolder("shops") / (name + ".png")).string());
    }
};

}  // namespace shops_test
