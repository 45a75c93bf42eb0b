#pragma once
// The menus' tests: the small core world of the model tests on a headless ui stage, a
// few owned followers, and helpers that wait for windows to slide in and save shots.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "kit/HeadlessStage.h"
#include "ui/Text.h"
#include "ui/UiStage.h"
#include "ui/Window.h"

namespace menus_test {

using Followers = std::vector<std::shared_ptr<Follower>>;

// Frames enough for any window to finish its slide.
constexpr int SETTLE = 8;

class MenuTest : public core_test::CoreTest {
protected:
    std::unique_ptr<UiStage> ui;

    void SetUp() override {
        CoreTest::SetUp();
        ui = std::make_unique<UiStage>();
    }
    void TearDown() override {
        ui.reset();
        CoreTest::TearDown();
    }

    // A follower of the player, named after its place in the test; hp < 0 keeps it full.
    std::shared_ptr<Follower> mine(const std::string& name, double hp = -1) {
        auto f = std::make_shared<Follower>(Main::player, FollowerType::list.at(1), 3);
        f->name = name;
        if (hp >= 0) f->set_hp(hp);
        return f;
    }
    Followers several(const std::string& prefix, int n) {
        Followers out;
        for (int i = 0; i < n; ++i) out.push_back(mine(prefix + std::to_string(i)));
        return out;
    }
    // Queues the window, shows it and lets it slide in, as a caller and the next frame would.
    template <class T>
    std::shared_ptr<T> openWindow(std::shared_ptr<T> w) {
        Main::openMenuLater(w);
        return showNext<T>();
    }
    // Shows the window that an action queued, after its slide; null when it is no T.
    template <class T>
    std::shared_ptr<T> showNext() {
        auto w = std::dynamic_pointer_cast<T>(ui->showQueued());
        ui->step(SETTLE);
        return w;
    }
    // Taps the middle of the first glyph of a line of text (or of its n-th glyph).
    void tapText(const ui::Text& t, int n = 0) {
        const auto& g = t.glyphs();
        double gx = g.size() >= 3 * static_cast<size_t>(n + 1) ? g[3 * n] : 0, gy = g.size() >= 2 ? g[1] : 0;
        auto p = t.localToGlobal({gx + ui::Text::FONT_HT / 2.0, gy + ui::Text::FONT_HT / 2.0});
        ui->tap(p.x / 2, p.y / 2);
        ui->step();
    }
    // Taps a point of an object, in its own coordinates.
    void tapAt(const kit::DisplayObject& o, double x, double y) {
        auto p = o.localToGlobal({x, y});
        ui->tap(p.x / 2, p.y / 2);
        ui->step();
    }
    // The lines of text inside a container and its children, blanks left out.
    static std::vector<std::string> textsIn(const kit::DisplayObjectContainer& c) {
        std::vector<std::string> out;
        for (int i = 0; i < c.numChildren(); ++i) {
            auto* child = c.getChildAt(i);
            if (auto* t = dynamic_cast<const ui::Text*>(child)) {
                std::string s;
                for (size_t k = 2; k < t->glyphs().size(); k += 3) s += static_cast<char>(static_cast<int>(t->glyphs()[k]) + 33);
                out.push_back(s);
            }
            if (auto* inner = dynamic_cast<const kit::DisplayObjectContainer*>(child)) {
                auto more = textsIn(*inner);
                out.insert(out.end(), more.begin(), more.end());
            }
        }
        return out;
    }
    static bool shows(const kit::DisplayObjectContainer& c, const std::string& noBlanks) {
        for (const auto& s : textsIn(c))
            if (s == noBlanks) return true;
        return false;
    }
    // Clicks the window's close button.
    void closeByButton(ui::Window& w) {
        auto p = w.getCloseButton()->localToGlobal({16, 16});
        ui->tap(p.x / 2, p.y / 2);
        ui->step(SETTLE * 2);
    }
    void shot(const std::string& name) {
        auto dir = std::filesystem::temp_directory_path() / "quorveld-menu-shots";
        std::filesystem::create_directories(dir);
        ui->step();
        ui->headless->savePng((dir / (name + ".png")).string());
    }
};

}  // namespace menus_test
