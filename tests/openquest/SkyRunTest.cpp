// The sky quest played through the player's input on a headless stage with the shipped
// event set: the warning, an ambush, both fairies and their reunion, and the Sand Man won
// as an ally or beaten after a question; and a picture of the Sand Man for a look.
#include "ShotFolder.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "cutscenes/Scene1.h"
#include "kit/Keyboard.h"
#include "kit/Random.h"
#include "quest/QuestFixture.h"
#include "shell/Main.h"
#include "ui/ChoiceDialog.h"
#include "ui/Text.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/quest/Fairy.h"
#include "world/quest/Sky1.h"
#include "map/MapLocation.h"
#include "world/quest/Tomb1.h"

namespace {

using quest_test::QuestRun;
using world::Tile;
using world::quest::Sky1;

struct Sky : QuestRun {
    // Shared with the view, so a test can still read the quest's state and cells after the party
    // has left for the map.
    std::shared_ptr<Sky1> quest;

    // A quest of the shipped event set on the first seed from `seed` whose map holds both fairies.
    void start(uint64_t seed, int state = Sky1::ENTERED) {
        auto& sets = world::Events::list;
        ASSERT_GT(sets.size(), 14u);
        // Tries seeds upwards because a generated map may lack one or both fairies. Each try calls
        // the event set's factory again, so no quest shares events with one that was discarded.
        for (;; ++seed) {
            kit::Random::seed(seed);
            quest = std::static_pointer_cast<Sky1>(world::quest::Quest::create(14, sets[14]()));
            ASSERT_GE(quest->events->enemy_groups.size(), 16u);
            auto misc = quest_test::miscCells(*quest);
            if (misc[Sky1::PIA].size() == 1 && misc[Sky1::LIA].size() == 1) break;
        }
        // Set after creation and before any entry. ENTERED, the default, keeps the warning away; a
        // test that wants it passes 0.
        quest->state = state;
    }
    // Searches the map anew at each call and throws if the object is gone. Tests that remove an
    // object therefore keep its cell from before.
    std::pair<int, int> at(int m) { return quest_test::miscCells(*quest)[m].at(0); }
    // Enters on a free neighbour of (x, y); answers the key that walks into it (0: none).
    int approach(std::pair<int, int> target) {
        auto [x, y] = target;
        struct Side {
            int dx, dy, key;
        };
        // The key points back along the offset: standing one cell below the target (dy = 1) means
        // walking UP.
        for (Side s : {Side{0, 1, kit::Keyboard::UP}, Side{0, -1, kit::Keyboard::DOWN},
                       Side{-1, 0, kit::Keyboard::RIGHT}, Side{1, 0, kit::Keyboard::LEFT}}) {
            int nx = x + s.dx, ny = y + s.dy;
            int32_t cell = quest->getTile(nx, ny);
            // A neighbour holding an event is passed over, so that the walk touches the target and
            // nothing else.
            if (!quest->contains(nx, ny) || Tile::unpackEvent(cell) != 0 || Tile::isBlocking(cell, *quest)) continue;
            enter(quest, nx, ny);
            // Closes whatever the entry opened, as an open box would take the key meant for
            // walking.
            readAll();
            return s.key;
        }
        return 0;
    }
    // Walks into (x, y) until something pauses the game.
    void bump(std::pair<int, int> target) {
        // This enters the quest afresh, so every bump also runs what happens on entry, such as
        // bringing back a fairy who follows.
        int key = approach(target);
        ASSERT_NE(key, 0) << "no way into " << target.first << ", " << target.second;
        // An open menu is the sign that the target reacted. A target that opens nothing fails
        // here, so those are tried with pushAgainst instead.
        ASSERT_TRUE(walkUntil(key, [] { return !Main::menus.empty(); })) << "into " << target.first << ", "
                                                                         << target.second;
    }
    ui::ChoiceDialog* choice() { return dynamic_cast<ui::ChoiceDialog*>(Main::peekLast()); }
    // Reads boxes until a choice is offered; answers the first box's text.
    std::string readToChoice() {
        // One frame first, so the box raised by the touch is there to be read before any is
        // closed.
        shell.headless->step();
        std::string first = topText();
        // The choice itself is left open for the caller. After 40 rounds the loop gives up, and
        // choose then fails on its own assertion.
        for (int i = 0; i < 40 && !choice(); ++i) {
            if (!Main::menus.empty() && Main::menus.back()) shell.escape();
            shell.headless->step(8);
        }
        return first;
    }
    void choose(int entry) {
        ASSERT_NE(choice(), nullptr);
        shell.clickAt(choice()->entryText(entry), 4, 4);
        shell.headless->step(12);
    }
    // The entries offered, as their glyphs read (blanks are not glyphs).
    std::vector<std::string> entries() {
        std::vector<std::string> out;
        // Asks for the choice on each round, so the list is simply empty when none is open.
        for (int i = 0; choice() && i < choice()->entryCount(); ++i) {
            const ui::Text& text = choice()->entryText(i);
            std::string label;
            // The glyph list has three numbers for each glyph, hence the division. As blanks have
            // no glyph, a label of two words reads as one, like AcceptAllegiance.
            for (size_t k = 0; k < text.glyphs().size() / 3; ++k) label += static_cast<char>(text.charAt(int(k)));
            out.push_back(label);
        }
        return out;
    }
    int fairies() {
        // Following fairies hang beside the party under the same parent, not inside it. Without a
        // parent the count is 0.
        auto* holder = party().parent();
        int n = 0;
        for (int i = 0; holder && i < holder->numChildren(); ++i)
            n += dynamic_cast<world::quest::Fairy*>(holder->getChildAt(i)) != nullptr;
        return n;
    }
    // An id past the end of the list counts as none owned, so the tests can ask before the list
    // has grown that far.
    static int items(int id) { return id < static_cast<int>(Main::item_list.size()) ? Main::item_list[id] : 0; }
    bool owns(int kind) {
        // A new ally may be put in the team, the reserves or the general list, so all three are
        // searched.
        for (const auto* list : {&Main::player_team, &Main::player_reserves, &Main::player_list})
            for (const auto& f : *list)
                if (f->type->id == kind) return true;
        return false;
    }
};

TEST_F(Sky, TheWarningComesOnTheFirstEntryOnlyAndDepartLeavesForTheMap) {
    start(3, 0);
    enter(quest, quest->startX(), quest->startY());
    EXPECT_EQ(flat(readToChoice()), flat(Sky1::warning));
    EXPECT_EQ(entries(), (std::vector<std::string>{"Continue", "Depart"}));
    // The entry is already noted while the warning is still open, so departing at once does not
    // bring it up again.
    EXPECT_EQ(quest->state, Sky1::ENTERED);
    choose(1);
    ASSERT_TRUE(stepUntil([] { return Main::isMap(); }));
    EXPECT_EQ(quest->state, Sky1::ENTERED);
    enter(quest, quest->startX(), quest->startY());
    shell.headless->step(2);
    EXPECT_EQ(Main::open_menu, nullptr);
    EXPECT_TRUE(Main::menus.empty()) << "no second warning";
}

TEST_F(Sky, AmbushFairiesAndAllianceToTheEnd) {
    start(7, 0);
    enter(quest, quest->startX(), quest->startY());
    readToChoice();
    // Entry 0 is Continue. The quest started with state 0 so that this run begins with the
    // warning.
    choose(0);
    EXPECT_TRUE(Main::isArea()) << "Continue stays";
    readAll();

    // Copied before the walk: the trigger is taken off the map when touched, and its cell is
    // needed again after the battle.
    auto trigger = at(Sky1::AMBUSH_TRIGGER);
    bump(trigger);
    EXPECT_EQ(quest_test::miscAt(*quest, trigger.first, trigger.second), -1) << "used up";
    ASSERT_TRUE(stepUntil([] { return Main::isBattle(); }, 120)) << "after the shake";
    EXPECT_NE(topText().find("!"), std::string::npos) << "the ambush line: " << topText();
    ASSERT_EQ(fightOut(), Battle::TEAM1_VICTORY);
    readAll();
    ASSERT_TRUE(stepUntil([] { return Main::isArea(); }));
    EXPECT_EQ(leaderCell(), trigger) << "back where it was ambushed";
    readAll();

    auto pia = at(Sky1::PIA);
    // Helped twice on purpose. Her flag is a bit in the state, so setting it again changes
    // nothing, and the second round must not add another fairy.
    for (int time = 0; time < 2; ++time) {
        bump(pia);
        EXPECT_EQ(readToChoice(), flat(Sky1::dialog[7]));
        EXPECT_EQ(entries(), (std::vector<std::string>{"Help", "Leave"}));
        choose(0);
        EXPECT_EQ(quest->state, Sky1::ENTERED | Sky1::PIA_FOLLOWS);
        EXPECT_EQ(fairies(), 1) << "one fairy however often she is helped";
        EXPECT_TRUE(Main::menus.empty());
        EXPECT_EQ(quest_test::miscAt(*quest, pia.first, pia.second), Sky1::PIA) << "her event stays";
    }
    enter(quest, quest->startX(), quest->startY());
    EXPECT_EQ(fairies(), 1) << "she follows after every entry";

    // Counted beforehand so that the checks below measure the gain and do not depend on what the
    // player starts with.
    int gifts = items(Sky1::GIFT_ITEM);
    bump(at(Sky1::LIA));
    shell.headless->step();
    EXPECT_EQ(topText(), flat(Sky1::dialog[9])) << "Lia speaks first";
    shell.escape();
    shell.headless->step(10);
    EXPECT_EQ(topText(), flat(cutscenes::Scene1::substitute(Sky1::dialog[10])));
    readAll();
    // The reunion adds its own bit and leaves PIA_FOLLOWS set. REUNITED therefore has to outweigh
    // that bit, or she would follow again on the next entry.
    EXPECT_EQ(quest->state, Sky1::ENTERED | Sky1::PIA_FOLLOWS | Sky1::REUNITED);
    EXPECT_EQ(fairies(), 0);
    EXPECT_EQ(items(Sky1::GIFT_ITEM), gifts + 1);
    EXPECT_TRUE(Main::menus.empty());
    // Both stay on the map as objects after the reunion, so each is walked into once more to show
    // that neither answers.
    for (int m : {Sky1::PIA, Sky1::LIA}) {
        int key = approach(at(m));
        ASSERT_NE(key, 0);
        EXPECT_FALSE(pushAgainst(key)) << "fairy " << m << " gives her gift once";
    }
    EXPECT_EQ(items(Sky1::GIFT_ITEM), gifts + 1);
    EXPECT_EQ(fairies(), 0);

    map::MapPoint::progress = 2;
    auto sandman = at(Sky1::SANDMAN);
    bump(sandman);
    // The leader's cell beside him at the touch, kept because the rope is later expected exactly
    // there.
    auto touched = leaderCell();
    std::string welcome = readToChoice();
    // The first box may hold just the beginning of the line, so a prefix is enough. The length
    // check matters because an empty text is a prefix of anything.
    EXPECT_TRUE(welcome.size() > 40 && flat(Sky1::dialog[4]).starts_with(welcome)) << "his welcome: " << welcome;
    EXPECT_EQ(entries(), (std::vector<std::string>{"Fight", "AcceptAllegiance"}));
    choose(1);
    EXPECT_EQ(topText(), flat(Sky1::dialog[6]));
    readAll();
    // The way to the map may raise further boxes, so each round closes what is open until the map
    // shows.
    ASSERT_TRUE(stepUntil([&] {
        if (Main::isMap()) return true;
        readAll();
        return false;
    }));
    EXPECT_TRUE(quest->isComplete());
    EXPECT_EQ(quest_test::miscAt(*quest, sandman.first, sandman.second), -1) << "the Sand Man has left";
    EXPECT_TRUE(owns(Sky1::SANDMAN_KIND)) << "and joined the player";
    EXPECT_EQ(std::pair(quest->ropeX, quest->ropeY), touched);
    EXPECT_EQ(items(world::quest::Tomb1::DISTINCTION_ITEM), 1);
}

TEST_F(Sky, HelpingLiaFirstGivesTheSameReunionInTheSameOrder) {
    start(7);
    bump(at(Sky1::LIA));
    EXPECT_EQ(readToChoice(), flat(Sky1::dialog[8]));
    choose(0);
    EXPECT_EQ(quest->state, Sky1::ENTERED | Sky1::LIA_FOLLOWS);
    bump(at(Sky1::PIA));
    shell.headless->step();
    EXPECT_EQ(topText(), flat(Sky1::dialog[9]));
    shell.escape();
    shell.headless->step(10);
    EXPECT_EQ(topText(), flat(cutscenes::Scene1::substitute(Sky1::dialog[10])));
    readAll();
    EXPECT_TRUE(quest->state & Sky1::REUNITED);
    EXPECT_EQ(fairies(), 0);
}

TEST_F(Sky, WhichFairyFollowsOnEntry) {
    start(7);
    struct Case {
        int state, following;
    };
    // With both flags set a single fairy still follows, and REUNITED cancels the flag beside it.
    // The last case shows that a plain entry brings nobody.
    for (Case c : {Case{Sky1::PIA_FOLLOWS, 1}, Case{Sky1::LIA_FOLLOWS, 1},
                   Case{Sky1::PIA_FOLLOWS | Sky1::LIA_FOLLOWS, 1}, Case{Sky1::PIA_FOLLOWS | Sky1::REUNITED, 0},
                   Case{Sky1::ENTERED, 0}}) {
        // Written again before each entry, because the followers are worked out from the state
        // when the area is entered.
        quest->state = c.state | Sky1::ENTERED;
        enter(quest, quest->startX(), quest->startY());
        EXPECT_EQ(fairies(), c.following) << c.state;
    }
}

TEST_F(Sky, FightAfterAQuestionStartsTheBossBattleAtOnce) {
    start(7);
    auto sandman = at(Sky1::SANDMAN);
    bump(sandman);
    EXPECT_EQ(readToChoice(), flat(Sky1::dialog[0]));
    EXPECT_EQ(entries(), (std::vector<std::string>{"Fight", "Question", "Leave"}));
    choose(1);
    EXPECT_EQ(readToChoice(), flat(Sky1::dialog[2]));
    EXPECT_EQ(entries(), (std::vector<std::string>{"Fight", "Leave"}));
    choose(0);
    // Five frames leave no room for another box to be read, so the fight must start straight from
    // the choice.
    ASSERT_TRUE(stepUntil([] { return Main::isBattle(); }, 5)) << "no further line";
    // Completion and the Sand Man's removal are checked while the battle is still running, so
    // neither may wait for the victory.
    EXPECT_TRUE(quest->isComplete()) << "before the battle";
    EXPECT_EQ(quest_test::miscAt(*quest, sandman.first, sandman.second), -1);
    const auto& boss = *quest->events->enemy_groups[Sky1::BOSS_GROUP];
    auto enemy = Main::getBattle().battle->enemy;
    // The boss stands five levels above what the area's rule gives for his group: a result of 12
    // would make him 17.
    EXPECT_EQ(enemy->level, world::Area::getEnemyLevel(Main::player->level, boss) + 5);
    // Either no spell levels at all or a first level of -1 counts as casting nothing.
    EXPECT_TRUE(enemy->spell_lvls.empty() || enemy->spell_lvls[0] == -1) << "the boss's deity casts nothing";
    ASSERT_EQ(fightOut(), Battle::TEAM1_VICTORY);
    readAll();
    ASSERT_TRUE(stepUntil([] { return Main::isMap(); }));
    // A rope column of -1 means that no rope has been placed.
    EXPECT_NE(quest->ropeX, -1);
}

TEST_F(Sky, LeavingTheSandManAloneChangesNothing) {
    start(7);
    // Round 0 leaves from the first choice; round 1 asks the question and leaves from the second.
    for (int choices : {0, 1}) {
        bump(at(Sky1::SANDMAN));
        readToChoice();
        if (choices == 1) {
            choose(1);
            readToChoice();
        }
        // Leave is the last entry in both lists, but at a different index: 2 of three entries at
        // first, 1 of two after the question.
        choose(static_cast<int>(entries().size()) - 1);
        readAll();
        EXPECT_TRUE(Main::menus.empty());
        EXPECT_EQ(quest->state, Sky1::ENTERED);
        EXPECT_FALSE(quest->canLeave());
    }
}

TEST_F(Sky, FinishingTheCatacombsFirstLeavesTheNoteInTheSandMansPlaceOnce) {
    start(5);
    auto sandman = at(Sky1::SANDMAN);
    enter(quest, quest->startX(), quest->startY());
    auto catacombs = std::dynamic_pointer_cast<map::MapLocation>(map::MapPoint::at(Sky1::CATACOMBS_POINT));
    ASSERT_TRUE(catacombs);
    // Puts an unfinished catacombs quest at its map point. Its mere presence must not count as
    // finished, which the next checks show.
    catacombs->area = world::quest::Quest::create(13, nullptr);
    shell.headless->step(3);
    EXPECT_EQ(quest->state, Sky1::ENTERED) << "the catacombs are not done yet";
    EXPECT_FALSE(quest->canLeave());
    finishQuestAt(Sky1::CATACOMBS_POINT);
    shell.headless->step(2);
    EXPECT_EQ(quest->state, Sky1::ENTERED) << "a visit under way keeps the map it shows";
    // The swap is made on arrival from the map, so the quest must be travelled to again before the
    // note can appear.
    travelTo(world::quest::Tomb1::SKY_QUEST_POINT, quest);
    EXPECT_EQ(quest->state, Sky1::ENTERED | Sky1::DONE);
    EXPECT_TRUE(quest->canLeave());
    EXPECT_EQ(quest_test::miscCells(*quest)[Sky1::NOTE], (std::vector{sandman}));
    EXPECT_TRUE(quest_test::miscCells(*quest)[Sky1::SANDMAN].empty());
    // He is put back by hand to make a second swap visible. As DONE is already set, the next
    // arrival has to leave him standing.
    quest->placeMisc(sandman.first, sandman.second, Sky1::SANDMAN);
    travelTo(world::quest::Tomb1::SKY_QUEST_POINT, quest);
    EXPECT_EQ(quest_test::miscAt(*quest, sandman.first, sandman.second), Sky1::SANDMAN) << "never twice";
}

TEST_F(Sky, APictureOfTheSandManStandingOnHisCloud) {
    start(3);
    auto sandman = at(Sky1::SANDMAN);
    // Two cells west and one south of him, so that the leader does not start on the cell being
    // compared.
    enter(quest, sandman.first - 2, sandman.second + 1);
    readAll();
    shell.headless->step(10);
    shell.headless->savePng((test_shots::shotFolder("openquest") / "sky-sandman.png").string());
    // What the screen shows of his cell.
    auto cell = [&] {
        const auto& fb = shell.headless->render();
        auto corner = view().localToGlobal({sandman.first * 32.0, sandman.second * 32.0});
        std::vector<uint32_t> out;
        // Copies 64 by 64 pixels from the corner of his cell, which is two cells each way. Both
        // copies use the same corner, so a difference comes from what is drawn there.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) out.push_back(fb.getPixel32(int(corner.x) + x, int(corner.y) + y));
        return out;
    };
    // Has to be taken before the event is removed. The frames after the removal let the view
    // redraw without him.
    const auto withHim = cell();
    view().placeEvent(sandman.first, sandman.second, -1);
    shell.headless->step(2);
    EXPECT_NE(cell(), withHim) << "he is drawn where he stands";
}

} // namespace
