/*
 * Checks that starting a new game and loading a saved one each replace everything the last game
 * left in Main's statics. Each test takes a text snapshot of those statics after a start or load
 * made on a reset Main, plays a different game over it, repeats the same start or load, and
 * expects an equal snapshot.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "PartyWorld.h"
#include "ShellStage.h"
#include "core/CoreFixture.h"
#include "help/BounceHelp.h"
#include "model/Book.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "skill/Spell.h"

using shell_test::PartyWorld;

namespace {

using Followers = std::vector<std::shared_ptr<Follower>>;

// A new game or a load on a running controller: each must give the same game whether
// another one was played before or not.
struct GameStateTest : PartyWorld {
    // Takes Main::player as it is at the call, so a game must have been started first. at() throws
    // for a kind past the end of the list.
    static std::shared_ptr<Follower> mine(int kind) {
        return std::make_shared<Follower>(Main::player, FollowerType::list.at(kind), 3);
    }

    // Everything a game keeps in the controller, as text, so a difference reads plainly.
    static std::string gameFields() {
        std::ostringstream out;
        auto ints = [&](const char* name, const std::vector<int>& list) {
            out << name << ":";
            for (int v : list) out << " " << v;
            out << "\n";
        };
        // Order counts as well as content. A follower with type id 7 at level 3 prints as " 7/3",
        // and an empty list leaves just its name and colon.
        auto kinds = [&](const char* name, const Followers& list) {
            out << name << ":";
            for (const auto& f : list) out << " " << f->type->id << "/" << f->level;
            out << "\n";
        };
        out << "player: " << (Main::player ? Main::player->name : "none") << "\n";
        out << "gold: " << Main::gold << ", carried time: " << Main::loadTime << ", head: " << Main::header_pos << "\n";
        kinds("team", Main::player_team);
        kinds("reserves", Main::player_reserves);
        kinds("owned", Main::player_list);
        ints("bestiary", Main::known_follower);
        ints("own", Main::own_follower);
        ints("items", Main::item_list);
        ints("equipment", Main::equipment_list);
        ints("books", Main::book_list);
        out << "tutorial bubble: " << (Main::bounce_help ? "yes" : "no") << "\n";
        return out.str();
    }

    // Plays on a while: followers gained, things bought, a save made, a hint on screen.
    static std::shared_ptr<kit::DisplayObject> playOn() {
        Main::player_reserves = {mine(40)};
        Main::player_list = {mine(50), mine(51)};
        for (const auto& f : Main::player_list) Main::ownFollower(*f);
        Main::viewFollower(*mine(60));
        Main::gold = 9876;
        Main::loadTime = 4000;
        Main::item_list.push_back(3);
        Main::equipment_list.assign(30, 2);
        Main::book_list.assign(7, 1);
        // The bytes are dropped: the save is made for what it leaves in Main, and the new-game
        // test requires a non-zero header_pos after it.
        kit::ByteArray saved;
        Main::save(saved);
        auto bubble = std::make_shared<help::BounceHelp>("Hint", help::BounceHelp::Direction::Still, 0, 0);
        Main::instance->inner->addChild(bubble);
        Main::bounce_help = bubble;
        // Handed back so that the caller can still ask for the bubble's parent once the game has
        // let go of it.
        return bubble;
    }
};

} // namespace

TEST_F(GameStateTest, ANewGameKeepsNothingOfTheGamePlayedBefore) {
    Main::resetGame();
    Main::newGame("Orla", 1, FollowerType::GOOD, 12);
    const std::string fresh = gameFields();

    Main::newGame("Brand", 0, FollowerType::EVIL, 20);
    auto bubble = playOn();
    // Were this still 0, equal snapshots would not show that a new game clears it.
    ASSERT_NE(Main::header_pos, 0);
    Main::newGame("Orla", 1, FollowerType::GOOD, 12);

    EXPECT_EQ(gameFields(), fresh);
    // The leeway of 5 is far below the 4000 that playOn puts in loadTime.
    EXPECT_NEAR(Main::getPlayTime(), 0, 5);
    EXPECT_EQ(bubble->parent(), nullptr) << "the old game's hint leaves the screen";
}

TEST_F(GameStateTest, ALoadGivesTheSameGameOverAPlayedOneAsOverNone) {
    Main::newGame("Orla", 1, FollowerType::GOOD, 12);
    // These differ from what playOn sets (kind 40 in reserve, 9876 gold), so a leftover would show
    // in the snapshot.
    Main::player_reserves = {mine(7)};
    Main::gold = 321;
    kit::ByteArray stream;
    Main::save(stream);

    Main::resetGame();
    // Each load gets its own array, wound back to 0 so that it reads from the start of the save.
    kit::ByteArray first = stream;
    first.setPosition(0);
    ASSERT_TRUE(Main::load(first));
    const std::string fresh = gameFields();

    Main::newGame("Brand", 0, FollowerType::EVIL, 20);
    playOn();
    kit::ByteArray again = stream;
    again.setPosition(0);
    ASSERT_TRUE(Main::load(again));

    EXPECT_EQ(gameFields(), fresh);
}
