// The first hours of a game, played from the title screen: a new game named and aligned,
// the opening ceremony, the first follower, the rival's challenge, the world map, travel
// to an area, a walk into an enemy group, a battle won with a convert spell that wins a
// follower over, a chest, a checkpoint, the team rearranged in the team manager, and the
// game saved through the save screen and loaded back through the load screen.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "Playthrough.h"
#include "cutscenes/Scene1.h"
#include "kit/Files.h"
#include "kit/Random.h"
#include "map/MapLocation.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "shell/ShellStage.h"
#include "ui/ConfirmWindow.h"
#include "ui/followers/FollowerManager.h"
#include "ui/newgame/EnterName.h"
#include "ui/newgame/SelectAlignment.h"
#include "ui/newgame/SelectFollower.h"
#include "world/Events.h"

namespace playthrough {
namespace {

using shell_test::ShellStage;

constexpr int MAX_BATTLES = 5;

class OpeningRoad : public Playthrough {
protected:
    // New Game from the title, the name typed and Good chosen, to the ceremony's start.
    void toCeremony(const std::string& name = "Orla") {
        ASSERT_TRUE(play.titleChoice("New Game"));
        ASSERT_NO_FATAL_FAILURE(nameAndAlign(name));
    }
    // From the name window: the name typed and Good chosen, to the ceremony's start.
    void nameAndAlign(const std::string& name) {
        ASSERT_NE(play.awaitWindow<ui::EnterName>("the name window"), nullptr);
        play.type(name);
        play.key(kit::Keyboard::ENTER);
        auto alignment = play.awaitWindow<ui::SelectAlignment>("the alignment window");
        ASSERT_NE(alignment, nullptr);
        for (int i = 0; i < 3 && !Driver::findButton(*alignment->page(), "Select Good"); ++i) {
            play.key(kit::Keyboard::RIGHT);
            play.step(Driver::SLIDE_FRAMES);
        }
        ASSERT_TRUE(play.clickButton("Select Good"));
        ASSERT_TRUE(play.awaitView<cutscenes::Scene1>("the opening ceremony"));
    }
    // New Game, the name typed, Good chosen, the ceremony, the first follower and the
    // rival's challenge, to the world map with nothing open.
    void newGame(const std::string& name = "Orla") {
        ASSERT_NO_FATAL_FAILURE(toCeremony(name));
        play.readBoxes();
        auto first = play.awaitWindow<ui::SelectFollower>("the first-follower window");
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(play.clickButton("Choose"));
        ASSERT_TRUE(play.await("the world map", [] { return Main::isMap(); }));
        ASSERT_TRUE(play.settle("the world map after the rival's challenge", [] { return Main::isMap(); }));
        ASSERT_NE(Main::player, nullptr);
        EXPECT_EQ(Main::player->name, name);
        EXPECT_EQ(Main::player->alignment, GOOD);
        ASSERT_EQ(Main::player_team.size(), 1u);
    }

    // Walks into the nearest enemy group; the battle screen once it takes input.
    void walkIntoAGroup() {
        auto groups = AreaMap::enemyCellsNearestFirst();
        ASSERT_FALSE(groups.empty()) << "the area has enemy groups";
        for (auto g : groups) {
            if (AreaMap::routeTo(g).empty()) continue;
            ASSERT_TRUE(play.walkTo(g));
            if (!Main::isArea()) break;
        }
        ASSERT_TRUE(play.await("a battle", [] { return Main::isBattle(); }));
        play.scene.shell.pastMosaic();
    }

    // Casts Convert on the first enemy whenever the deity can, until the battle ends.
    void fightConverting() {
        auto battle = Driver::battle().battle;
        for (int i = 0; i < 400 && battle->result == Battle::IN_PROGRESS; ++i) {
            if (Main::player->recharge == 0 && Main::menus.empty() && Driver::battle().team2->numChildren() > 0)
                play.castOnEnemy(CONVERT_SLOT, 0);
            play.step(10);
        }
        ASSERT_NE(battle->result, Battle::IN_PROGRESS) << "the battle ends";
        EXPECT_EQ(battle->result, Battle::TEAM1_VICTORY);
    }

    // A save slot's bytes as they lie on disk, "" for none.
    static std::string slotBytes(const std::string& name) {
        std::ifstream in(std::string(Main::SAVES_DIR) + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Every name the last game's autosave could be kept aside under, taken (by folders no
    // game removes) or freed again.
    static void takeKeptNames() {
        for (int n = 1; n <= kit::Files::MOST_ASIDE_NAMES; ++n)
            std::filesystem::create_directories(ShellStage::keptAutosave(n));
    }
    static void freeKeptNames() {
        for (int n = 1; n <= kit::Files::MOST_ASIDE_NAMES; ++n) {
            const auto kept = ShellStage::keptAutosave(n);
            if (std::filesystem::is_directory(kept)) std::filesystem::remove(kept);
        }
    }
    // Every line of a window, blanks left out.
    static std::string textOf(kit::DisplayObjectContainer& w) {
        std::string s;
        for (int i = 0; i < w.numChildren(); ++i)
            if (auto* t = dynamic_cast<ui::Text*>(w.getChildAt(i))) s += Driver::shown(*t);
        return s;
    }

    // Gold and every item, piece of equipment and book owned, counted together.
    static int possessions() {
        int n = Main::gold;
        for (const auto* list : {&Main::item_list, &Main::equipment_list, &Main::book_list})
            n += std::accumulate(list->begin(), list->end(), 0);
        return n;
    }

};

// One seed, one game: the opening road to the first battles of the first field, played
// twice from one seed, prints the same lines, though the second game finds the heap laid
// out otherwise (nothing a seed decides may follow where objects land in memory).
class OneSeed : public OpeningRoad {
protected:
    static constexpr int STRETCH_BATTLES = 2;

    // The stretch from the title screen; what it printed: the team and the field as the
    // game began, each battle's end and the team after it, and where the party stood.
    void playStretch(std::vector<std::string>& printed) {
        kit::Random::seed(SEED);
        ASSERT_NO_FATAL_FAILURE(newGame());
        printed.push_back("map: " + team() + " gold " + std::to_string(Main::gold));
        ASSERT_TRUE(play.travelTo("Grandyn Hills"));
        ASSERT_TRUE(play.await("the area", [] { return Main::isArea(); }));
        play.scene.shell.pastMosaic();
        ASSERT_TRUE(play.settle("the area", [] { return Main::isArea(); }));
        printed.push_back("area: " + cells(AreaMap::enemyCells()) + " party at " + cells({Driver::partyCell()}));
        for (int i = 0; i < STRETCH_BATTLES; ++i) {
            ASSERT_NO_FATAL_FAILURE(walkIntoAGroup());
            auto battle = Driver::battle().battle;
            ASSERT_NO_FATAL_FAILURE(fightConverting());
            printed.push_back("battle " + std::to_string(battle->result) + " in " + std::to_string(battle->ct) + " ticks");
            ASSERT_TRUE(play.settle("the area after the battle", [] { return Main::isArea(); }));
            printed.push_back("after: " + team() + " party at " + cells({Driver::partyCell()}));
        }
        printed.push_back("next draw " + std::to_string(kit::random()));
        ASSERT_TRUE(play.pauseMenu("Leave Area"));
        ASSERT_TRUE(play.settle("the world map", [] { return Main::isMap(); }));
    }
    static std::string team() {
        std::string s;
        for (const auto* list : {&Main::player_team, &Main::player_reserves})
            for (const auto& f : *list)
                s += f->type->name + " L" + std::to_string(f->level) + " " + std::to_string(f->exp) + " exp " +
                     std::to_string(f->hp()) + " hp; ";
        return s;
    }
    static std::string cells(const std::vector<AreaMap::Cell>& list) {
        std::string s;
        for (auto [x, y] : list) s += std::to_string(x) + "," + std::to_string(y) + " ";
        return s;
    }
};

TEST_F(OneSeed, TheOpeningRoadPlayedTwiceFromOneSeedPrintsTheSameLines) {
    std::vector<std::string> first, second;
    ASSERT_NO_FATAL_FAILURE(playStretch(first));
    ASSERT_NO_FATAL_FAILURE(quitToTitle());
    Main::resetGame();
    // Blocks of many sizes, every third let go again, held through the second game.
    std::vector<std::unique_ptr<char[]>> ballast;
    for (size_t i = 0; i < 3000; ++i) ballast.push_back(std::make_unique<char[]>(16 + (i * 131) % 4096));
    for (size_t i = 0; i < ballast.size(); i += 3) ballast[i].reset();
    ASSERT_NO_FATAL_FAILURE(playStretch(second));
    EXPECT_EQ(first, second);
}

// A fast player clicks quicker than a frame lasts: every page of the opening ceremony is
// completed by one such click and dismissed by the next, up to the first follower.
TEST_F(OpeningRoad, TheCeremonyReadWithClicksQuickerThanAFrame) {
    ASSERT_NO_FATAL_FAILURE(toCeremony());
    auto pages = play.readBoxesWithQuickClicks();
    EXPECT_GE(pages.size(), 5u) << "the ceremony is told over several pages";
    EXPECT_NE(play.awaitWindow<ui::SelectFollower>("the first-follower window"), nullptr);
}

TEST_F(OpeningRoad, FromTheTitleScreenToASavedGameLoadedBack) {
    ASSERT_NO_FATAL_FAILURE(newGame());

    // Travel to the first field of the Good island.
    ASSERT_TRUE(play.travelTo("Grandyn Hills"));
    ASSERT_TRUE(play.await("the area", [] { return Main::isArea(); }));
    play.scene.shell.pastMosaic();
    ASSERT_TRUE(play.settle("the area", [] { return Main::isArea(); }));
    auto place = std::dynamic_pointer_cast<map::MapLocation>(map::MapPoint::list[Driver::pointIndex("Grandyn Hills")]);
    ASSERT_EQ(Main::getArea().area, place->area);

    // Walks into groups, each battle won while Convert is cast, until a follower is won
    // over (the spell may fall short, as it does for a player).
    const size_t owned = Main::player_team.size() + Main::player_reserves.size();
    for (int battles = 0; battles < MAX_BATTLES && Main::player_team.size() + Main::player_reserves.size() == owned;
         ++battles) {
        ASSERT_NO_FATAL_FAILURE(walkIntoAGroup());
        ASSERT_NO_FATAL_FAILURE(fightConverting());
        ASSERT_TRUE(play.settle("the area after the battle", [] { return Main::isArea(); }));
    }
    EXPECT_GT(Main::player_team.size() + Main::player_reserves.size(), owned) << "a follower was converted";

    // A chest.
    auto layout = Driver::area().layout();
    const int chestCode = layout.firstSpecial() + world::EventLayout::CHEST;
    auto chest = AreaMap::nearest(chestCode);
    ASSERT_TRUE(chest) << "a chest the party can reach";
    const int before = possessions();
    ASSERT_TRUE(reach(*chest, [&] {
        return AreaMap::eventAt(*chest) != chestCode && Main::isArea() && Driver::nothingOpen();
    }));
    EXPECT_EQ(AreaMap::eventAt(*chest), layout.firstSpecial() + world::EventLayout::OPEN_CHEST);
    EXPECT_GT(possessions(), before) << "the chest held something";

    // A checkpoint saves the game where it stands.
    auto checkpoint = AreaMap::nearest(layout.firstMisc() + world::Area::CHECKPOINT);
    ASSERT_TRUE(checkpoint) << "a checkpoint the party can reach";
    std::filesystem::remove(std::string(Main::SAVES_DIR) + "/autosave");
    std::string message;
    ASSERT_TRUE(reach(*checkpoint, [&] {
        if (auto* box = dynamic_cast<ui::DialogBox*>(Main::open_menu ? Main::open_menu.get() : Main::peekLast()))
            message = box->getText();
        return Driver::partyCell() == *checkpoint;
    }));
    EXPECT_EQ(message, "Game Autosaved!");
    EXPECT_TRUE(Main::saveExists("autosave"));
    ASSERT_TRUE(play.settle("the area after the checkpoint", [] { return Main::isArea(); }));

    // Back to the map through the pause menu.
    ASSERT_TRUE(play.pauseMenu("Leave Area"));
    ASSERT_TRUE(play.await("the world map", [] { return Main::isMap(); }));
    play.scene.shell.pastMosaic();
    ASSERT_TRUE(play.settle("the world map", [] { return Main::isMap(); }));

    // The team manager: the converted follower dragged from the reserves into the team.
    ASSERT_EQ(Main::player_team.size(), 1u);
    ASSERT_GE(Main::player_reserves.size(), 1u) << "the converted follower waits in the reserves";
    auto converted = Main::player_reserves.front();
    const size_t reserves = Main::player_reserves.size();
    ASSERT_TRUE(play.pauseMenu("Followers"));
    auto manager = play.awaitWindow<ui::FollowerManager>("the team manager");
    ASSERT_NE(manager, nullptr);
    using ui::FollowerManager;
    auto from = Driver::global(*manager->container(FollowerManager::Group::Reserve).getChildAt(0), 16, 16);
    auto to = Driver::screen(FollowerManager::ACTIVE_X + 16, FollowerManager::FIRST_Y + FollowerManager::ROW + 16);
    // The portrait lifts after a short travel, which it keeps as its offset to the pointer.
    constexpr double LIFT = 18;
    play.dragThrough({from, {from.x, from.y + LIFT}, {to.x, to.y + LIFT}});
    play.escape();
    ASSERT_TRUE(play.settle("the world map after the team manager", [] { return Main::isMap(); }));
    ASSERT_EQ(Main::player_team.size(), 2u);
    EXPECT_EQ(Main::player_team.back(), converted);
    EXPECT_EQ(Main::player_reserves.size(), reserves - 1);
    const size_t team = Main::player_team.size();

    // Saved through the save screen, quit, loaded through the load screen.
    const int gold = Main::gold;
    const std::string leader = Main::player_team.front()->name;
    ASSERT_NO_FATAL_FAILURE(saveQuitAndLoad());
    ASSERT_NE(Main::player, nullptr);
    EXPECT_EQ(Main::player->name, "Orla");
    EXPECT_EQ(Main::gold, gold);
    EXPECT_EQ(Main::player_team.size(), team);
    EXPECT_EQ(Main::player_reserves.size(), reserves - 1);
    EXPECT_EQ(Main::player_team.front()->name, leader);
    auto again = std::dynamic_pointer_cast<map::MapLocation>(map::MapPoint::list[Driver::pointIndex("Grandyn Hills")]);
    EXPECT_NE(again->area, nullptr) << "the visited area came back with the game";
}

// A new game never takes the last game's autosave: begun through the title's screens,
// it keeps that autosave aside, autosaves into a slot of its own on its first travel, and
// the last game loads back from the load screen as it was left.
TEST_F(OpeningRoad, ANewGameKeepsTheLastGamesAutosaveAside) {
    Main::newGame("Ansel", 0, GOOD, FIRST_KIND);
    ASSERT_TRUE(Main::autosave());
    const std::string last = slotBytes("autosave");
    ASSERT_FALSE(last.empty());

    ASSERT_NO_FATAL_FAILURE(newGame("Orla"));
    EXPECT_EQ(slotBytes("autosave.kept"), last) << "kept aside as the game began";
    ASSERT_TRUE(play.travelTo("Grandyn Hills"));
    ASSERT_TRUE(play.await("the area", [] { return Main::isArea(); }));
    play.scene.shell.pastMosaic();
    ASSERT_TRUE(play.settle("the area", [] { return Main::isArea(); }));
    EXPECT_EQ(slotBytes("autosave.kept"), last) << "the new game's autosave went elsewhere";
    EXPECT_FALSE(slotBytes("autosave").empty());
    EXPECT_NE(slotBytes("autosave"), last);

    ASSERT_TRUE(play.pauseMenu("Leave Area"));
    ASSERT_TRUE(play.await("the world map", [] { return Main::isMap(); }));
    play.scene.shell.pastMosaic();
    ASSERT_TRUE(play.settle("the world map", [] { return Main::isMap(); }));
    ASSERT_NO_FATAL_FAILURE(quitToTitle());
    ASSERT_NO_FATAL_FAILURE(loadFromTitle("autosave.kept"));
    ASSERT_NE(Main::player, nullptr);
    EXPECT_EQ(Main::player->name, "Ansel");
}

// A new game that cannot keep the last game's autosave aside (every name for it taken)
// asks as New Game is chosen, before anything of the new game is played: "No" leaves the
// title screen as it was, "Yes" goes on to a game that begins without asking again.
TEST_F(OpeningRoad, ANewGameThatCannotKeepTheLastAutosaveAsksOnTheTitleScreen) {
    Main::newGame("Ansel", 0, GOOD, FIRST_KIND);
    ASSERT_TRUE(Main::autosave());
    const std::string last = slotBytes("autosave");
    takeKeptNames();

    ASSERT_TRUE(play.titleChoice("New Game"));
    auto question = play.awaitWindow<ui::ConfirmWindow>("the question before a new game");
    ASSERT_NE(question, nullptr);
    EXPECT_NE(textOf(*question).find("cannotbekeptaside"), std::string::npos) << textOf(*question);
    ASSERT_TRUE(play.clickButton("No"));
    ASSERT_TRUE(play.await("the title screen with nothing open", [] { return Driver::nothingOpen(); }));
    play.step(Driver::SLIDE_FRAMES);  // the question slides out
    EXPECT_NE(dynamic_cast<MainMenu*>(Main::instance->getView()), nullptr);
    EXPECT_EQ(slotBytes("autosave"), last);

    ASSERT_TRUE(play.titleChoice("New Game"));
    ASSERT_NE(play.awaitWindow<ui::ConfirmWindow>("the question again"), nullptr);
    ASSERT_TRUE(play.clickButton("Yes"));
    ASSERT_NO_FATAL_FAILURE(nameAndAlign("Orla"));
    play.readBoxes();
    ASSERT_NE(play.awaitWindow<ui::SelectFollower>("the first-follower window"), nullptr);
    ASSERT_TRUE(play.clickButton("Choose"));
    ASSERT_TRUE(play.await("the world map", [] { return Main::isMap(); }));
    EXPECT_EQ(Driver::topWindow<ui::ConfirmWindow>(), nullptr) << "agreed once, not asked again";
    EXPECT_EQ(Main::player->name, "Orla");
    EXPECT_EQ(slotBytes("autosave"), last) << "nothing replaced before the game's first autosave";
}

// Names taken only once the first follower is chosen: the question comes then, before
// the game begins; "No" goes back to the choice, and a choice made once the names are
// free again keeps the last game's autosave aside.
TEST_F(OpeningRoad, ANewGameThatCannotKeepTheLastAutosaveAsksBeforeItBegins) {
    Main::newGame("Ansel", 0, GOOD, FIRST_KIND);
    ASSERT_TRUE(Main::autosave());
    const std::string last = slotBytes("autosave");
    ASSERT_NO_FATAL_FAILURE(toCeremony("Orla"));
    play.readBoxes();
    ASSERT_NE(play.awaitWindow<ui::SelectFollower>("the first-follower window"), nullptr);
    takeKeptNames();
    ASSERT_TRUE(play.clickButton("Choose"));
    auto question = play.awaitWindow<ui::ConfirmWindow>("the question before the game begins");
    ASSERT_NE(question, nullptr);
    EXPECT_NE(textOf(*question).find("cannotbekeptaside"), std::string::npos) << textOf(*question);
    ASSERT_TRUE(play.clickButton("No"));
    ASSERT_NE(play.awaitWindow<ui::SelectFollower>("the first-follower window again"), nullptr);
    EXPECT_EQ(Main::player->name, "Ansel") << "the new game has not begun";
    EXPECT_EQ(slotBytes("autosave"), last);

    freeKeptNames();
    ASSERT_TRUE(play.clickButton("Choose"));
    ASSERT_TRUE(play.await("the world map", [] { return Main::isMap(); }));
    EXPECT_EQ(Main::player->name, "Orla");
    EXPECT_EQ(slotBytes("autosave.kept"), last);
}

} // namespace
} // namespace playthrough
