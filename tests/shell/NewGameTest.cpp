#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "ShellStage.h"
#include "fixtures/AsAnotherUser.h"
#include "kit/Files.h"
#include "shell/KeptAutosaves.h"
#include "cutscenes/Scene1.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/SaveSlots.h"
#include "transition/Mosaic.h"
#include "ui/ConfirmWindow.h"
#include "ui/Text.h"
#include "ui/newgame/EnterName.h"
#include "ui/newgame/SelectAlignment.h"
#include "ui/newgame/SelectFollower.h"

using shell_test::ShellStage;

namespace {

struct NewGameTest : ::testing::Test {
    ShellStage shell;
    void SetUp() override { shell.toTitle(); }
    template <class T>
    static bool queued() {
        return dynamic_cast<T*>(Main::open_menu.get()) != nullptr;
    }
    static bool mosaicRunning() {
        auto* m = dynamic_cast<transition::Mosaic*>(Main::instance->getChildAt(0));
        return m && m->running();
    }
    // Clicks New Game on the title screen and lets what it opens slide in.
    void clickNewGame() {
        constexpr int NEW_GAME = 0;
        ASSERT_TRUE(shell.clickTitleChoice(NEW_GAME)) << "the title screen's choices";
        shell.pastMosaic();
    }
    // Every name the last autosave could be kept aside under: the first `keptFiles` taken by
    // kept autosaves, the others by folders no game removes.
    static void takeKeptNames(int keptFiles) {
        namespace fs = std::filesystem;
        fs::create_directories(Main::SAVES_DIR);
        for (int n = 1; n <= 100; ++n) {
            const fs::path p = ShellStage::keptAutosave(n);
            if (n <= keptFiles) std::ofstream(p) << "game " << n;
            else fs::create_directory(p);
        }
    }
};

} // namespace

// The title screen's chain: each step keeps what was chosen, and the last builds the
// game before the opening scene goes on.
TEST_F(NewGameTest, EachStepKeepsItsChoiceAndTheLastStartsTheGameBeforeTheSceneGoesOn) {
    auto title = std::dynamic_pointer_cast<MainMenu>(Main::instance->getView()->shared_from_this());
    ASSERT_NE(title, nullptr);
    title->selectAlignment("Orla", 1);
    EXPECT_EQ(MainMenu::player_name, "Orla");
    EXPECT_EQ(MainMenu::player_gender, 1);
    EXPECT_TRUE(queued<ui::SelectAlignment>());

    title->showOpening(2);
    EXPECT_EQ(MainMenu::player_alignment, 2);
    EXPECT_TRUE(mosaicRunning());
    EXPECT_NE(dynamic_cast<cutscenes::Scene1*>(Main::instance->getView()), nullptr);
    EXPECT_EQ(Main::instance->inner->numChildren(), 1) << "no menu button over the opening scene";
    EXPECT_TRUE(Main::menus.empty());
    shell.pastMosaic();

    int continued = 0;
    MainMenu::selectFollower([&] {
        ++continued;
        ASSERT_NE(Main::player, nullptr) << "the game exists before the scene goes on";
        EXPECT_EQ(Main::player->name, "Orla");
        EXPECT_EQ(Main::player->gender, 1);
        EXPECT_EQ(Main::player->alignment, 2);
        ASSERT_EQ(Main::player_team.size(), 1u);
        EXPECT_EQ(Main::player_team.front()->type->id, 12);
    });
    EXPECT_TRUE(queued<ui::SelectFollower>());
    EXPECT_EQ(continued, 0);
    MainMenu::startGame(12);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(Main::isMap());
}

// Beginning a new game moves the last game's autosave aside, never over another slot: each
// earlier kept autosave stays as it was, and the new game starts without one. A few are
// kept: the oldest go, never the one just kept, so Load Game does not fill with them.
TEST_F(NewGameTest, BeginningAGameKeepsTheLastAutosavesAsideAndOnlyAFew) {
    namespace fs = std::filesystem;
    const fs::path saves = "saves";  // beside the game, where the player finds them
    auto read = [&](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Each game's autosave written a minute after the last one's.
    int minutes = 0;
    auto autosave = [&](const std::string& bytes) {
        fs::create_directories(saves);
        std::ofstream(saves / "autosave", std::ios::binary) << bytes;
        fs::last_write_time(saves / "autosave", fs::file_time_type::clock::now() - std::chrono::hours(1) +
                                                    std::chrono::minutes(++minutes));
    };
    auto kept = [&] {
        std::multiset<std::string> games;
        for (const auto& e : fs::directory_iterator(saves))
            if (e.path().filename().string().starts_with("autosave.kept")) games.insert(read(e.path()));
        return games;
    };
    MainMenu::selectFollower({});
    MainMenu::startGame(12);
    EXPECT_FALSE(fs::exists(saves / "autosave.kept")) << "no autosave, nothing kept";

    autosave("game 1");
    MainMenu::startGame(12);
    EXPECT_FALSE(fs::exists(saves / "autosave"));
    EXPECT_EQ(read(saves / "autosave.kept"), "game 1");
    autosave("game 2");
    MainMenu::startGame(12);
    EXPECT_EQ(read(saves / "autosave.kept"), "game 1");
    EXPECT_EQ(read(saves / "autosave.kept-2"), "game 2");
    for (int game = 3; game <= 5; ++game) {
        autosave("game " + std::to_string(game));
        MainMenu::startGame(12);
    }
    EXPECT_EQ(kept(), (std::multiset<std::string>{"game 3", "game 4", "game 5"}));
    EXPECT_TRUE(Main::isMap()) << "the game begins all the same";
}

// An earlier version kept every autosave it moved aside, up to a hundred names: this version
// did not write them and removes none of them, game after game; the last autosave is kept
// all the same, and of its own only the newest few stay. Nothing is asked.
TEST_F(NewGameTest, WhatAnEarlierVersionKeptIsLeftAsItWas) {
    namespace fs = std::filesystem;
    const fs::path saves = Main::SAVES_DIR;
    fs::create_directories(saves);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(200);
    constexpr int EARLIER_VERSIONS_NAMES = 100;  // autosave.previous, then -2 to -100
    auto earlierName = [](int n) {
        return kit::Files::asideName((std::filesystem::path(Main::SAVES_DIR) / Main::AUTOSAVE).string(), KeptAutosaves::EARLIER_TAG, n);
    };
    for (int n = 1; n <= EARLIER_VERSIONS_NAMES; ++n) {
        std::ofstream(earlierName(n)) << "earlier game " << n;
        fs::last_write_time(earlierName(n), old + std::chrono::hours(n));  // the higher the newer
    }
    MainMenu::selectFollower({});
    for (int game = 1; game <= 5; ++game) {
        std::ofstream(saves / "autosave") << "game " << game;
        MainMenu::startGame(12);
        EXPECT_EQ(Main::open_menu, nullptr) << "nothing to ask";
        EXPECT_FALSE(fs::exists(saves / "autosave"));
    }
    for (int n = 1; n <= EARLIER_VERSIONS_NAMES; ++n) {
        std::ifstream in(earlierName(n));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier game " + std::to_string(n));
    }
    int own = 0;
    for (const auto& e : fs::directory_iterator(saves)) own += e.path().filename().string().starts_with("autosave.kept");
    EXPECT_EQ(own, KeptAutosaves::MOST_KEPT) << "of this version's own, the prior, older and oldest";
}

// Every name taken, some by folders no game removes and the oldest by kept autosaves: with
// three kept autosaves the oldest can go and the last one take its name, so New Game goes
// straight to the name; with two nothing can go, and New Game asks first.
TEST_F(NewGameTest, NamesTakenByFoldersAskOnlyWhenTooFewKeptAutosavesCanGo) {
    namespace fs = std::filesystem;
    struct Case {
        int keptFiles;  // under the first names; folders under the others
        bool asks;
    } cases[] = {{3, false}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keptFiles);
        const fs::path saves = Main::SAVES_DIR;
        fs::remove_all(saves);
        takeKeptNames(c.keptFiles);
        std::ofstream(saves / "autosave") << "last game";
        ASSERT_NO_FATAL_FAILURE(clickNewGame());
        EXPECT_EQ(dynamic_cast<ui::ConfirmWindow*>(Main::peekLast()) != nullptr, c.asks);
        EXPECT_EQ(dynamic_cast<ui::EnterName*>(Main::peekLast()) != nullptr, !c.asks);
        shell.escape();
        shell.pastMosaic();
        ASSERT_TRUE(Main::menus.empty()) << "back at the title";
    }
}

// A Yes given to one New Game (the last autosave to be replaced) answers for that game
// alone: the next New Game, should the autosave once more be impossible to keep aside by
// the time it begins, asks again.
TEST_F(NewGameTest, AYesToAnEarlierNewGameDoesNotAnswerForTheNext) {
    namespace fs = std::filesystem;
    const fs::path saves = Main::SAVES_DIR;
    takeKeptNames(0);
    std::ofstream(saves / "autosave") << "last game";
    ASSERT_NO_FATAL_FAILURE(clickNewGame());
    auto* asked = dynamic_cast<ui::ConfirmWindow*>(Main::peekLast());
    ASSERT_NE(asked, nullptr);
    ASSERT_TRUE(shell.clickConfirm(*asked, true));
    shell.pastMosaic();
    ASSERT_NE(dynamic_cast<ui::EnterName*>(Main::peekLast()), nullptr) << "Yes goes on to the name";
    shell.escape();  // and the player goes back to the title after all
    shell.pastMosaic();
    ASSERT_TRUE(Main::menus.empty());

    fs::remove_all(saves);
    fs::create_directories(saves);
    std::ofstream(saves / "autosave") << "last game";
    ASSERT_NO_FATAL_FAILURE(clickNewGame());
    ASSERT_NE(dynamic_cast<ui::EnterName*>(Main::peekLast()), nullptr) << "nothing to ask this time";
    takeKeptNames(0);  // every name taken again before the game begins
    MainMenu::selectFollower({});
    MainMenu::startGame(12);
    EXPECT_TRUE(queued<ui::ConfirmWindow>()) << "asked again before the autosave can be replaced";
    EXPECT_EQ(Main::player, nullptr) << "no game begun";
}

// A new game looks up the few names a kept autosave may have, never the whole saves folder
// (which may hold a million slots): in a folder the player may write but not list, the
// last autosave is kept aside and the oldest kept one goes all the same. Root may list any
// folder: the player here is another account.
TEST_F(NewGameTest, KeptAutosavesAreLookedUpByNameNotListed) {
    constexpr uid_t STRANGER = 54321;  // an account no one has
    namespace fs = std::filesystem;
    const fs::path saves = Main::SAVES_DIR;
    fs::create_directories(saves);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(10);
    for (int n = 1; n <= KeptAutosaves::MOST_KEPT; ++n) {
        std::ofstream(ShellStage::keptAutosave(n)) << "game " << n;
        fs::last_write_time(ShellStage::keptAutosave(n), old + std::chrono::hours(n));  // the first the oldest
    }
    std::ofstream(saves / "autosave") << "last game";
    auto writableNotListable = [&] {
        ::chmod(".", 0755);
        ::chmod(saves.c_str(), 0333);
    };
    if (!fixtures::anotherUserReads(STRANGER, "data/ui-bg.png", writableNotListable))
        GTEST_SKIP() << "the build lies under a folder another account cannot enter";
    auto keptAsEver = [&] {
        MainMenu::selectFollower({});
        MainMenu::startGame(12);
        const int newest = KeptAutosaves::MOST_KEPT + 1;  // the first free name
        std::ifstream kept(ShellStage::keptAutosave(newest));
        return Main::isMap() && std::string(std::istreambuf_iterator<char>(kept), {}) == "last game" &&
               !fs::exists(ShellStage::keptAutosave(1)) && fs::exists(ShellStage::keptAutosave(2));
    };
    EXPECT_TRUE(fixtures::passesAsAnotherUser(STRANGER, keptAsEver, writableNotListable));
}

// A saves folder the player may not write, the last game's autosave in it: New Game asks at
// once, before the name window, so that nothing of the new game is played before the player
// knows. Root may write in any folder: the player here is another account.
TEST_F(NewGameTest, ASavesFolderThePlayerCannotWriteIsAskedAboutBeforeTheName) {
    constexpr uid_t STRANGER = 54321;  // an account no one has
    namespace fs = std::filesystem;
    const fs::path saves = Main::SAVES_DIR;
    fs::create_directories(saves);
    std::ofstream(saves / "autosave") << "last game";
    auto lookedIn = [&] {  // the game's folder open to all, the saves folder written by root alone
        ::chmod(".", 0755);
        ::chmod(saves.c_str(), 0755);
        ::chmod((saves / "autosave").c_str(), 0644);
    };
    if (!fixtures::anotherUserReads(STRANGER, "data/ui-bg.png", lookedIn))
        GTEST_SKIP() << "the build lies under a folder another account cannot enter";
    auto asksFirst = [&] {
        constexpr int NEW_GAME = 0;
        if (!shell.clickTitleChoice(NEW_GAME)) return false;
        shell.pastMosaic();
        return dynamic_cast<ui::ConfirmWindow*>(Main::peekLast()) != nullptr && !queued<ui::EnterName>() &&
               fs::exists(saves / "autosave");
    };
    EXPECT_TRUE(fixtures::passesAsAnotherUser(STRANGER, asksFirst, lookedIn));
}

namespace {

// What the saves screens show for each kept autosave, by its file's name.
std::map<std::string, std::string> keptLabels() {
    SaveSlots slots = SaveSlots::ofFolder();
    while (!slots.listMore()) {
    }
    std::map<std::string, std::string> labels;
    for (size_t i = 0; i < slots.names().size(); ++i)
        if (KeptAutosaves::isKeptIn(Main::SAVES_DIR, slots.names()[i])) labels[slots.names()[i]] = slots.shownName(i);
    return labels;
}

std::string contentsOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// The last name a kept autosave may take ("autosave.kept-100") holds one like every other
// name: listed by its age, and let go in its turn when it is the oldest. The names before
// the last few are taken by folders no game removes.
TEST_F(NewGameTest, TheLastKeptAutosavesNameIsKeptAndThinnedLikeTheOthers) {
    namespace fs = std::filesystem;
    const fs::path saves = Main::SAVES_DIR;
    constexpr int LAST = kit::Files::MOST_ASIDE_NAMES, KEPT = KeptAutosaves::MOST_KEPT;
    fs::create_directories(saves);
    for (int n = 1; n <= LAST - KEPT; ++n) fs::create_directory(ShellStage::keptAutosave(n));
    MainMenu::selectFollower({});
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (int game = 1; game <= 2 * KEPT; ++game) {
        SCOPED_TRACE(game);
        std::ofstream(saves / "autosave") << "game " << game;
        fs::last_write_time(saves / "autosave", anHourAgo + std::chrono::minutes(game));
        MainMenu::startGame(12);
        ASSERT_EQ(Main::open_menu, nullptr) << "the last autosave could not be kept";
        std::set<std::string> kept, newest;
        for (int n = LAST - KEPT + 1; n <= LAST; ++n)
            if (fs::is_regular_file(ShellStage::keptAutosave(n))) kept.insert(contentsOf(ShellStage::keptAutosave(n)));
        for (int g = std::max(1, game - KEPT + 1); g <= game; ++g) newest.insert("game " + std::to_string(g));
        EXPECT_EQ(kept, newest);
    }
    EXPECT_EQ(contentsOf(ShellStage::keptAutosave(LAST)), "game " + std::to_string(2 * KEPT));
    EXPECT_EQ(keptLabels()[ShellStage::keptAutosave(LAST).filename().string()], "Prior autosave");
}

// New games begun within a second of one another keep their autosaves in the order they
// were made: the newest is the "Prior autosave", the others older in turn, and the oldest
// is the one let go.
TEST_F(NewGameTest, AutosavesKeptWithinASecondKeepTheOrderTheyWereMadeIn) {
    namespace fs = std::filesystem;
    constexpr int GAMES = KeptAutosaves::MOST_KEPT + 1;
    MainMenu::selectFollower({});
    std::vector<std::string> made;  // each game's last autosave, the first game's first
    for (int game = 1; game <= GAMES; ++game) {
        MainMenu::startGame(12);
        Main::gold = game;
        ASSERT_TRUE(Main::autosave());
        made.push_back(contentsOf(fs::path(Main::SAVES_DIR) / Main::AUTOSAVE));
    }
    MainMenu::startGame(12);  // keeps the last game's aside too
    std::map<std::string, std::string> shown;  // the label, and the game kept under it
    for (const auto& [name, label] : keptLabels()) shown[label] = contentsOf(fs::path(Main::SAVES_DIR) / name);
    EXPECT_EQ(shown.size(), size_t(KeptAutosaves::MOST_KEPT));
    EXPECT_EQ(shown["Prior autosave"], made[GAMES - 1]);
    EXPECT_EQ(shown["Older autosave"], made[GAMES - 2]);
    EXPECT_EQ(shown["Oldest autosave"], made[GAMES - 3]);
}
