// The check of the game's files at start, in a folder holding the run folder's files (each
// hard-linked, so that a case can put a damaged one in its place): every kind of damage is named
// to the player, with what to do, in the system's message box (seen here through its
// seam), the game does not start, writes no crash report and touches no save or setting.
// Damage that leaves a file's size as it was is seen when the file is first read, before
// the game makes anything of it, and ends the game the same way.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "ShellStage.h"
#include "TempFolder.h"
#include "controller/ApplicationMain.h"
#include "controller/GameOver.h"
#include "harness/FreshRun.h"
#include "kit/Assets.h"
#include "kit/BitmapData.h"
#include "kit/Files.h"
#include "kit/HeadlessStage.h"
#include "kit/MessageBox.h"
#include "kit/SettingsStore.h"
#include "kit/Sound.h"
#include "kit/System.h"
#include "map/MapRenderer.h"
#include "shell/GameFiles.h"
#include "shell/Main.h"
#include "transition/Mosaic.h"
#include "ui/ChoiceDialog.h"
#include "ui/Text.h"

using shell_test::TempFolder;

namespace {

namespace fs = std::filesystem;

// The status the player's shell sees when the game's files are broken.
constexpr int FILES_BROKEN = 2;

struct Shown {
    std::string title, text;
};

// A game on a headless stage, put away however a test ends, leaving the statics as a new
// process has them.
struct HeadlessGame {
    std::unique_ptr<kit::HeadlessStage> headless = std::make_unique<kit::HeadlessStage>(640, 448);
    std::shared_ptr<Main> controller;
    ~HeadlessGame() {
        controller.reset();
        headless.reset();
        FreshRun::reset();
    }
};

struct GameFilesTest : ::testing::Test {
    TempFolder folder;  // entered; the run folder is folder.runFolder()
    std::vector<Shown> shown;

    void SetUp() override {
        ASSERT_TRUE(fs::exists(folder.runFolder() / GameFiles::CHECKSUMS))
            << "the build writes the list beside the manifest";
        linkRunFolder();
        kit::MessageBox::setHandler([this](const std::string& t, const std::string& x) { shown.push_back({t, x}); });
    }
    void TearDown() override {
        kit::MessageBox::setHandler({});
        kit::Assets::reset();  // the reads are checked no more
    }

    // Links every file of the list (and the list), and writes a save and the settings of
    // a player, which the check must leave as they are.
    void linkRunFolder() {
        const fs::path run = folder.runFolder();
        TempFolder::placeBuilt(run / GameFiles::CHECKSUMS, GameFiles::CHECKSUMS);
        std::ifstream list(run / GameFiles::CHECKSUMS);
        for (std::string digest, size, path; list >> digest >> size >> path;) {
            if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path());
            TempFolder::placeBuilt(run / path, path);
        }
        fs::create_directories("saves");
        kit::Files::writeText("saves/save001", SAVE);
        kit::Files::writeText("settings", SETTINGS);
    }
    // Empties the folder and links it afresh.
    void relink() {
        for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
        linkRunFolder();
        shown.clear();
    }
    // What a process started here exits with: the start's status, or CRASH_REPORT_WRITTEN
    // when a crash report was written; the folder goes first.
    [[noreturn]] void exitAfter(int status) {
        std::error_code ec;  // with few file handles left, nothing here may throw
        if (fs::exists("log", ec)) status = CRASH_REPORT_WRITTEN;
        fs::current_path(folder.runFolder(), ec);
        fs::remove_all(folder.path(), ec);
        ::_exit(status);
    }
    static void sayOnStandardError() {
        kit::MessageBox::setHandler(
            [](const std::string&, const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
    }

    static constexpr const char* SAVE = "a saved game";
    static constexpr const char* SETTINGS = "kit-settings 1\nhelp\tn\t999\n";
    static constexpr int CRASH_REPORT_WRITTEN = 99;
    // Past the splash screen, the frames that make the title screen.
    static constexpr int TITLE_FRAMES = 12;

    // Puts a file of its own in the place of a linked one.
    static void replace(const std::string& path, const std::string& bytes) {
        fs::remove(path);
        kit::Files::writeText(path, bytes);
    }
    static std::string original(const std::string& path) { return kit::Files::readText(path); }
    // Puts a copy of a linked file in its place with one byte other: its size stays.
    static void flipAByte(const std::string& path) {
        std::string bytes = original(path);
        bytes[bytes.size() / 2] ^= 0x5a;
        replace(path, bytes);
    }
    // The game on the title screen, "data/deities.png" damaged before the game reads it.
    static void startThenDamageAPicture(HeadlessGame& game) {
        ASSERT_TRUE(GameFiles::check());
        game.controller = Main::start(game.headless->stage());
        game.headless->step(Main::SPLASH_FRAMES + TITLE_FRAMES);
        flipAByte(DAMAGED_PICTURE);
    }
    static constexpr const char* DAMAGED_PICTURE = "data/deities.png";
    // The game ends on the damaged picture as the frames would end it (ApplicationMain):
    // what the player is told.
    std::string endOnTheDamagedPicture() {
        try {
            Main::getImage(DAMAGED_PICTURE);
            ADD_FAILURE() << "read as if whole";
        } catch (const kit::FileCheckError& e) {
            GameFiles::tellDamaged(e, GameFiles::Moment::Running);
        }
        return shown.empty() ? "" : shown.back().text;
    }
};

TEST_F(GameFilesTest, TheFilesAsBuiltLetTheGameStart) {
    EXPECT_EQ(GameFiles::problem(), std::nullopt);
    EXPECT_TRUE(GameFiles::check());
    EXPECT_TRUE(shown.empty());
}

TEST_F(GameFilesTest, EachKindOfDamageIsNamedWithWhatToDoAndNothingElseHappens) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string said;  // the file (or folder) and what is wrong with it
    };
    const Case cases[] = {
        {"no manifest", [] { fs::remove("manifest"); }, "file \"manifest\" is missing"},
        {"a damaged manifest", [] { replace("manifest", "ay4:hello"); }, "file \"manifest\" is damaged"},
        {"no list of the files", [] { fs::remove(GameFiles::CHECKSUMS); }, "file \"checksums\" is missing"},
        {"empty skills", [] { replace("data/skills", ""); }, "file \"data/skills\" is damaged"},
        {"followers cut short",
         [] {
             std::string whole = original("data/followers");
             replace("data/followers", whole.substr(0, whole.size() / 2));
         },
         "file \"data/followers\" is damaged"},
        {"a folder in place of the items",
         [] {
             fs::remove("data/items");
             fs::create_directory("data/items");
         },
         "file \"data/items\" is not a file"},
        {"no sprite sheet", [] { fs::remove("data/core.png"); }, "file \"data/core.png\" is missing"},
        {"a sprite sheet a byte longer", [] { replace("data/core.png", original("data/core.png") + "x"); },
         "file \"data/core.png\" is damaged"},
        {"no sound", [] { fs::remove("sound/click.ogg"); }, "file \"sound/click.ogg\" is missing"},
        {"a font of garbage", [] { replace("data/lofont.png", "not a picture at all"); },
         "file \"data/lofont.png\" is damaged"},
        {"a FIFO for a font",
         [] {
             fs::remove("data/hifont.png");
             ASSERT_EQ(::mkfifo("data/hifont.png", 0600), 0);
         },
         "file \"data/hifont.png\" is not a file"},
        {"a link to a copy of the skills elsewhere",
         [] {
             fs::rename("data/skills", "skills elsewhere");
             fs::create_symlink(fs::absolute("skills elsewhere"), "data/skills");
         },
         "file \"data/skills\" is a link, which the game does not follow."},
        {"a link to a copy of the list elsewhere",
         [] {
             fs::rename(GameFiles::CHECKSUMS, "list elsewhere");
             fs::create_symlink(fs::absolute("list elsewhere"), GameFiles::CHECKSUMS);
         },
         "file \"checksums\" is a link, which the game does not follow."},
        {"the data folder a link to a copy elsewhere",
         [] {
             fs::rename("data", "data elsewhere");
             fs::create_symlink(fs::absolute("data elsewhere"), "data");
         },
         "folder \"data\" is a link, which the game does not follow."},
        {"a file in the sounds' folder's place",
         [] {
             fs::remove_all("sound");
             replace("sound", "a file");
         },
         "folder \"sound\" is not a folder"},
        {"the licences a byte other", [] { flipAByte(GameFiles::LICENCES); }, "file \"Licenses.txt\" is damaged"},
    };
    for (const auto& c : cases) {
        c.damage();
        EXPECT_FALSE(GameFiles::check()) << c.what;
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_EQ(shown[0].title, "Quorveld") << c.what;
        EXPECT_NE(shown[0].text.find("Quorveld cannot start: its " + c.said), std::string::npos)
            << c.what << ": " << shown[0].text;
        EXPECT_NE(shown[0].text.find("./run.sh"), std::string::npos) << c.what << ": what to do";
        EXPECT_FALSE(fs::exists("log")) << c.what << ": no crash report";
        EXPECT_EQ(kit::Files::readText("saves/save001"), SAVE) << c.what;
        EXPECT_EQ(kit::Files::readText("settings"), SETTINGS) << c.what;
        relink();
    }
}

// A file of its size but other bytes passes the start, which reads nothing, and is named
// when first read, whatever reads it, before anything is made of it.
TEST_F(GameFilesTest, AFileDamagedWithinItsSizeIsNamedWhenFirstRead) {
    struct Case {
        const char* file;
        std::function<void()> read;
    } cases[] = {
        {"data/core.png", [] { kit::Assets::getBitmapData("data/core.png"); }},
        {"data/spells", [] { kit::Assets::getBytes("data/spells"); }},
        {"data/volume.xml", [] { kit::Assets::getText("data/volume.xml"); }},
        {"sound/click.ogg", [] { kit::Assets::getSound("sound/click.ogg"); }},
        {"sound/Title.ogg", [] { kit::Assets::getMusic("sound/Title.ogg"); }},
        {"manifest", [] { kit::Assets::exists("data/core.png"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        flipAByte(c.file);
        ASSERT_EQ(GameFiles::problem(), std::nullopt) << "nothing read at start";
        try {
            c.read();
            ADD_FAILURE() << "read as if whole";
        } catch (const kit::FileCheckError& e) {
            EXPECT_EQ(e.path(), c.file);
            EXPECT_EQ(e.problem(), kit::FileCheckError::Problem::Damaged);
        }
        kit::Assets::reset();
        relink();
    }
}

// A link put where the build wrote a file, or one of its folders, once the start has
// checked them, is named as a link, with its name, when the game reads the file, which is
// never read through it.
TEST_F(GameFilesTest, ALinkMetWhenAFileIsReadIsNamedAsALink) {
    struct Case {
        const char* linked;
        std::function<void()> read;
        const char* named;
    } cases[] = {
        {"data/core.png", [] { kit::Assets::getBitmapData("data/core.png"); }, "its file \"data/core.png\" is a link"},
        {"sound", [] { kit::Assets::getSound("sound/click.ogg"); }, "its folder \"sound\" is a link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linked);
        ASSERT_EQ(GameFiles::problem(), std::nullopt);
        fs::rename(c.linked, "elsewhere");
        fs::create_symlink(fs::absolute("elsewhere"), c.linked);
        try {
            c.read();
            ADD_FAILURE() << "read through the link";
        } catch (const kit::FileCheckError& e) {
            EXPECT_EQ(e.problem(), kit::FileCheckError::Problem::Link);
            GameFiles::tellDamaged(e, GameFiles::Moment::Starting);
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].text.find(c.named), std::string::npos) << shown[0].text;
        kit::Assets::reset();
        relink();
    }
}

// The real start, in a process of its own: it ends with its own status, before any window
// or crash reporter, and says on standard error what the box said.
TEST_F(GameFilesTest, TheGameEndsWithItsStatusBeforeItsWindowOpens) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fs::remove("data/items");
    fs::create_directory("data/items");
    auto start = [&] {
        sayOnStandardError();
        exitAfter(ApplicationMain::start());
    };
    EXPECT_EXIT(start(), ::testing::ExitedWithCode(FILES_BROKEN), "\"data/items\" is not a file");
}

// A sound found damaged once the game runs costs the player nothing of the play: it is
// named once, with what to do, and stays silent, its damaged bytes never played; the
// frames go on. Before the first frame it stops the start as any file does.
TEST_F(GameFilesTest, ADamagedSoundIsNamedOnceAndTheGamePlaysOnWithoutIt) {
    kit::SettingsStore::setFolder((folder.path() / "config").string());
    flipAByte("sound/Title.ogg");
    flipAByte("sound/click.ogg");
    ASSERT_TRUE(GameFiles::check());
    HeadlessGame game;
    game.controller = Main::start(game.headless->stage());
    auto& headless = game.headless;
    EXPECT_THROW(Main::playSFX("click"), kit::FileCheckError) << "before the first frame";
    Main::music_cache.clear();
    shown.clear();

    headless->step(Main::SPLASH_FRAMES + TITLE_FRAMES);  // the title screen's music
    auto* choices = shell_test::ShellStage::titleChoices();
    ASSERT_NE(choices, nullptr) << "the title screen";
    constexpr int OPTIONS = 2;
    for (int time = 0; time < 2; ++time) {  // the click's sound, twice
        auto at = choices->entryText(OPTIONS).localToGlobal({5, 5});
        headless->click(at.x, at.y);
        headless->step(transition::Mosaic::FRAMES);
        ASSERT_FALSE(Main::menus.empty()) << "the options open";
        headless->keyUp(27);
        headless->step(transition::Mosaic::FRAMES);
    }
    ASSERT_EQ(shown.size(), 2u);
    const char* files[] = {"sound/Title.ogg", "sound/click.ogg"};
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, std::string("Quorveld plays on without it: its file \"") + files[i] +
                                     "\" is damaged.\n\nBuilding the game again with ./run.sh writes its files anew.");
    }
    for (const char* id : {"Title", "click"}) {
        auto sound = Main::getCachedSound(id);
        ASSERT_NE(sound, nullptr) << id;
        EXPECT_FALSE(sound->valid()) << id << " plays silently";
    }
    EXPECT_TRUE(Main::getCachedSound("Title")->isMusic());
    EXPECT_TRUE(Main::getCachedSound("drop")->valid()) << "a sound as built plays";
}

// A damaged file found as the game reads it stops the frames before anything is made of
// it, whether the first frame reads it (the splash screen's picture) or a later one (the
// catalogues, read when the title screen is made); the start then tells the player so
// (ApplicationMain, which ends with FILES_BROKEN).
TEST_F(GameFilesTest, AFileFoundDamagedAsTheGameReadsItStopsTheFrames) {
    kit::SettingsStore::setFolder((folder.path() / "config").string());
    for (const char* file : {"data/screens.png", "data/spells"}) {
        SCOPED_TRACE(file);
        flipAByte(file);
        ASSERT_TRUE(GameFiles::check());
        {
            HeadlessGame game;
            try {
                game.controller = Main::start(game.headless->stage());
                game.headless->step(Main::SPLASH_FRAMES + TITLE_FRAMES);
                ADD_FAILURE() << "played on";
            } catch (const kit::FileCheckError& e) {
                EXPECT_EQ(e.path(), file);
                GameFiles::tellDamaged(e, GameFiles::Moment::Running);
            }
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(shown[0].text.find(std::string("Quorveld cannot go on: its file \"") + file + "\" is damaged."),
                      std::string::npos)
                << shown[0].text;
            EXPECT_NE(shown[0].text.find("./run.sh"), std::string::npos) << "what to do";
        }
        relink();
    }
}

// A picture found damaged as a running game first reads it ends the game, but the player
// keeps what they played since the last autosave: the game in play goes to a slot of its
// own, named in the message, never over the autosave or another slot. With no game in play
// nothing is written.
TEST_F(GameFilesTest, ADamagedPictureMetInPlayKeepsTheGameInASlotOfItsOwn) {
    kit::SettingsStore::setFolder((folder.path() / "config").string());
    HeadlessGame game;
    ASSERT_NO_FATAL_FAILURE(startThenDamageAPicture(game));
    std::string said = endOnTheDamagedPicture();
    EXPECT_NE(said.find("Quorveld cannot go on: its file \"data/deities.png\" is damaged."), std::string::npos) << said;
    EXPECT_EQ(said.find("saved as"), std::string::npos) << "no game in play: " << said;
    EXPECT_FALSE(fs::exists("saves/rescued"));

    Main::newGame("Orla", 0, 1, 3);
    ASSERT_TRUE(Main::autosave());
    const std::string autosave = kit::Files::readText("saves/autosave");
    Main::gold = 4321;  // picked up since the autosave
    for (const char* slot : {"rescued", "rescued-2"}) {  // the second time, the first is taken
        SCOPED_TRACE(slot);
        said = endOnTheDamagedPicture();
        EXPECT_NE(said.find("\"data/deities.png\" is damaged."), std::string::npos) << said;
        EXPECT_NE(said.find(std::string("saved as \"") + slot + "\""), std::string::npos) << said;
        EXPECT_NE(said.find("./run.sh"), std::string::npos) << "what to do: " << said;
        ASSERT_TRUE(Main::saveExists(slot));
        Main::gold = 4321 + 1;
    }
    EXPECT_EQ(kit::Files::readText("saves/autosave"), autosave) << "the autosave is as it was";
    EXPECT_EQ(kit::Files::readText("saves/save001"), SAVE) << "the player's slot is as it was";
    kit::ByteArray rescued = Main::loadFile("rescued");
    Main::uncompress(rescued);
    Main::gold = 0;
    ASSERT_TRUE(Main::load(rescued, false));
    EXPECT_EQ(Main::gold, 4321) << "the game as the player left it";
}

// Whatever takes the rescue slot's name (a folder, a FIFO, a link that leads nowhere) is no
// free name: the game in play goes to the next, and what was there stays as it was.
TEST_F(GameFilesTest, ARescueGoesPastWhateverTakesItsName) {
    kit::SettingsStore::setFolder((folder.path() / "config").string());
    HeadlessGame game;
    ASSERT_NO_FATAL_FAILURE(startThenDamageAPicture(game));
    Main::newGame("Orla", 0, 1, 3);
    const fs::path taken = "saves/rescued";
    const struct {
        const char* kind;
        std::function<void()> make;
        fs::file_type type;
    } takers[] = {
        {"folder", [&] { fs::create_directory(taken); }, fs::file_type::directory},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(taken.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"link to nothing", [&] { fs::create_symlink("nowhere", taken); }, fs::file_type::symlink},
    };
    for (const auto& t : takers) {
        SCOPED_TRACE(t.kind);
        t.make();
        Main::gold = 4321;
        const std::string said = endOnTheDamagedPicture();
        ASSERT_NE(said.find("saved as \"rescued-2\""), std::string::npos) << said;
        kit::ByteArray rescued = Main::loadFile("rescued-2");
        Main::uncompress(rescued);
        Main::gold = 0;
        ASSERT_TRUE(Main::load(rescued, false));
        EXPECT_EQ(Main::gold, 4321) << "the game as the player left it";
        EXPECT_EQ(fs::symlink_status(taken).type(), t.type) << "left as it was";
        fs::remove(taken);
        fs::remove("saves/rescued-2");
    }
}

// Back at the last checkpoint after a defeat, a file of the game that the load reads first
// and finds damaged is named like any other, not taken for an autosave that cannot be read
// (which goes to the title screen unnamed). The lost game is not saved: the autosave,
// left as it was, is what the player has.
TEST_F(GameFilesTest, ADamagedFileMetOnTheWayBackToTheCheckpointIsNamed) {
    kit::SettingsStore::setFolder((folder.path() / "config").string());
    ASSERT_TRUE(GameFiles::check());
    HeadlessGame game;
    game.controller = Main::start(game.headless->stage());
    game.headless->step(Main::SPLASH_FRAMES + TITLE_FRAMES);
    Main::newGame("Orla", 0, 1, 3);
    ASSERT_TRUE(Main::autosave());
    const std::string autosave = kit::Files::readText("saves/autosave");
    Main::showGameOver();
    game.headless->step(transition::Mosaic::FRAMES);
    ASSERT_NE(dynamic_cast<GameOver*>(Main::instance->getView()), nullptr);
    // The world map's picture not read yet in this run, and damaged.
    map::MapRenderer::map.reset();
    kit::Assets::clearCache();
    flipAByte(map::MapRenderer::PICTURE);
    try {
        GameOver::returnToLastCheckpoint();
        game.headless->step(transition::Mosaic::FRAMES);
        ADD_FAILURE() << "played on; the view is " << (Main::instance->getView() ? "some view" : "none");
    } catch (const kit::FileCheckError& e) {
        EXPECT_EQ(e.path(), map::MapRenderer::PICTURE);
        GameFiles::tellDamaged(e, GameFiles::Moment::Running);
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("Quorveld cannot go on: its file \"data/map.png\" is damaged."), std::string::npos)
        << shown[0].text;
    EXPECT_EQ(shown[0].text.find("saved as"), std::string::npos) << shown[0].text;
    EXPECT_FALSE(fs::exists("saves/rescued"));
    EXPECT_EQ(kit::Files::readText("saves/autosave"), autosave);
}

// Too few file handles for the game: raised when the system allows it, else named.
TEST_F(GameFilesTest, TooFewFileHandlesAreRaisedOrNamed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr rlim_t FEW = 12, NEEDED = 64, ENOUGH = 4096;  // the game needs 64 (its message says so)
    auto limitTo = [](rlim_t soft, rlim_t hard) {
        const rlimit limit{soft, hard};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(1);
    };
    auto startWithFew = [&] {
        limitTo(FEW, FEW);
        sayOnStandardError();
        exitAfter(ApplicationMain::start());
    };
    EXPECT_EXIT(startWithFew(), ::testing::ExitedWithCode(FILES_BROKEN),
                "the system lets it open only 12 files at once, and it needs 64");
    // A hard limit above what the game needs: it takes what it needs (the check alone is
    // asked here, the start would open the window).
    auto checkWithRoom = [&] {
        limitTo(FEW, ENOUGH);
        exitAfter(GameFiles::problem() || kit::System::fileHandleLimit() < NEEDED ? 1 : 0);
    };
    EXPECT_EXIT(checkWithRoom(), ::testing::ExitedWithCode(0), "");
}

} // namespace
