// The shop tests' game and the player's mouse on its windows: clicks, drags, buttons
// found by their labels and the texts a window shows.
#include "ShopFixture.h"

#include <algorithm>

#include "ShotFolder.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace shops_test {

// The windows are closed after the new game has started, so that top() in a test sees what the
// test itself opened.
void ShopTest::SetUp() {
    shell.toTitle();
    Main::SHOW_HELP = 999;
    Main::newGame("Tester", 0, 1, 3);
    Main::closeAll();
    shell.headless->step(SETTLE);
}

void ShopTest::click(kit::DisplayObject& o, double x, double y) {
    shell.clickAt(o, x, y);
    settle();
}

// Stage pixels are two to a logical one, so dy is doubled. A dy of 40 moves the pointer to 20, 40,
// 60 and 80 stage pixels, with a frame after each move.
void ShopTest::dragFrom(kit::DisplayObject& o, double dy) {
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

// Looks at direct children only and returns the first match, or null. Child 0 of every button here
// must be a Text, as the reference cast throws otherwise.
ui::Button* ShopTest::button(const kit::DisplayObjectContainer& w, const std::string& label) {
    for (int i = 0; i < w.numChildren(); ++i)
        if (auto* b = dynamic_cast<ui::Button*>(w.getChildAt(i)))
            if (glyphs(dynamic_cast<ui::Text&>(*b->getChildAt(0))) == noSpaces(label)) return b;
    return nullptr;
}

// A failed assertion leaves this helper but not the calling test, which carries on with the
// failure recorded.
void ShopTest::press(const kit::DisplayObjectContainer& w, const std::string& label) {
    auto* b = button(w, label);
    ASSERT_NE(b, nullptr) << "no button " << label;
    click(*b, 10, 8);
}

std::string ShopTest::glyphs(const ui::Text& t) {
    std::string out;
    // The glyph list holds three entries for each character, hence the division.
    for (size_t i = 0; i < t.glyphs().size() / 3; ++i) out += static_cast<char>(t.charAt(static_cast<int>(i)));
    return out;
}

std::string ShopTest::noSpaces(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

// A Text is listed before the texts beneath it, so the order is parent first.
std::vector<std::string> ShopTest::texts(const kit::DisplayObjectContainer& c) {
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

// Matches a whole text, not a part: "0" is not found in "10".
bool ShopTest::shows(const kit::DisplayObjectContainer& c, const std::string& text) {
    auto all = texts(c);
    return std::find(all.begin(), all.end(), noSpaces(text)) != all.end();
}

// The follower is not added to the team. An unknown kind throws from at().
std::shared_ptr<Follower> ShopTest::recruit(int kind, int level) {
    auto f = std::make_shared<Follower>(Main::player, FollowerType::list.at(kind), level);
    return f;
}

void ShopTest::shot(const std::string& name) {
    // A frame is run first so that the picture shows the current state.
    shell.headless->step();
    shell.headless->render();
    shell.headless->savePng((test_shots::shotFolder("shops") / (name + ".png")).string());
}

}  // namespace shops_test
