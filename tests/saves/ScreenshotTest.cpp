// Renders the options window and the save screen with previews (a readable slot and a
// damaged one) at the default window size and saves them as PNG files for a look.
#include <filesystem>

#include "SavesFixture.h"
#include "ui/OptionsMenu.h"
#include "ui/SaveGame.h"

namespace saves_test {
namespace {

std::filesystem::path shotFolder() {
    auto dir = std::filesystem::temp_directory_path() / "quorveld-saves-shots";
    std::filesystem::create_directories(dir);
    return dir;
}

TEST_F(SavesTest, OptionsWindowAndSaveScreenWithPreviews) {
    auto shoot = [&](const std::string& name) { shell.headless->savePng((shotFolder() / (name + ".png")).string()); };
    Main::openMenuLater(std::make_shared<ui::OptionsMenu>(true));
    auto* options = awaitWindow<ui::OptionsMenu>();
    ASSERT_NE(options, nullptr);
    shoot("options");
    Main::closeAll();
    shell.headless->step(12);

    writeSlot("damaged", "\x0b\x0b not a game");
    writeSlot("save001", compressed(gameStream(12345)));
    Main::openMenuLater(std::make_shared<ui::SaveGame>(Main::listSaves()));
    auto* screen = awaitWindow<ui::SaveGame>();
    ASSERT_NE(screen, nullptr);
    shoot("save");
    EXPECT_EQ(screen->content().numChildren(), 4) << "two action rows and two previews";
}

} // namespace
} // namespace saves_test
