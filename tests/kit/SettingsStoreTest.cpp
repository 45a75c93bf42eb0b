#include "kit/SettingsStore.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "SyncLog.h"
#include "TempFolder.h"
#include "fixtures/AsAnotherUser.h"
#include "fixtures/ChildProcess.h"
#include "fixtures/HeldFolderLock.h"
#include "kit/Files.h"
#include "kit/System.h"

using kit_test::ScopedEnv;

using kit::SettingsStore;
using kit::SettingValue;
using kit_test::TempFolder;

namespace {

// A file's permission bits (all of them set when it cannot be told).
unsigned modeOf(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777u;
}

// The game's name for its folders, the one before put back however the test ends.
struct ScopedPackage {
    explicit ScopedPackage(kit::PackageInfo info) : before(kit::System::package()) {
        kit::System::setPackage(std::move(info));
    }
    ~ScopedPackage() { kit::System::setPackage(before); }
    kit::PackageInfo before;
};

// Lays a damaged file `damaged` down both ways a store meets one: before the store opens it,
// and under a store opened before the damage, which finds it at its next write. `meet(atOpening,
// file, store)` opens the store or writes, and weighs what that left.
template <class Meet>
void foundAtOpeningAndAtAWrite(const std::string& damaged, Meet meet) {
    for (const bool atOpening : {true, false}) {
        SCOPED_TRACE(atOpening ? "found at opening" : "found at a write");
        TempFolder dir;
        const std::string file = dir / "settings";
        std::optional<SettingsStore> s;
        if (!atOpening) s.emplace(file);
        kit::Files::writeText(file, damaged);
        meet(atOpening, file, s);
    }
}

} // namespace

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
    ScopedEnv config("XDG_CONFIG_HOME", dir.path().c_str());
    ScopedPackage package({"Brenvarra", "Quorveld", "id", "1"});
    auto store = SettingsStore::getLocal("settings-test");
    EXPECT_EQ(store, SettingsStore::getLocal("settings-test"));  // one per name
    EXPECT_EQ(store->path(), dir.path() + "/Brenvarra/Quorveld/settings-test");
    store->set("fullscreen", true);  // creates the folders on the way
    EXPECT_TRUE(kit::Files::exists(store->path()));
    // It may hold a login: the folders made for it and the file are the user's alone.
    EXPECT_EQ(modeOf(dir.path() + "/Brenvarra"), 0700u);
    EXPECT_EQ(modeOf(dir.path() + "/Brenvarra/Quorveld"), 0700u);
    EXPECT_EQ(modeOf(store->path()), 0600u);
}

namespace {

// An account no password entry names, and that owns nothing here.
constexpr uid_t STRANGER = 4242421;

} // namespace

// Two games running at once on one settings file: each write takes in what the other wrote,
// so a volume change keeps the login the other game has just remembered, and a login the
// other game forgot is not written back.
TEST(SettingsStore, TwoStoresOnOneFileChangeOnlyTheirOwnKeys) {
    TempFolder dir;
    const std::string file = dir / "settings";
    SettingsStore first(file), second(file);
    ASSERT_TRUE(first.update({{"tessary_user", "Ann"}, {"tessary_pass", "d1"}}));
    ASSERT_TRUE(second.set("bgm_vol", 0.2));
    EXPECT_EQ(SettingsStore(file).get("tessary_pass").text(), "d1") << "the other game's login stays";
    EXPECT_EQ(second.get("tessary_user").text(), "Ann") << "the record holds what the file holds";

    ASSERT_TRUE(second.update({{"tessary_pass", std::nullopt}, {"tessary_user", std::nullopt}}));
    ASSERT_TRUE(first.set("sfx_vol", 0.4));
    SettingsStore after(file);
    EXPECT_FALSE(after.has("tessary_pass")) << "a login forgotten in one game is not written back by the other";
    EXPECT_FALSE(after.has("tessary_user"));
    EXPECT_EQ(after.get("bgm_vol").toNumber(), 0.2);
    EXPECT_EQ(after.get("sfx_vol").toNumber(), 0.4);
}

// Writers at the same moment: the lock keeps each one's read and replacement together, so no
// key is lost however the writes interleave.
TEST(SettingsStore, WritersAtTheSameMomentLoseNoKey) {
    TempFolder dir;
    const std::string file = dir / "settings";
    constexpr int KEYS = 60;
    auto writer = [&file](const std::string& prefix) {
        SettingsStore s(file);
        for (int i = 0; i < KEYS; ++i) EXPECT_TRUE(s.set(prefix + std::to_string(i), i)) << s.lastError();
        EXPECT_TRUE(s.flush(std::chrono::milliseconds(SettingsStore::LOCK_WAIT_MS))) << "what waited for the other";
    };
    std::thread a(writer, "a"), b(writer, "b");
    a.join();
    b.join();
    EXPECT_EQ(SettingsStore(file).data().size(), 2u * KEYS);
}

// Another game holding the settings (its write slow on a busy disk, or stopped mid-write
// for good): no change waits for it. The change is in the record at once and waits, the
// latest value of each key, for the first retry that finds the lock free; then it lands
// in one write beside what the other game wrote. A flush at the end waits only its bound.
TEST(SettingsStore, NoWriteWaitsForAnotherWriterAndTheLatestValuesLandOnceItLetsGo) {
    TempFolder dir;
    const std::string file = dir / "settings";
    SettingsStore s(file);
    ASSERT_TRUE(s.set("bgm_vol", 0.2));
    fixtures::HeldFolderLock other(dir.path());
    for (double v : {0.4, 0.6, 0.8}) EXPECT_TRUE(s.set("sfx_vol", v)) << "kept, waiting";
    EXPECT_TRUE(s.remove("bgm_vol"));
    EXPECT_TRUE(s.waiting());
    EXPECT_EQ(s.get("sfx_vol").toNumber(), 0.8) << "in the record at once";
    EXPECT_FALSE(s.has("bgm_vol"));
    EXPECT_TRUE(s.retry()) << s.lastError();
    EXPECT_TRUE(s.waiting()) << "still held";
    EXPECT_FALSE(s.flush(std::chrono::milliseconds(20))) << "a flush gives up at its bound";
    EXPECT_TRUE(s.waiting()) << "and loses nothing";
    EXPECT_EQ(SettingsStore(file).get("bgm_vol").toNumber(), 0.2) << "nothing written while it is held";
    kit::Files::writeText(file, "kit-settings 1\nbgm_vol\tn\t0.2\ntessary_user\ts\tAnn\n");  // the other game's write

    other.letGo();
    EXPECT_TRUE(s.retry()) << s.lastError();
    EXPECT_FALSE(s.waiting());
    SettingsStore after(file);
    EXPECT_EQ(after.get("sfx_vol").toNumber(), 0.8) << "the latest value";
    EXPECT_FALSE(after.has("bgm_vol")) << "the removal waited too";
    EXPECT_EQ(after.get("tessary_user").text(), "Ann") << "the other game's key stays";
    EXPECT_EQ(s.data(), after.data()) << "the record holds what the file holds";
}

// A change made while another game writes is back at once, before the other lets go; a
// flush at the end of a run waits for the other's write to end, within its bound.
TEST(SettingsStore, AChangeNeverWaitsButAFlushWaitsOutAnotherGamesWrite) {
    TempFolder dir;
    const std::string file = dir / "settings";
    SettingsStore s(file);
    fixtures::HeldFolderLock other(dir.path());
    std::atomic<bool> letGo = false;
    std::thread holder([&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        letGo = true;
        other.letGo();
    });
    const bool kept = s.set("sfx_vol", 0.4);
    const bool afterTheOther = letGo;
    const bool waited = s.waiting();
    const bool flushed = s.flush(std::chrono::milliseconds(SettingsStore::LOCK_WAIT_MS));
    holder.join();
    EXPECT_TRUE(kept) << s.lastError();
    EXPECT_FALSE(afterTheOther) << "the change waited for the other game";
    EXPECT_TRUE(waited);
    EXPECT_TRUE(flushed) << s.lastError();
    EXPECT_EQ(SettingsStore(file).get("sfx_vol").toNumber(), 0.4);
}

// A file another game left damaged while this one ran: the next write sets it aside as
// the opening would, closed to others as the opening's is, and keeps its readable keys
// (the other game's login, its newer volume) beside this game's own change.
TEST(SettingsStore, AFileFoundDamagedAtAWriteKeepsItsReadableKeys) {
    TempFolder dir;
    const std::string file = dir / "settings";
    SettingsStore s(file);
    ASSERT_TRUE(s.update({{"bgm_vol", 0.2}, {"help", 3}}));
    const std::string left = "kit-settings 1\nbgm_vol\tn\t0.8\ntessary_user\ts\tAnn\nhelp\tq\t7\n";
    kit::Files::writeText(file, left);
    ::chmod(file.c_str(), 0644);
    ASSERT_TRUE(s.set("sfx_vol", 0.4)) << s.lastError();
    SettingsStore after(file);
    EXPECT_TRUE(after.damage().empty());
    EXPECT_EQ(after.get("tessary_user").text(), "Ann") << "the other game's login stays";
    EXPECT_EQ(after.get("bgm_vol").toNumber(), 0.8) << "the file's value is the newer";
    EXPECT_EQ(after.get("help").toInt(), 3) << "a key its damaged line lost stays as this game had it";
    EXPECT_EQ(after.get("sfx_vol").toNumber(), 0.4);
    EXPECT_EQ(s.data(), after.data());
    EXPECT_EQ(kit::Files::readText(file + ".damaged"), left) << "the file as it was, set aside whole";
    EXPECT_EQ(modeOf(file + ".damaged"), 0600u) << "it may hold a login";
}

// A damaged file whose readable values cannot be written in its place (a full disk) stays
// where it was, whole: nothing is set aside that the next start would not read, and the
// store says so (no aside, the reason). At opening the store then writes nothing more.
TEST(SettingsStore, ADamagedFileWhoseReplacementCannotBeWrittenStaysInPlace) {
    const std::string damaged = "kit-settings 1\nbgm_vol\tn\t0.6\ntessary_user\ts\tAnn\nhelp\tq\t7\n";
    foundAtOpeningAndAtAWrite(damaged, [&](bool atOpening, const std::string& file, std::optional<SettingsStore>& s) {
        kit::Files::failNextWriteAfter(0);  // a full disk
        if (atOpening) s.emplace(file);
        else EXPECT_FALSE(s->set("sfx_vol", 0.4));
        EXPECT_EQ(kit::Files::readText(file), damaged) << "in its place, whole";
        EXPECT_FALSE(std::filesystem::exists(file + ".damaged"));
        EXPECT_EQ(s->asidePath(), "");
        EXPECT_NE(s->lastError().find("No space left on device"), std::string::npos) << s->lastError();
        if (atOpening) {
            EXPECT_FALSE(s->damage().empty());
            EXPECT_EQ(s->get("tessary_user").text(), "Ann") << "what reads is in force for the run";
            EXPECT_FALSE(s->set("sfx_vol", 0.4)) << "never written over";
            EXPECT_EQ(kit::Files::readText(file), damaged);
        }
        SettingsStore next(file);  // space freed: the next start keeps what reads
        EXPECT_EQ(next.get("tessary_user").text(), "Ann");
        EXPECT_EQ(next.asidePath(), file + ".damaged");
        EXPECT_EQ(kit::Files::readText(file + ".damaged"), damaged);
    });
}

// A damaged file goes aside only once the readable values that replace it are on the disk
// whole: a writer ended in the middle of that write (here by a limit on a file's size, as a
// process that does not ignore SIGXFSZ is) leaves the file in its place, for the next start.
TEST(SettingsStore, ADamagedFileStaysInPlaceUntilItsReplacementIsWritten) {
    const std::string damaged = "kit-settings 1\nbgm_vol\tn\t0.6\nhelp\tq\t7\n";
    foundAtOpeningAndAtAWrite(damaged, [&](bool atOpening, const std::string& file, std::optional<SettingsStore>& s) {
        const auto ended = fixtures::underFileSizeLimit(0, [&] {
            std::signal(SIGXFSZ, SIG_DFL);
            if (atOpening) s.emplace(file);
            else s->set("sfx_vol", 0.4);
            return std::string("written");
        });
        EXPECT_EQ(ended.status, 128 + SIGXFSZ) << ended.told;
        EXPECT_EQ(kit::Files::readText(file), damaged) << "in its place, whole";
        EXPECT_FALSE(std::filesystem::exists(file + ".damaged"));
    });
}

// Keys changed together reach the disk together or not at all.
TEST(SettingsStore, KeysChangedTogetherAreOneWrite) {
    TempFolder dir;
    const std::string file = dir / "settings";
    SettingsStore s(file);
    ASSERT_TRUE(s.update({{"tessary_user", "Old"}, {"tessary_pass", "old"}}));
    kit::Files::failNextWriteAfter(0);
    EXPECT_FALSE(s.update({{"tessary_user", "New"}, {"tessary_pass", "new"}}));
    EXPECT_NE(s.lastError().find(file), std::string::npos) << "what failed, and where: " << s.lastError();
    SettingsStore after(file);
    EXPECT_EQ(after.get("tessary_user").text(), "Old");
    EXPECT_EQ(after.get("tessary_pass").text(), "old");
}

// A store written before its files were kept private (0644 in a 0755 folder) is narrowed as
// it is opened, and a damaged one goes aside private; a mode the player narrowed further
// stays.
TEST(SettingsStore, AnEarlierVersionsFilesAreNarrowedOnOpening) {
    TempFolder dir;
    const std::string folder = dir / "config", file = folder + "/settings";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* what;
        std::string text;
        unsigned fileMode, folderMode, fileAfter, folderAfter;
    } cases[] = {
        {"a remembered login", "kit-settings 1\ntessary_user\ts\tAnn\ntessary_pass\ts\td\n", 0644, 0755, 0600, 0700},
        {"a file the player narrowed", "kit-settings 1\nbgm_vol\tn\t1\n", 0400, 0500, 0400, 0500},
        {"a damaged file", "kit-settings 1\ntessary_pass\ts\td\n\x01garbage\n", 0644, 0755, 0600, 0700},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(file);
        std::filesystem::permissions(folder, std::filesystem::perms(0700));
        kit::Files::writeText(file, c.text);
        ::chmod(file.c_str(), c.fileMode);
        ::chmod(folder.c_str(), c.folderMode);
        SettingsStore s(file);
        EXPECT_EQ(modeOf(folder), c.folderAfter) << c.what;
        const std::string kept = s.asidePath().empty() ? file : s.asidePath();
        EXPECT_EQ(modeOf(kept), c.fileAfter) << c.what << ": " << kept;
        ::chmod(folder.c_str(), 0700);
        std::filesystem::remove(file + ".damaged");
    }
}

// A folder another user owns could be swapped or read by that user: the store is refused,
// reading nothing from it and writing nothing, and says why.
TEST(SettingsStore, AFolderOfAnotherUsersIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder away needs root";
    TempFolder dir;
    const std::string folder = dir / "config", file = folder + "/settings";
    std::filesystem::create_directories(folder);
    const std::string text = "kit-settings 1\ntessary_user\ts\tMallory\n";
    kit::Files::writeText(file, text);
    ASSERT_EQ(::chown(folder.c_str(), STRANGER, STRANGER), 0);
    SettingsStore s(file);
    EXPECT_NE(s.refusal().find("\"" + folder + "\" belongs to another user"), std::string::npos) << s.refusal();
    EXPECT_FALSE(s.has("tessary_user")) << "nothing is read from it";
    EXPECT_FALSE(s.set("bgm_vol", 0.2));
    EXPECT_EQ(s.lastError(), s.refusal());
    EXPECT_EQ(kit::Files::readText(file), text) << "nor written";

    // The default place: the company's folder above the game's is checked too.
    ScopedEnv config("XDG_CONFIG_HOME", dir.path().c_str());
    ScopedPackage package({"Given Away", "Game", "id", "1"});
    std::filesystem::create_directories(dir / "Given Away");
    ASSERT_EQ(::chown((dir / "Given Away").c_str(), STRANGER, STRANGER), 0);
    auto store = SettingsStore::getLocal("settings");
    EXPECT_NE(store->refusal().find("Given Away"), std::string::npos) << store->refusal();
    EXPECT_FALSE(store->set("bgm_vol", 0.2));
    EXPECT_FALSE(std::filesystem::exists(dir / "Given Away/Game"));
}

// With HOME unset and no password entry there is no home folder: no stand-in that every
// user can write (such as /tmp/.config) is taken; the store is refused and says why.
TEST(SettingsStore, WithNoHomeFolderKnownNothingIsKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "running as an account without a password entry needs root";
    ASSERT_EQ(::getpwuid(STRANGER), nullptr);
    const std::string company = "kit-test-" + std::to_string(::getpid());
    auto homeless = [&] {
        ::unsetenv("HOME");
        ::unsetenv("XDG_CONFIG_HOME");
        kit::System::setPackage({company, "Game", "id", "1"});
    };
    auto refused = [] {
        auto store = SettingsStore::getLocal("settings");
        return kit::System::userConfigFolder().empty() && !store->refusal().empty() && !store->set("bgm_vol", 0.2);
    };
    EXPECT_TRUE(fixtures::passesAsAnotherUser(STRANGER, refused, homeless));
    const std::string stand_in = "/tmp/.config/" + company;
    EXPECT_FALSE(std::filesystem::exists(stand_in));
    std::error_code ec;
    std::filesystem::remove_all(stand_in, ec);
}
