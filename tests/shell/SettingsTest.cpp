#include <gtest/gtest.h>
#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include "HeapWatch.h"
#include "ShellStage.h"
#include "battlescreen/BattleRenderer.h"
#include "fixtures/ChildProcess.h"
#include "fixtures/ClosedToPlayer.h"
#include "fixtures/HeldFolderLock.h"
#include "harness/FreshRun.h"
#include "kit/Files.h"
#include "kit/MessageBox.h"
#include "kit/SettingsStore.h"
#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"

using shell_test::TempFolder;
using shell_test::ShellStage;
using test_heap::HeapWatch;

namespace {
std::shared_ptr<kit::SettingsStore> storeIn(const TempFolder& f) {
    kit::SettingsStore::setFolder((f.path() / "config").string());
    return kit::SettingsStore::getLocal("settings");
}
} // namespace

TEST(Settings, AnEmptyStoreGivesTheDefaults) {
    TempFolder f;
    storeIn(f);
    BattleRenderer::SERIALIZE = false;
    BattleRenderer::FRAME_RATE = 24;
    Main::SHOW_HELP = 0;
    Main::openSettings();
    Main::readStartSettings();
    EXPECT_TRUE(BattleRenderer::SERIALIZE);
    EXPECT_FALSE(Main::onscreen_keyboard);
    EXPECT_FALSE(Main::fullscreen_mode);
    EXPECT_EQ(Main::SFX_VOL, 1.0);
    EXPECT_EQ(Main::BGM_VOL, 1.0);
    EXPECT_EQ(BattleRenderer::FRAME_RATE, 24);
    EXPECT_EQ(Main::SHOW_HELP, 0);
}

TEST(Settings, FlagsCountOnlyWhenTheyEqualOne) {
    struct Case { kit::SettingValue v; bool on; };
    std::vector<Case> cases{{true, true}, {false, false}, {1, true}, {2, false}, {"1", true}, {"yes", false}};
    for (const auto& c : cases) {
        TempFolder f;
        auto store = storeIn(f);
        store->set("serialize", c.v);
        store->set("onscreen_keyboard", c.v);
        Main::openSettings();
        EXPECT_EQ(BattleRenderer::SERIALIZE, c.on);
        EXPECT_EQ(Main::onscreen_keyboard, c.on);
    }
}

TEST(Settings, SettersPersistAcrossARestart) {
    TempFolder f;
    storeIn(f);
    Main::openSettings();
    Main::setSFXVol(0.6);
    Main::setBGMVol(0.4);
    Main::setHelp(7);
    Main::setSpeed(36);
    Main::setOnScreenKeyboard(true);
    // A new run reads the file again.
    auto reread = std::make_shared<kit::SettingsStore>(Main::settings->path());
    EXPECT_EQ(reread->get("sfx_vol").toNumber(), 0.6);
    EXPECT_EQ(reread->get("bgm_vol").toNumber(), 0.4);
    EXPECT_EQ(reread->get("help").toInt(), 7);
    EXPECT_EQ(reread->get("battle_speed").toInt(), 36);
    EXPECT_TRUE(reread->get("onscreen_keyboard").isTrue());
    Main::SFX_VOL = Main::BGM_VOL = 0;
    Main::SHOW_HELP = 0;
    Main::readStartSettings();
    EXPECT_EQ(Main::SFX_VOL, 0.6);
    EXPECT_EQ(Main::BGM_VOL, 0.4);
    EXPECT_EQ(Main::SHOW_HELP, 7);
    EXPECT_EQ(BattleRenderer::FRAME_RATE, 36);
}

TEST(Settings, FullScreenSwitchesTheStageAndIsStored) {
    ShellStage shell;
    Main::setFullscreen(true);
    EXPECT_TRUE(shell.stage().fullScreen());
    EXPECT_TRUE(Main::settings->get("fullscreen").isTrue());
    Main::setFullscreen(false);
    EXPECT_FALSE(shell.stage().fullScreen());
    EXPECT_FALSE(Main::settings->get("fullscreen").isTrue());
    EXPECT_TRUE(Main::settings->has("fullscreen"));
}

// An option the store cannot write holds for the run (the window goes full screen, the
// music turns down) while the file keeps what it had; the player hears of it once, for the
// whole run of failed writes.
TEST(Settings, SettersChangeTheGameEvenWhenTheStoreCannotKeepIt) {
    ShellStage shell;
    shell.toTitle();
    ASSERT_TRUE(Main::setSFXVol(0.4));
    const auto folder = std::filesystem::path(Main::settings->path()).parent_path();
    std::filesystem::rename(folder, std::filesystem::path(folder) += ".moved");
    kit::Files::writeText(folder.string(), "a file in the folder's place");
    EXPECT_FALSE(Main::setSFXVol(0.8));
    EXPECT_FALSE(Main::setBGMVol(0.2));
    EXPECT_FALSE(Main::setSpeed(40));
    EXPECT_FALSE(Main::setOnScreenKeyboard(true));
    EXPECT_FALSE(Main::setFullscreen(true));
    EXPECT_EQ(Main::SFX_VOL, 0.8);
    EXPECT_EQ(Main::BGM_VOL, 0.2);
    EXPECT_EQ(BattleRenderer::FRAME_RATE, 40);
    EXPECT_TRUE(Main::onscreen_keyboard);
    EXPECT_TRUE(Main::fullscreen_mode);
    EXPECT_TRUE(shell.stage().fullScreen());
    Main::setHelp(7);
    EXPECT_EQ(Main::SHOW_HELP, 7);
    EXPECT_EQ(Main::settings->get("sfx_vol").toNumber(), 0.4) << "the store holds what its file holds";
    EXPECT_FALSE(Main::settings->has("help"));
    shell.headless->step(2);
    int told = 0;
    for (const auto& w : Main::menus)
        if (auto* box = dynamic_cast<ui::DialogBox*>(w.get()); box && box->getText().find("settings could not be") != std::string::npos)
            ++told;
    EXPECT_EQ(told, 1);
}

// Values the options window would never store are held to its ranges when read; a value
// that is no number keeps the default.
TEST(Settings, StoredValuesAreHeldToTheirRanges) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* key;
        kit::SettingValue stored;
        double read;
    } cases[] = {
        {"battle_speed", 1e308, 48},  {"battle_speed", -5, 16},     {"battle_speed", inf, 48},
        {"battle_speed", "abc", 24},  {"battle_speed", 30.7, 30},   {"battle_speed", -inf, 16},
        {"bgm_vol", inf, 1},          {"bgm_vol", -1, 0},           {"bgm_vol", "x", 1},
        {"bgm_vol", 0.4, 0.4},        {"sfx_vol", 1e9, 1},          {"sfx_vol", -inf, 0},
        {"help", -1e9, 0},            {"help", 1e9, 999},           {"help", kit::SettingValue(), 0},
        {"help", 7, 7},               {"help", "999", 999},
    };
    for (const auto& c : cases) {
        TempFolder f;
        storeIn(f)->set(c.key, c.stored);
        BattleRenderer::FRAME_RATE = 24;
        Main::SHOW_HELP = 3;
        Main::openSettings();
        Main::readStartSettings();
        const std::string k = c.key;
        double read = k == "battle_speed" ? BattleRenderer::FRAME_RATE
                      : k == "bgm_vol"    ? Main::BGM_VOL
                      : k == "sfx_vol"    ? Main::SFX_VOL
                                          : Main::SHOW_HELP;
        EXPECT_EQ(read, c.read) << c.key << " stored as " << c.stored.toNumber();
    }
}

namespace {

// What of the settings the player has closed to everyone (mode 000) when the game starts.
enum class Closed { Nothing, TheFile, TheFolder };

// A controller started on a settings file made beforehand, on a stage that has a window
// manager or not, led to its title screen.
struct StartedOn {
    explicit StartedOn(const std::function<void(const std::string&)>& makeSettings, bool windowManager = true,
                       Closed closed = Closed::Nothing)
        : folder(true) {
        auto config = folder.path() / "config";
        std::filesystem::create_directories(config);
        makeSettings((config / "settings").string());
        if (closed != Closed::Nothing)
            closing.emplace(closed == Closed::TheFile ? (config / "settings").string() : config.string());
        kit::SettingsStore::setFolder(config.string());
        FreshRun::reset();
        Main::fullscreen_mode = false;
        headless = std::make_unique<kit::HeadlessStage>();
        headless->windowManager = windowManager;
        read = kit::Files::bytesRead();
        controller = Main::start(headless->stage());
        read = kit::Files::bytesRead() - read;
        headless->step(Main::SPLASH_FRAMES + 12);
    }
    ~StartedOn() {
        controller.reset();
        headless.reset();
        FreshRun::reset();
    }
    std::string settingsFile() const { return (folder.path() / "config/settings").string(); }
    // Closes the messages shown, as the player would, and lets the title take input again.
    void closeMessages() {
        Main::closeAll();
        headless->step(12);
    }
    // The message on top, blanks left out; "" for none.
    static std::string told() {
        auto* box = dynamic_cast<ui::DialogBox*>(Main::peekLast());
        std::string s = box ? box->getText() : "";
        s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n'; }), s.end());
        return s;
    }

    TempFolder folder;
    std::optional<fixtures::ClosedToPlayer> closing;  // opened again before the folder goes
    std::unique_ptr<kit::HeadlessStage> headless;
    std::shared_ptr<Main> controller;
    uint64_t read = 0;  // bytes read from files while starting
    // What a start reads besides the settings file (the manifest, the volume table, the
    // splash screen's picture) is far below this.
    static constexpr uint64_t START_READ_LIMIT = 256 << 10;
};

void writeText(const std::string& path, const std::string& text) { kit::Files::writeText(path, text); }

} // namespace

// A damaged line at start-up costs that line only: the other options are in force, the
// player is told once the title shows, and the next change keeps them all.
TEST(Settings, ADamagedFileAtStartKeepsEveryReadableOptionAndTellsThePlayer) {
    const std::string text =
        "kit-settings 1\nbattle_speed\tn\t40\nbgm_vol\tn\t0.4\nhelp\tn\t999\n\x01\x02garbage\ntessary_user\ts\tAnn\n"
        "sfx_vol\tn\t0.2";  // cut off
    HeapWatch heap;
    StartedOn game([&](const std::string& f) { writeText(f, text); });
    EXPECT_EQ(BattleRenderer::FRAME_RATE, 40);
    EXPECT_EQ(Main::BGM_VOL, 0.4);
    EXPECT_EQ(Main::SFX_VOL, 1.0) << "the cut-off line is not trusted";
    EXPECT_EQ(Main::SHOW_HELP, 999);
    EXPECT_NE(StartedOn::told().find("settings.damaged"), std::string::npos) << StartedOn::told();
    EXPECT_EQ(kit::Files::readText(game.settingsFile() + ".damaged"), text) << "the file as it was is kept";
    EXPECT_LE(game.read, StartedOn::START_READ_LIMIT);

    game.closeMessages();
    Main::setSFXVol(0.6);
    kit::SettingsStore again(game.settingsFile());
    EXPECT_TRUE(again.damage().empty());
    EXPECT_EQ(again.get("battle_speed").toInt(), 40);
    EXPECT_EQ(again.get("tessary_user").text(), "Ann");
    EXPECT_EQ(again.get("sfx_vol").toNumber(), 0.6);
    EXPECT_LT(heap.peakBytes(), 200 * HeapWatch::MB);
}

// A settings file that is a FIFO, a device or far too large neither stops the start nor
// is read: the game starts on its defaults and says what became of the file.
TEST(Settings, ASettingsFileThatCannotBeReadDoesNotStopTheStart) {
    using Make = std::function<void(const std::string&)>;
    const std::pair<const char*, Make> cases[] = {
        {"a FIFO", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        {"a device", [](const std::string& f) { std::filesystem::create_symlink("/dev/zero", f); }},
        {"an oversized file", [](const std::string& f) {
             writeText(f, "kit-settings 1\n");
             std::filesystem::resize_file(f, kit::SettingsStore::MAX_FILE_BYTES * 8);
         }},
    };
    for (const auto& [what, make] : cases) {
        HeapWatch heap;
        BattleRenderer::FRAME_RATE = 24;
        StartedOn game(make);
        EXPECT_LE(game.read, StartedOn::START_READ_LIMIT) << what;
        ASSERT_NE(Main::instance, nullptr) << what;
        EXPECT_NE(StartedOn::told().find("settings.damaged"), std::string::npos) << what << ": " << StartedOn::told();
        EXPECT_EQ(BattleRenderer::FRAME_RATE, 24) << what;
        EXPECT_EQ(Main::BGM_VOL, 1.0) << what;
        struct stat st;
        EXPECT_EQ(::lstat((game.settingsFile() + ".damaged").c_str(), &st), 0) << what;
        EXPECT_LT(heap.peakBytes(), 200 * HeapWatch::MB) << what;
    }
}

// Full screen stored from a display with a window manager, started on one without: the
// game starts in its window and keeps the stored choice for a display that can show it.
TEST(Settings, StoredFullScreenOnADisplayWithoutAWindowManagerStartsWindowed) {
    StartedOn game([](const std::string& f) { writeText(f, "kit-settings 1\nfullscreen\tb\t1\n"); }, false);
    EXPECT_FALSE(Main::fullscreen_mode);
    EXPECT_FALSE(game.headless->stage().fullScreen());
    EXPECT_EQ(game.headless->stage().stageWidth(), 640);
    EXPECT_TRUE(Main::settings->get("fullscreen").isTrue()) << "starting changes no setting";
}

// Settings written by an earlier version, readable by all with a remembered login in them,
// are the player's alone once the game has started on them.
TEST(Settings, AnEarlierVersionsSettingsAreMadePrivateAtStart) {
    StartedOn game([](const std::string& f) {
        writeText(f, "kit-settings 1\ntessary_user\ts\tAnn\ntessary_pass\ts\t0cc175b9c0f1b6a831c399e269772661\n");
        ::chmod(f.c_str(), 0644);
        ::chmod(std::filesystem::path(f).parent_path().c_str(), 0755);
    });
    struct stat file, folder;
    ASSERT_EQ(::stat(game.settingsFile().c_str(), &file), 0);
    ASSERT_EQ(::stat(std::filesystem::path(game.settingsFile()).parent_path().c_str(), &folder), 0);
    EXPECT_EQ(file.st_mode & 07777, 0600u);
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
    EXPECT_EQ(Main::settings->get("tessary_user").text(), "Ann");
}

// A settings folder that another user owns is neither read nor written: the title says so,
// with the folder, and the options hold for the run without a box at every change.
TEST(Settings, AFolderOfAnotherUsersIsRefusedAndThePlayerIsTold) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder away needs root";
    constexpr uid_t STRANGER = 4242421;
    const std::string text = "kit-settings 1\nbgm_vol\tn\t0.2\n";
    StartedOn game([&](const std::string& f) {
        writeText(f, text);
        ASSERT_EQ(::chown(std::filesystem::path(f).parent_path().c_str(), STRANGER, STRANGER), 0);
    });
    const std::string folder = std::filesystem::path(game.settingsFile()).parent_path().string();
    const std::string told = StartedOn::told();
    EXPECT_NE(told.find("cannotbesaved"), std::string::npos) << told;
    EXPECT_NE(told.find("belongstoanotheruser"), std::string::npos) << told;
    EXPECT_EQ(Main::BGM_VOL, 1.0) << "nothing is read from it";
    game.closeMessages();
    EXPECT_FALSE(Main::setSFXVol(0.4));
    EXPECT_EQ(Main::SFX_VOL, 0.4);
    game.headless->step(2);
    EXPECT_EQ(StartedOn::told(), "") << "told once";
    EXPECT_EQ(kit::Files::readText(game.settingsFile()), text);
}

// No frame waits for another copy of the game holding the settings: the tutorial moves on
// and the options change at once, and what changed is written on the first frame the other
// lets go, the latest value of each. Held for good, the player is told in plain words,
// once, and the change still lands when the other copy lets go.
TEST(Settings, NoFrameWaitsForAnotherCopyHoldingTheSettings) {
    StartedOn game([](const std::string& f) { writeText(f, "kit-settings 1\nhelp\tn\t4\n"); });
    game.closeMessages();
    const std::string file = game.settingsFile();
    {
        fixtures::HeldFolderLock other(std::filesystem::path(file).parent_path());
        Main::setHelp(5);
        EXPECT_TRUE(Main::setSpeed(30)) << "kept, waiting";
        Main::setHelp(6);
        EXPECT_EQ(Main::SHOW_HELP, 6);
        game.headless->step(Main::SETTINGS_PATIENCE_FRAMES - 2);
        EXPECT_EQ(StartedOn::told(), "") << "a short wait is not told";
        EXPECT_EQ(kit::SettingsStore(file).get("help").toInt(), 4) << "nothing written while held";
    }
    game.headless->step();
    kit::SettingsStore landed(file);
    EXPECT_EQ(landed.get("help").toInt(), 6);
    EXPECT_EQ(landed.get("battle_speed").toInt(), 30);

    fixtures::HeldFolderLock forGood(std::filesystem::path(file).parent_path());
    Main::setSFXVol(0.4);
    game.headless->step(Main::SETTINGS_PATIENCE_FRAMES + 4);
    const std::string told = StartedOn::told();
    EXPECT_NE(told.find("couldnotbesaved:anothercopyofthegameisbusywiththem"), std::string::npos) << told;
    EXPECT_EQ(told.find("Resource"), std::string::npos) << told;
    game.closeMessages();
    Main::setSFXVol(0.2);
    game.headless->step(Main::SETTINGS_PATIENCE_FRAMES + 4);
    EXPECT_EQ(StartedOn::told(), "") << "told once";
    forGood.letGo();
    game.headless->step();
    EXPECT_EQ(kit::SettingsStore(file).get("sfx_vol").toNumber(), 0.2);
    EXPECT_FALSE(Main::settings->waiting());
}

// A damaged file is told as it ends up: set aside once another copy of the game lets the
// settings go (not before: nothing is set aside that is not yet replaced), or left where it
// was when its readable values cannot be written in its place (a full disk), never "kept".
TEST(Settings, ADamagedFileIsToldAsItEndsUp) {
    const std::string text = "kit-settings 1\nbgm_vol\tn\t0.4\n\x01garbage\ntessary_user\ts\tAnn\n";
    {
        std::optional<fixtures::HeldFolderLock> other;
        StartedOn game([&](const std::string& f) {
            writeText(f, text);
            other.emplace(std::filesystem::path(f).parent_path());
        });
        EXPECT_EQ(Main::BGM_VOL, 0.4) << "what reads is in force";
        EXPECT_EQ(StartedOn::told(), "") << "not told before it is done";
        EXPECT_EQ(kit::Files::readText(game.settingsFile()), text);
        other.reset();
        game.headless->step(4);
        EXPECT_NE(StartedOn::told().find("settings.damaged"), std::string::npos) << StartedOn::told();
        EXPECT_EQ(kit::Files::readText(game.settingsFile() + ".damaged"), text);
        EXPECT_EQ(kit::SettingsStore(game.settingsFile()).get("tessary_user").text(), "Ann");
    }
    StartedOn full([&](const std::string& f) {
        writeText(f, text);
        kit::Files::failNextWriteAfter(0);
    });
    const std::string told = StartedOn::told();
    EXPECT_EQ(told.find("kept"), std::string::npos) << told;
    EXPECT_NE(told.find("damagedandisleftasitis"), std::string::npos) << told;
    EXPECT_NE(told.find("Nospaceleftondevice"), std::string::npos) << told;
    EXPECT_EQ(kit::Files::readText(full.settingsFile()), text) << "in its place, whole";
    EXPECT_FALSE(std::filesystem::exists(full.settingsFile() + ".damaged"));
}

namespace {

// The boxes the window system would have shown (kit::MessageBox), while it lives.
struct SystemBoxes {
    SystemBoxes() {
        kit::MessageBox::setHandler([this](const std::string&, const std::string& text) { shown.push_back(text); });
    }
    ~SystemBoxes() { kit::MessageBox::setHandler({}); }
    std::vector<std::string> shown;
};

// Clicks the title's choice at that index.
void clickTitleChoice(kit::HeadlessStage& headless, int index) {
    auto* choices = shell_test::ShellStage::titleChoices();
    ASSERT_NE(choices, nullptr);
    auto at = choices->entryText(index).localToGlobal({5, 5});
    headless.click(at.x, at.y);
    headless.step();
}

// The process ending while it lives (the title's Exit ending it at once, not through the
// end of the run) fails the test program, which would otherwise end with status 0.
struct NoEndOfProcess {
    NoEndOfProcess() {
        armed() = true;
        static const int once = std::atexit([] {
            if (!armed()) return;
            std::fputs("The process ended in the middle of a test\n", stderr);
            std::_Exit(1);
        });
        (void)once;
    }
    ~NoEndOfProcess() { armed() = false; }
    static bool& armed() {
        static bool a = false;
        return a;
    }
};

constexpr int TITLE_EXIT = 5;
// Well within the end of a run's wait for another copy of the game.
constexpr auto OTHER_COPY_WRITES = std::chrono::milliseconds(300);

std::string folderOf(const std::string& file) { return std::filesystem::path(file).parent_path().string(); }

} // namespace

// The title's Exit ends the run as closing the window does: a change waiting for another
// copy of the game is saved once that copy lets go, within the end's wait.
TEST(Settings, TheTitlesExitSavesAChangeWaitingForAnotherCopy) {
    StartedOn game([](const std::string& f) { writeText(f, "kit-settings 1\nsfx_vol\tn\t1\n"); });
    game.closeMessages();
    const std::string file = game.settingsFile();
    fixtures::HeldFolderLock other(folderOf(file));
    ASSERT_TRUE(Main::setSFXVol(0.4));
    ASSERT_TRUE(Main::settings->waiting());
    NoEndOfProcess stays;
    clickTitleChoice(*game.headless, TITLE_EXIT);
    EXPECT_TRUE(game.headless->quitAsked()) << "the run ends as when the window closes";
    SystemBoxes boxes;
    std::thread letsGo([&] {
        std::this_thread::sleep_for(OTHER_COPY_WRITES);
        other.letGo();
    });
    Main::flushSettings();  // what follows the window's loop, however it ended
    letsGo.join();
    EXPECT_EQ(kit::SettingsStore(file).get("sfx_vol").toNumber(), 0.4);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
}

// A change still not saved when the game closes is named to the player before it ends,
// with the reason: another copy held the settings past the end's wait, or the write failed.
TEST(Settings, AChangeNotSavedAtTheEndIsNamedToThePlayer) {
    struct Case {
        const char* what;
        bool fullDisk;  // the other copy lets go in time, and the write fails
        const char* why;
    } cases[] = {
        {"another copy holding the settings", false, "anothercopyofthegamewasstillbusywiththem"},
        {"a full disk once it lets go", true, "Nospaceleftondevice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "kit-settings 1\nbgm_vol\tn\t1\n";
        StartedOn game([&](const std::string& f) { writeText(f, text); });
        game.closeMessages();
        fixtures::HeldFolderLock other(folderOf(game.settingsFile()));
        Main::setBGMVol(0.2);
        Main::setSpeed(30);
        SystemBoxes boxes;
        std::thread letsGo([&] {
            if (!c.fullDisk) return;
            kit::Files::failNextWriteAfter(0);
            std::this_thread::sleep_for(OTHER_COPY_WRITES);
            other.letGo();
        });
        Main::flushSettings();
        letsGo.join();
        ASSERT_EQ(boxes.shown.size(), 1u);
        std::string said = boxes.shown[0];
        std::erase(said, ' ');
        EXPECT_NE(said.find(c.why), std::string::npos) << boxes.shown[0];
        EXPECT_NE(said.find("Notsaved:MusicVolumeandSpeed."), std::string::npos) << boxes.shown[0];
        other.letGo();
        EXPECT_EQ(kit::Files::readText(game.settingsFile()), text);
    }
}

// The box that says the settings wait for another copy is no telling of a failure: a write
// that fails once that copy lets go is told, with its reason, and the change holds for the run.
TEST(Settings, AWriteThatFailsAfterTheBusyBoxIsTold) {
    const std::string text = "kit-settings 1\nsfx_vol\tn\t1\n";
    StartedOn game([&](const std::string& f) { writeText(f, text); });
    game.closeMessages();
    fixtures::HeldFolderLock other(folderOf(game.settingsFile()));
    Main::setSFXVol(0.4);
    game.headless->step(Main::SETTINGS_PATIENCE_FRAMES + 4);
    ASSERT_NE(StartedOn::told().find("anothercopyofthegameisbusy"), std::string::npos) << StartedOn::told();
    game.closeMessages();
    kit::Files::failNextWriteAfter(0);
    other.letGo();
    game.headless->step(2);
    const std::string told = StartedOn::told();
    EXPECT_NE(told.find("couldnotbesaved"), std::string::npos) << told;
    EXPECT_NE(told.find("Nospaceleftondevice"), std::string::npos) << told;
    EXPECT_EQ(Main::SFX_VOL, 0.4) << "it holds for the run";
    EXPECT_EQ(kit::Files::readText(game.settingsFile()), text);
}

// Settings the player cannot read (a folder or a file closed to everyone) are not damaged:
// the game starts on its defaults and says why, moves and writes nothing, and the first
// change, which cannot be saved while the file cannot be read, is told too.
TEST(Settings, SettingsThatCannotBeReadAreToldAndLeftAsTheyAre) {
    const std::pair<const char*, Closed> cases[] = {{"a folder closed", Closed::TheFolder},
                                                    {"a file closed", Closed::TheFile}};
    for (const auto& [what, closed] : cases) {
        SCOPED_TRACE(what);
        const std::string text = "kit-settings 1\nbgm_vol\tn\t0.4\n";
        testing::internal::CaptureStderr();
        StartedOn game([&](const std::string& f) { writeText(f, text); }, true, closed);
        const std::string errors = testing::internal::GetCapturedStderr();
        if (!game.closing->keepsOut()) GTEST_SKIP() << "this thread reads past a mode of 000";
        const std::string told = StartedOn::told();
        EXPECT_NE(told.find("settingscannotberead"), std::string::npos) << told;
        EXPECT_NE(told.find("Permissiondenied"), std::string::npos) << told;
        EXPECT_NE(told.find("startsonitsdefaults"), std::string::npos) << told;
        EXPECT_EQ(errors.find("readable by others"), std::string::npos) << errors;
        EXPECT_EQ(Main::BGM_VOL, 1.0);
        game.closeMessages();
        EXPECT_FALSE(Main::setSFXVol(0.2));
        game.headless->step(2);
        EXPECT_NE(StartedOn::told().find("couldnotbesaved"), std::string::npos) << StartedOn::told();
        EXPECT_EQ(Main::SFX_VOL, 0.2);
        game.closing.reset();
        EXPECT_EQ(kit::Files::readText(game.settingsFile()), text) << "where it was, as it was";
        EXPECT_FALSE(std::filesystem::exists(game.settingsFile() + ".damaged"));
    }
}

// Two copies of the game change one option while a third holds the settings: the change
// saved first stands, and no copy takes a value of its own for the saved one unknowingly: a
// change that waited while the other's was saved yields, and its player is told (it holds
// for the run). A change made after the other's was saved is the newer, and is saved. Of
// two copies choosing the same value, neither player hears of the other: their choice is saved.
TEST(Settings, OfTwoCopiesChangingOneOptionEachShowsWhatIsSavedOrIsTold) {
    struct Case {
        const char* what;
        double otherChooses;
        bool otherSavedBefore;  // the other copy's change is saved before this one's is made
        bool otherLandsFirst;   // of two waiting changes, the other copy's is written first
        double saved;
        bool gameTold, otherYields;
        double otherHolds;
    } cases[] = {
        {"this copy's change waited while the other's was saved", 0.8, false, true, 0.8, true, false, 0.8},
        {"the other's change waited while this copy's was saved", 0.8, false, false, 0.2, false, true, 0.2},
        {"this copy's change was made after the other's was saved", 0.8, true, false, 0.2, false, false, 0.8},
        {"both chose the same value, the other's saved first", 0.2, false, true, 0.2, false, false, 0.2},
        {"both chose the same value, this copy's saved first", 0.2, false, false, 0.2, false, false, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartedOn game([](const std::string& f) { writeText(f, "kit-settings 1\nbgm_vol\tn\t1\n"); });
        game.closeMessages();
        const std::string file = game.settingsFile();
        kit::SettingsStore other(file);
        std::optional<fixtures::HeldFolderLock> third;
        if (c.otherSavedBefore) ASSERT_TRUE(other.set("bgm_vol", c.otherChooses) && !other.waiting());
        third.emplace(folderOf(file));
        Main::setBGMVol(0.2);
        if (!c.otherSavedBefore) ASSERT_TRUE(other.set("bgm_vol", c.otherChooses) && other.waiting());
        third.reset();
        if (c.otherLandsFirst) other.retry();
        game.headless->step(2);
        other.retry();
        EXPECT_EQ(kit::SettingsStore(file).get("bgm_vol").toNumber(), c.saved);
        EXPECT_EQ(Main::BGM_VOL, 0.2) << "this copy's choice holds for the run";
        const std::string told = StartedOn::told();
        EXPECT_EQ(told.find("Anothercopyofthegamechanged") != std::string::npos, c.gameTold) << told;
        EXPECT_EQ(Main::settings->get("bgm_vol").toNumber(), c.saved) << "the store holds what the file holds";
        EXPECT_EQ(other.overtaken() == std::vector<std::string>{"bgm_vol"}, c.otherYields);
        EXPECT_EQ(other.get("bgm_vol").toNumber(), c.otherHolds);
    }
}

// The end of a run's wait for another copy keeps the window drawn: what keeps it runs time
// and again while the other copy holds the settings. A player who insists on ending (the
// window closed again, a second SIGTERM) ends the wait there, and is told what was not saved.
TEST(Settings, TheWaitAtTheEndKeepsTheWindowDrawnAndEndsWhenThePlayerInsists) {
    StartedOn game([](const std::string& f) { writeText(f, "kit-settings 1\nbgm_vol\tn\t1\n"); });
    game.closeMessages();
    const std::string file = game.settingsFile();
    fixtures::HeldFolderLock other(folderOf(file));
    Main::setBGMVol(0.2);
    int drawn = 0;
    std::thread letsGo([&] {
        std::this_thread::sleep_for(OTHER_COPY_WRITES);
        other.letGo();
    });
    Main::flushSettings([&] {
        ++drawn;
        return false;
    });
    letsGo.join();
    EXPECT_GE(drawn, 2) << "the window was left undrawn while the game waited";
    EXPECT_EQ(kit::SettingsStore(file).get("bgm_vol").toNumber(), 0.2);

    fixtures::HeldFolderLock forGood(folderOf(file));
    Main::setSpeed(30);
    SystemBoxes boxes;
    int asked = 0;
    Main::flushSettings([&] { return ++asked > 0; });
    EXPECT_EQ(asked, 1) << "the wait went on after the player insisted";
    ASSERT_EQ(boxes.shown.size(), 1u);
    std::string said = boxes.shown[0];
    std::erase(said, ' ');
    EXPECT_NE(said.find("anothercopyofthegamewasstillbusywiththem"), std::string::npos) << boxes.shown[0];
    EXPECT_NE(said.find("Notsaved:Speed."), std::string::npos) << boxes.shown[0];
}

// The box that names what was not saved is the run's last word: a request to end the process
// while it is up (a kill, the session closing) ends it there and then, as with no box, where
// the window's handlers would only note the request for a loop that no longer runs.
TEST(Settings, ARequestToEndWhileTheLastBoxIsUpEndsTheProcess) {
    for (int request : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(request);
        StartedOn game([](const std::string& f) { writeText(f, "kit-settings 1\nbgm_vol\tn\t1\n"); });
        game.closeMessages();
        const std::string file = game.settingsFile();
        const auto ended = fixtures::inChildProcess([&] {
            SDL_InitSubSystem(SDL_INIT_EVENTS);  // the window's handlers for the requests
            fixtures::HeldFolderLock other(folderOf(file));
            Main::setBGMVol(0.2);
            kit::MessageBox::setHandler([request](const std::string&, const std::string&) { ::raise(request); });
            kit::Files::failNextWriteAfter(0);
            std::thread letsGo([&] {
                std::this_thread::sleep_for(OTHER_COPY_WRITES);
                other.letGo();
            });
            Main::flushSettings();
            letsGo.join();
            return std::string("the box was closed");
        });
        EXPECT_EQ(ended.status, 128 + request) << ended.told;
    }
}

// A change that yields to another copy's change of the same option as the game closes is
// named to the player in the box that ends the run, as one that yields while it runs is.
TEST(Settings, AChangeThatYieldsAsTheGameClosesIsNamedToThePlayer) {
    StartedOn game([](const std::string& f) { writeText(f, "kit-settings 1\nbgm_vol\tn\t1\n"); });
    game.closeMessages();
    const std::string file = game.settingsFile();
    kit::SettingsStore other(file);
    std::optional<fixtures::HeldFolderLock> third(std::in_place, folderOf(file));
    Main::setBGMVol(0.2);
    ASSERT_TRUE(other.set("bgm_vol", 0.8) && other.waiting());
    third.reset();
    ASSERT_TRUE(other.retry() && !other.waiting());
    SystemBoxes boxes;
    Main::flushSettings();
    ASSERT_EQ(boxes.shown.size(), 1u);
    std::string said = boxes.shown[0];
    std::erase(said, ' ');
    EXPECT_NE(said.find("AnothercopyofthegamechangedMusicVolume"), std::string::npos) << boxes.shown[0];
    EXPECT_EQ(kit::SettingsStore(file).get("bgm_vol").toNumber(), 0.8);
}

// Something another program puts in the settings file's place while the game runs (a
// folder) is set aside at the next change, which is saved, and told as at start.
TEST(Settings, SomethingPutInTheSettingsFilesPlaceWhileTheGameRunsIsTold) {
    StartedOn game([](const std::string& f) { writeText(f, "kit-settings 1\nbgm_vol\tn\t0.4\n"); });
    game.closeMessages();
    const std::string file = game.settingsFile();
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_TRUE(Main::setSFXVol(0.6));
    game.headless->step(2);
    EXPECT_NE(StartedOn::told().find("settings.damaged"), std::string::npos) << StartedOn::told();
    EXPECT_TRUE(std::filesystem::is_directory(file + ".damaged"));
    kit::SettingsStore saved(file);
    EXPECT_EQ(saved.get("sfx_vol").toNumber(), 0.6);
    EXPECT_EQ(saved.get("bgm_vol").toNumber(), 0.4) << "what the game held of the file is kept";
}

// A limit on a file's size (a quota, a shell's ulimit -f) makes a write fail as a full disk
// does: the change is told as not saved, the game plays on, and the file stays as it was,
// with nothing of the write left beside it.
TEST(Settings, AFileSizeLimitIsAWriteThatFailsNotTheEndOfTheGame) {
    const std::string text = "kit-settings 1\nsfx_vol\tn\t1\n";
    StartedOn game([&](const std::string& f) { writeText(f, text); });
    game.closeMessages();
    const auto ended = fixtures::underFileSizeLimit(0, [&] {
        const bool kept = Main::setSFXVol(0.4);
        game.headless->step(2);
        return std::string(kept ? "kept " : "not kept ") + StartedOn::told();
    });
    EXPECT_EQ(ended.status, 0) << "the game ended on the write";
    EXPECT_EQ(ended.told.rfind("not kept ", 0), 0u) << ended.told;
    EXPECT_NE(ended.told.find("couldnotbesaved"), std::string::npos) << ended.told;
    EXPECT_NE(ended.told.find("Filetoolarge"), std::string::npos) << ended.told;
    EXPECT_EQ(kit::Files::readText(game.settingsFile()), text);
    for (const auto& entry : std::filesystem::directory_iterator(folderOf(game.settingsFile())))
        EXPECT_EQ(entry.path().filename(), "settings");
}

// A file where the settings' folder belongs is told as what it is at the first change that
// cannot be saved: the folder named, and that it is no folder. The player's file stays.
TEST(Settings, AFileWhereTheSettingsFolderBelongsIsToldAsWhatItIs) {
    StartedOn game([](const std::string& f) {
        const std::string folder = folderOf(f);
        std::filesystem::remove_all(folder);
        writeText(folder, "a file of the player's");
    });
    game.closeMessages();
    EXPECT_FALSE(Main::setSFXVol(0.4));
    game.headless->step(2);
    const std::string told = StartedOn::told();
    EXPECT_NE(told.find("cannotcreatefolder"), std::string::npos) << told;
    EXPECT_NE(told.find("/config\":Notadirectory"), std::string::npos) << told;
    EXPECT_EQ(Main::SFX_VOL, 0.4) << "it holds for the run";
    EXPECT_EQ(kit::Files::readText(folderOf(game.settingsFile())), "a file of the player's");
}
