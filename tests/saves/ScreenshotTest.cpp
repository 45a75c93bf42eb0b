// Renders the options window and the save screen with previews (a readable slot and a
// damaged one) at the default window size, saves them as PNG files for a look, and
// checks that their texts reached the screen.
#include <filesystem>

#include "SavesFixture.h"
#include "ShotFolder.h"
#include "ui/OptionsMenu.h"
#include "ui/SaveGame.h"
#include "ui/SaveSlot.h"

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

} // namespace
} // namespace saves_test
