// The menus tests' world on a ui stage: followers of the player, taps on texts and
// objects, the texts a window shows, and shots of it.
#include "MenuFixture.h"

#include <filesystem>

#include "kit/HeadlessStage.h"
#include "shell/Main.h"
#include "ui/Text.h"
#include "ui/Window.h"

using ui_test::UiStage;

namespace menus_test {

// The core world comes up before the stage and goes down after it, so the stage and the windows on
// it live wholly inside that world's lifetime.
void MenuTest::SetUp() {
    CoreTest::SetUp();
    ui = std::make_unique<UiStage>();
}

void MenuTest::TearDown() {
    ui.reset();
    CoreTest::TearDown();
}

// The kind is the second in FollowerType::list; at() throws if the list is shorter. A negative hp
// leaves the points the constructor gave, while 0 is really set and makes a fallen follower.
std::shared_ptr<Follower> MenuTest::mine(const std::string& name, double hp) {
    auto f = std::make_shared<Follower>(Main::player, FollowerType::list.at(1), 3);
    f->name = name;
    if (hp >= 0) f->set_hp(hp);
    return f;
}

Followers MenuTest::several(const std::string& prefix, int n) {
    Followers out;
    for (int i = 0; i < n; ++i) out.push_back(mine(prefix + std::to_string(i)));
    return out;
}

void MenuTest::tapText(const ui::Text& t, int n) {
    const auto& g = t.glyphs();
    // Glyphs lie flat as x, y and character code, so the n-th starts at 3 * n: glyph 2 needs nine
    // numbers and has its x at index 6. With too few glyphs x falls back to 0 instead of reading
    // past the end. The y is the first glyph's, which suits a single line.
    double gx = g.size() >= 3 * static_cast<size_t>(n + 1) ? g[3 * n] : 0, gy = g.size() >= 2 ? g[1] : 0;
    auto p = t.localToGlobal({gx + ui::Text::FONT_HT / 2.0, gy + ui::Text::FONT_HT / 2.0});
    // tap takes logical pixels, half the size of the global ones, hence the division by two.
    ui->tap(p.x / 2, p.y / 2);
    ui->step();
}

void MenuTest::tapAt(const kit::DisplayObject& o, double x, double y) {
    auto p = o.localToGlobal({x, y});
    ui->tap(p.x / 2, p.y / 2);
    ui->step();
}

std::vector<std::string> MenuTest::textsIn(const kit::DisplayObjectContainer& c) {
    std::vector<std::string> out;
    for (int i = 0; i < c.numChildren(); ++i) {
        auto* child = c.getChildAt(i);
        if (auto* t = dynamic_cast<const ui::Text*>(child)) {
            std::string s;
            // Codes count from character 33, so code 0 is '!'. Blanks have no glyph, which is why
            // expected texts are written like "ManageSpells(1)".
            for (size_t k = 2; k < t->glyphs().size(); k += 3) s += static_cast<char>(static_cast<int>(t->glyphs()[k]) + 33);
            out.push_back(s);
        }
        // Not an else: a text that is itself a container has its children searched too.
        if (auto* inner = dynamic_cast<const kit::DisplayObjectContainer*>(child)) {
            auto more = textsIn(*inner);
            out.insert(out.end(), more.begin(), more.end());
        }
    }
    return out;
}

bool MenuTest::shows(const kit::DisplayObjectContainer& c, const std::string& noBlanks) {
    for (const auto& s : textsIn(c))
        if (s == noBlanks) return true;
    return false;
}

void MenuTest::closeByButton(ui::Window& w) {
    auto p = w.getCloseButton()->localToGlobal({16, 16});
    ui->tap(p.x / 2, p.y / 2);
    ui->step(SETTLE * 2);
}

void MenuTest::shot(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / "quorveld-menu-shots";
    std::filesystem::create_directories(dir);
    ui->step();
    ui->headless->savePng((dir / (name + ".png")).string());
}

}  // namespace menus_test
