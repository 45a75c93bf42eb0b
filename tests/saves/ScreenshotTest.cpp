// Renders the options window and the save screen with previews (a readable slot and a
// damaged one) at the default window size, saves them as PNG files for a look, and
// checks that their texts reached the screen.
#include <filesystem>

#include "SavesFixture.h"
#include "ShotFolder.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "tessary/SaveGame.h"
#include "tessary/SaveSlot.h"
#include "ui/options/OptionsMenu.h"

namespace saves_test {
namespace {

using ui::SaveSlot;

struct SaveShots : SavesTest {
    static constexpr int FADE_FRAMES = 20;  // past the slide, until the window is drawn in full
    void shoot(const std::string& name) {
        shell.headless->savePng((test_shots::shotFolder("saves") / (name + ".png")).string());
    }
    // The bright pixels of a band w x h logical pixels from the object's own point (x, y).
    int brightIn(const kit::DisplayObject& o, double x, double y, int w, int h) {
        auto p = o.localToGlobal({x, y});
        return test_shots::brightPixels(shell.headless->render(), int(p.x / 2), int(p.y / 2), w, h);
    }
};

TEST_F(SaveShots, OptionsWindowAndSaveScreenWithPreviews) {
    Main::openMenuLater(std::make_shared<ui::OptionsMenu>(true));
    auto* options = awaitWindow<ui::OptionsMenu>();
    ASSERT_NE(options, nullptr);
    shell.headless->step(FADE_FRAMES);
    shoot("options");
    EXPECT_GT(brightIn(*options, 0, 0, ui::OptionsMenu::WIDTH, 60), 150) << "its labels";
    Main::closeAll();
    shell.headless->step(12);

    writeSlot("damaged", "\x0b\x0b not a game");
    writeSlot("save001", compressed(gameStream(12345)));
    Main::openMenuLater(std::make_shared<ui::SaveGame>(Main::listSaves()));
    auto* screen = awaitWindow<ui::SaveGame>();
    ASSERT_NE(screen, nullptr);
    shell.headless->step(FADE_FRAMES);
    shoot("save");
    ASSERT_EQ(screen->content().numChildren(), 4) << "two action rows and two previews";
    auto* first = dynamic_cast<SaveSlot*>(screen->content().getChildAt(2));
    ASSERT_NE(first, nullptr);
    EXPECT_GT(brightIn(*first, 8, 8, 200, 12), 30) << "the first preview's top line";
}

// A party of four previewed side by side: each figure's level label stands apart from its
// neighbours' (the glyphs of a label lie close together, the labels far apart).
TEST_F(SaveShots, APartysLevelLabelsStandApart) {
    for (int kind : {2, 3, 4})
        Main::player_team.push_back(std::make_shared<Follower>(Main::player, FollowerType::list.at(kind), 6));
    writeSlot("save001", compressed(gameStream(50)));
    Main::openMenuLater(std::make_shared<ui::SaveGame>(Main::listSaves()));
    auto* screen = awaitWindow<ui::SaveGame>();
    ASSERT_NE(screen, nullptr);
    shell.headless->step(FADE_FRAMES);
    shoot("save-party");
    auto* row = dynamic_cast<SaveSlot*>(screen->content().getChildAt(2));
    ASSERT_NE(row, nullptr);
    // The labels' rows, under the four figures (at x 103, 135, 167 and 199 of the row).
    constexpr int FIGURES = 4, STEP = 32, LABELS_TOP = 24 + 25, LABELS_FOOT = 24 + 35, APART = 6;
    const auto& fb = shell.headless->render();
    auto from = row->localToGlobal({103, LABELS_TOP}), to = row->localToGlobal({103 + FIGURES * STEP, LABELS_FOOT});
    std::vector<int> inked;  // logical columns holding a white glyph pixel
    for (int x = int(from.x); x < int(to.x); ++x)
        for (int y = int(from.y); y < int(to.y); ++y)
            if ((fb.getPixel32(x, y) & 0xFFFFFF) == 0xFFFFFF) {
                if (inked.empty() || inked.back() != x / 2) inked.push_back(x / 2);
                break;
            }
    int gaps = 0;
    for (size_t i = 1; i < inked.size(); ++i) gaps += inked[i] - inked[i - 1] > APART;
    EXPECT_EQ(gaps, FIGURES - 1) << "four labels, each apart from the next";
}

} // namespace
} // namespace saves_test
