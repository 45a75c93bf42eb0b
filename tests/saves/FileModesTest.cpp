// The settings hold the online login's digest, and a save is the player's own: both are
// written as a store of credentials is, the file 0600 and any folder the game makes 0700,
// through the game's own writes (an option changed, a slot saved, the autosave); and a
// file the player narrowed is never widened by a write.
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "SavesFixture.h"
#include "kit/SettingsStore.h"
#include "tessary/SaveGame.h"
#include "tessary/SaveSlot.h"

namespace saves_test {
namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777u;
}

TEST_F(SavesTest, SettingsAndSavesAreWrittenForThePlayerAlone) {
    const fs::path settings = Main::getSettings()->path();
    fs::remove_all(Main::SAVES_DIR);  // the game makes both folders
    fs::remove_all(settings.parent_path());

    ASSERT_TRUE(Main::setSFXVol(0.4));
    EXPECT_EQ(modeOf(settings), 0600u);
    EXPECT_EQ(modeOf(settings.parent_path()), 0700u) << "the folder made for the settings";
    EXPECT_TRUE(Main::autosave());
    EXPECT_EQ(modeOf(Main::SAVES_DIR), 0700u) << "the saves folder";
    EXPECT_EQ(modeOf(fs::path(Main::SAVES_DIR) / "autosave"), 0600u);

    auto* screen = openSaveScreen();
    ASSERT_NE(screen, nullptr);
    clickAt(*dynamic_cast<ui::SaveSlot*>(screen->content().getChildAt(0)), 150, 20);
    EXPECT_EQ(message(), "Game Successfully Saved!");
    EXPECT_EQ(modeOf(fs::path(Main::SAVES_DIR) / "save001"), 0600u);
}

// A file the player made read-only for everyone comes back read-only for its owner alone,
// never writable and never readable by others again; one made 0644 by an earlier game
// comes back 0600. A folder the player made keeps its mode.
TEST_F(SavesTest, AWriteNeverWidensAModeThePlayerSet) {
    const fs::path settings = Main::getSettings()->path();
    ASSERT_TRUE(Main::setSFXVol(0.4));
    fs::create_directories(Main::SAVES_DIR);
    fs::permissions(Main::SAVES_DIR, fs::perms(0755));
    struct Case {
        fs::path file;
        unsigned before, after;
        std::function<bool()> write;
    };
    const Case cases[] = {
        {settings, 0444, 0400, [] { return Main::setSFXVol(0.8); }},
        {settings, 0644, 0600, [] { return Main::setBGMVol(0.2); }},
        {fs::path(Main::SAVES_DIR) / "autosave", 0444, 0400, [] { return Main::autosave(); }},
        {fs::path(Main::SAVES_DIR) / "autosave", 0640, 0600, [] { return Main::autosave(); }},
    };
    for (const auto& c : cases) {
        if (!fs::exists(c.file)) {
            ASSERT_TRUE(c.write());
        }
        fs::permissions(c.file, fs::perms(c.before));
        EXPECT_TRUE(c.write()) << c.file << " " << std::oct << c.before;
        EXPECT_EQ(modeOf(c.file), c.after) << c.file << " " << std::oct << c.before;
    }
    EXPECT_EQ(modeOf(Main::SAVES_DIR), 0755u) << "the player's own folder is left as it is";
    EXPECT_DOUBLE_EQ(kit::SettingsStore(settings.string()).get("bgm_vol").toNumber(), 0.2);
}

} // namespace
} // namespace saves_test
