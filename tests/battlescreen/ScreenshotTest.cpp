// Pictures of a battle at its start, in the middle of an attack and at its end, written
// under the build folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "BattleScreenFixture.h"
#include "SkillIcon.h"
#include "ui/BounceWriter.h"

namespace battlescreen_test {
namespace {

// The run folder, taken before any test changes the working folder.
const std::filesystem::path RUN_DIR = std::filesystem::current_path();

struct ScreenshotTest : BattleScreenTest {
    std::string shot(const std::string& name) {
        auto dir = RUN_DIR / "battlescreen-shots";
        std::filesystem::create_directories(dir);
        auto path = (dir / (name + ".png")).string();
        shell.headless->savePng(path);
        return path;
    }
    bool attackShown() {
        for (int i = 0; i < screen().numChildren(); ++i)
            if (dynamic_cast<_FollowerRenderer::SkillIcon*>(screen().getChildAt(i))) return true;
        return false;
    }
};

TEST_F(ScreenshotTest, ABattleAtItsStartMidAttackAndAtItsEnd) {
    start({mine(KIND, 5), mine(2, 5), mine(4, 5)}, {theirs(WEAK, 2), theirs(8, 2), theirs(6, 2)}, BattleRenderer::BOG);
    shell.headless->step(12);
    EXPECT_TRUE(std::filesystem::exists(shot("battle-start")));
    int frames = 0;
    while (!attackShown() && frames++ < 400) shell.headless->step();
    ASSERT_TRUE(attackShown()) << "a skill use shows its icon over the user";
    shell.headless->step(4);
    shot("battle-attack");
    while (!screen().writer && frames++ < 20000) shell.headless->step();
    ASSERT_NE(screen().writer, nullptr);
    shell.headless->step(12);
    shot("battle-end");
    EXPECT_TRUE(screen().writer->caption() == "Victory!" || screen().writer->caption() == "Defeat.");
}

} // namespace
} // namespace battlescreen_test
