#pragma once
// The menus' tests: the small core world of the model tests on a headless ui stage, a
// few owned followers, and helpers that wait for windows to slide in and save shots.
#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "shell/Main.h"
#include "ui/UiStage.h"

namespace kit {
class DisplayObjectContainer;
}
namespace ui {
class Text;
class Window;
}  // namespace ui

namespace menus_test {

using Followers = std::vector<std::shared_ptr<Follower>>;

// Frames enough for any window to finish its slide.
constexpr int SETTLE = 8;

class MenuTest : public core_test::CoreTest {
protected:
    std::unique_ptr<ui_test::UiStage> ui;

    void SetUp() override;
    void TearDown() override;

    // A follower of the player, named after its place in the test; hp < 0 keeps it full.
    std::shared_ptr<Follower> mine(const std::string& name, double hp = -1);
    Followers several(const std::string& prefix, int n);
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
    void tapText(const ui::Text& t, int n = 0);
    // Taps a point of an object, in its own coordinates.
    void tapAt(const kit::DisplayObject& o, double x, double y);
    // The lines of text inside a container and its children, blanks left out.
    static std::vector<std::string> textsIn(const kit::DisplayObjectContainer& c);
    static bool shows(const kit::DisplayObjectContainer& c, const std::string& noBlanks);
    // Clicks the window's close button.
    void closeByButton(ui::Window& w);
    void shot(const std::string& name);
};

}  // namespace menus_test
