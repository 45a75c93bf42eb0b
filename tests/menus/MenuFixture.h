#pragma once
// The menus' tests: the small core world of the model tests on a headless ui stage, a
// few owned followers, and helpers that wait for windows to slide in and save shots.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "kit/HeadlessStage.h"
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
