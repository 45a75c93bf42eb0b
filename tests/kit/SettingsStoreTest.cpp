#include "kit/SettingsStore.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "SyncLog.h"
#include "TempFolder.h"
#include "kit/Files.h"
#include "kit/System.h"

using kit::SettingsStore;
using kit::SettingValue;
using kit_test::TempFolder;

TEST(SettingsStore, EveryChangeIsOnDiskAndReadsBackWithItsKind) {
    TempFolder dir;
    std::string file = dir / "settings";
    {
        SettingsStore s(file);
        EXPECT_TRUE(s.set("serialize", true));
        s.set("fullscreen", false);
        s.set("bgm_vol", 0.6);
        s.set("battle_speed", 32);
        s.set("tessary_user", "Ann\tO'Neil\\\nx");
        s.set("help", SettingValue());
        s.set("gone", 1);
        s.remove("gone");
    }
    SettingsStore again(file);
    EXPECT_EQ(again.data().size(), 6u);
    EXPECT_EQ(again.get("serialize"), SettingValue(true));
    EXPECT_EQ(again.get("fullscreen"), SettingValue(false));
    EXPECT_EQ(again.get("bgm_vol").toNumber(), 0.6);
    EXPECT_EQ(again.get("battle_speed").toInt(), 32);
    EXPECT_EQ(again.get("tessary_user").text(), "Ann\tO'Neil\\\nx");
    EXPECT_TRUE(again.has("help"));
    EXPECT_TRUE(again.get("help").isEmpty());
    EXPECT_FALSE(again.has("gone"));
}

// A change survives a power cut: the settings are on the disk whole before they take the
// file's name, and the name once the folder is flushed.
TEST(SettingsStore, EveryChangeIsFlushedBeforeItReplacesTheFile) {
    TempFolder dir;
    std::string file = dir / "config/settings";
    SettingsStore s(file);
    for (double volume : {0.6, 0.2}) {
        kit_test::SyncLog log(file);
        ASSERT_TRUE(s.set("bgm_vol", volume));
        EXPECT_TRUE(log.wroteWhole()) << volume;
    }
}

TEST(SettingsStore, AFlagCountsOnlyWhenItsValueEqualsOne) {
    struct Case {
        SettingValue value;
        bool set;
    } cases[] = {
        {true, true},   {false, false}, {1, true},       {1.0, true},    {2, false},
        {0.5, false},   {"1", true},    {"true", false}, {"", false},    {SettingValue(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.isTrue(), c.set);
    EXPECT_EQ(SettingValue().toInt(), 0);
    EXPECT_TRUE(std::isnan(SettingValue("abc").toNumber()));
}

// One damaged line costs that line only: every other key is kept, the file as it was is
// set aside whole, and the readable keys are on disk at once, so no later change can
// take them with it.
TEST(SettingsStore, ADamagedFileKeepsEveryReadableKeyAndIsSetAside) {
    const std::string good = "bgm_vol\tn\t0.6\nbattle_speed\tn\t32\ntessary_user\ts\tAnn\n";
    struct Case {
        const char* what;
        std::string text;
        size_t kept;
    } cases[] = {
        {"a line of another kind", "kit-settings 1\nhelp\tq\t7\n" + good, 3},
        {"a number that is none", "kit-settings 1\n" + good + "help\tn\t7x\n", 3},
        {"a bad escape", "kit-settings 1\nhelp\\q\tn\t7\n" + good, 3},
        {"binary bytes", "kit-settings 1\n" + good + std::string("\xff\xfe\x00\x01\x02\n", 6) + "help\tn\t7\n", 4},
        {"a cut-off last line", "kit-settings 1\n" + good + "help\tn\t7", 3},
        {"no first line", good + "help\tn\t7\n", 4},
        {"binary bytes for the first line", std::string("\x00\x9c\x7f\n", 4) + good, 3},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        std::string file = dir / "settings";
        kit::Files::writeText(file, c.text);
        SettingsStore s(file);
        EXPECT_EQ(s.data().size(), c.kept) << c.what;
        EXPECT_EQ(s.get("bgm_vol").toNumber(), 0.6) << c.what;
        EXPECT_EQ(s.get("battle_speed").toInt(), 32) << c.what;
        EXPECT_EQ(s.get("tessary_user").text(), "Ann") << c.what;
        EXPECT_FALSE(s.damage().empty()) << c.what;
        EXPECT_EQ(s.asidePath(), file + ".damaged") << c.what;
        EXPECT_EQ(kit::Files::readText(file + ".damaged"), c.text) << c.what;
        EXPECT_EQ(SettingsStore(file).data(), s.data()) << c.what << ": the readable keys are on disk";
        s.set("sfx_vol", 0.2);
        SettingsStore after(file);
        EXPECT_TRUE(after.damage().empty()) << c.what;
        EXPECT_EQ(after.data().size(), c.kept + 1) << c.what;
        EXPECT_EQ(after.get("battle_speed").toInt(), 32) << c.what;
    }
}

// A file that cannot be read at all (or is no store of this version) is read as none and
// moved aside as it is; nothing is read from a FIFO or a device, and nothing waits.
TEST(SettingsStore, AFileThatCannotBeReadIsMovedAsideWhole) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a FIFO", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        {"a device", [](const std::string& f) { ASSERT_EQ(::symlink("/dev/zero", f.c_str()), 0); }},
        {"a folder", [](const std::string& f) { ASSERT_EQ(::mkdir(f.c_str(), 0755), 0); }},
        {"an oversized file", [](const std::string& f) {
             kit::Files::writeText(f, "kit-settings 1\n");
             std::filesystem::resize_file(f, SettingsStore::MAX_FILE_BYTES + 1);
         }},
        {"another version", [](const std::string& f) { kit::Files::writeText(f, "kit-settings 2\nhelp\tn\t7\n"); }},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        std::string file = dir / "settings";
        c.make(file);
        const uint64_t before = kit::Files::bytesRead();
        SettingsStore s(file);
        EXPECT_LE(kit::Files::bytesRead() - before, 64u) << c.what;
        EXPECT_TRUE(s.data().empty()) << c.what;
        EXPECT_FALSE(s.damage().empty()) << c.what;
        struct stat st;
        EXPECT_EQ(::lstat((file + ".damaged").c_str(), &st), 0) << c.what << ": moved aside";
        EXPECT_TRUE(s.set("help", 999)) << c.what;
        EXPECT_EQ(SettingsStore(file).get("help").toInt(), 999) << c.what;
    }
}

TEST(SettingsStore, AnEmptyOrMissingFileIsNoDamage) {
    TempFolder dir;
    std::string file = dir / "settings";
    EXPECT_TRUE(SettingsStore(file).damage().empty());
    kit::Files::writeText(file, "");
    SettingsStore s(file);
    EXPECT_TRUE(s.damage().empty());
    EXPECT_FALSE(kit::Files::exists(file + ".damaged"));
}

// A change that does not reach the disk is undone: the store never holds what a restart
// would lose, nor loses what the file still holds.
TEST(SettingsStore, AChangeThatCannotBeWrittenIsUndone) {
    struct Case {
        const char* what;
        std::function<void(const std::string& folder)> breakWrites;
    } cases[] = {
        {"a full disk", [](const std::string&) { kit::Files::failNextWriteAfter(0); }},
        {"a folder that is no longer one",
         [](const std::string& folder) {
             ASSERT_EQ(::rename(folder.c_str(), (folder + ".moved").c_str()), 0);
             kit::Files::writeText(folder, "a file now");
         }},
    };
    for (const auto& c : cases) {
        for (int change = 0; change < 3; ++change) {
            TempFolder dir;
            const std::string folder = dir / "config";
            SettingsStore s(folder + "/settings");
            ASSERT_TRUE(s.set("help", 7));
            c.breakWrites(folder);
            const bool written = change == 0 ? s.set("help", 9) : change == 1 ? s.set("bgm_vol", 0.2) : s.remove("help");
            EXPECT_FALSE(written) << c.what << ", change " << change;
            EXPECT_EQ(s.get("help").toInt(), 7) << c.what << ", change " << change;
            EXPECT_FALSE(s.has("bgm_vol")) << c.what << ", change " << change;
            EXPECT_EQ(s.data().size(), 1u) << c.what << ", change " << change;
        }
    }
}

TEST(SettingsStore, LivesUnderTheApplicationsConfigurationFolder) {
    TempFolder dir;
    ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    kit::System::setPackage({"Brenvarra", "Quorveld", "id", "1"});
    auto store = SettingsStore::getLocal("settings-test");
    EXPECT_EQ(store, SettingsStore::getLocal("settings-test"));  // one per name
    EXPECT_EQ(store->path(), dir.path() + "/Brenvarra/Quorveld/settings-test");
    store->set("fullscreen", true);  // creates the folders on the way
    EXPECT_TRUE(kit::Files::exists(store->path()));
    // It may hold a login: the folders made for it and the file are the user's alone.
    auto modeOf = [](const std::string& p) {
        struct stat st;
        return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777u;
    };
    EXPECT_EQ(modeOf(dir.path() + "/Brenvarra"), 0700u);
    EXPECT_EQ(modeOf(dir.path() + "/Brenvarra/Quorveld"), 0700u);
    EXPECT_EQ(modeOf(store->path()), 0600u);
    ::unsetenv("XDG_CONFIG_HOME");
}
