// The follower sprites: kept in step with the team lists, and worked with the mouse
// (the skill ring of the player's followers, the information window of any follower).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BattleScreenFixture.h"
#include "battlescreen/FollowerRenderer.h"
#include "battlescreen/SkillRing.h"
#include "skill/BattleLog.h"
#include "skill/Skill.h"
#include "ui/BounceWriter.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"
#include "ui/followers/FollowerInfo.h"

namespace battlescreen_test {
namespace {

struct SpriteTest : BattleScreenTest {
    void SetUp() override {
        BattleScreenTest::SetUp();
        BattleRenderer::FRAME_RATE = BattleRenderer::MAX_FR;  // no battle step during these frames
    }
    FollowerRenderer* sprite(kit::Sprite& team, int i) { return static_cast<FollowerRenderer*>(team.getChildAt(i)); }

    // Adds to `seen` the captions over a follower's sprite now, kept so that one made
    // later where a gone one stood counts as another.
    static void collectMarks(FollowerRenderer& r, std::set<std::shared_ptr<kit::DisplayObject>>& seen,
                             const std::string& caption = "") {
        for (int i = 0; i < r.numChildren(); ++i)
            if (auto* m = dynamic_cast<const ui::BounceWriter*>(r.getChildAt(i));
                m && (caption.empty() || m->caption() == caption))
                seen.insert(r.childPtrAt(i));
    }
};

const std::string OUT_OF_MANA(1, static_cast<char>(Follower::NO_MANA + 27));

TEST_F(SpriteTest, SpritesFollowTheTeamListsAndLeaveByWalkingOff) {
    auto a = mine(KIND, 3), b = mine(KIND, 3), c = mine(WEAK, 1);
    start({a, b}, {theirs(KIND, 3)});
    shell.headless->step(12);
    auto& team1 = *screen().team1;
    ASSERT_EQ(team1.numChildren(), 2);
    EXPECT_EQ(sprite(team1, 0)->x, 140) << "the front slot of the player's side";
    EXPECT_EQ(sprite(team1, 1)->y, 88);

    battle->team1.insert(battle->team1.begin() + 1, c);  // one joins in the middle
    shell.headless->step(12);
    ASSERT_EQ(team1.numChildren(), 3);
    EXPECT_EQ(sprite(team1, 1)->follower, c);
    EXPECT_EQ(sprite(team1, 2)->follower, b);
    EXPECT_EQ(sprite(team1, 2)->x, 92) << "the one behind slid back a slot";

    std::weak_ptr<FollowerRenderer> leaving = std::static_pointer_cast<FollowerRenderer>(team1.childPtrAt(0));
    battle->team1.erase(battle->team1.begin());
    shell.headless->step();
    EXPECT_EQ(team1.numChildren(), 2);
    ASSERT_FALSE(leaving.expired());
    EXPECT_EQ(leaving.lock()->parent(), &screen()) << "under everything while it walks off";
    shell.headless->step(10);
    EXPECT_TRUE(leaving.expired() || leaving.lock()->parent() == nullptr);
}

TEST_F(SpriteTest, TheSkillRingRestrictsAFollowerToTheSkillReleasedOn) {
    Main::player->level = 30;  // a follower above its deity's level would refuse to fight
    auto a = mine(KIND, 20);
    start({a}, {theirs(KIND, 3)});
    shell.headless->step(12);
    ASSERT_EQ(a->skills_enabled, 15);
    press(140, 48);
    shell.headless->step(6);  // the ring fades in
    ASSERT_GE(a->skills.size(), 2u);
    moveTo(140, 64);  // a press becomes a drag after 16 pixels
    moveTo(140, 80);  // over the second skill, below the follower
    release(140, 80);
    EXPECT_EQ(a->skills_enabled, 2);

    press(140, 48);
    shell.headless->step(6);
    moveTo(140, 64);
    moveTo(140, 48);  // back onto the follower, between the icons
    release(140, 48);
    EXPECT_EQ(a->skills_enabled, 2) << "a release off the icons changes nothing";
}

TEST_F(SpriteTest, ARingHeldOnAFollowerThatRetreatsFadesWithIt) {
    auto a = mine(KIND, 3), b = mine(KIND, 3);
    start({a, b}, {theirs(KIND, 9)});
    shell.headless->step(12);
    // Run mode, chosen on the mode button: each follower leaves on its turn.
    press(20, 204);
    shell.headless->step();
    moveTo(20, 172);
    moveTo(20, 140);
    release(20, 140);
    ASSERT_EQ(Main::player->mode, Deity::RUN);
    auto rings = [this] {
        int n = 0;
        for (int i = 0; i < screen().numChildren(); ++i)
            if (dynamic_cast<_FollowerRenderer::SkillRing*>(screen().getChildAt(i))) ++n;
        return n;
    };
    press(140, 48);  // held on the front follower while it retreats
    shell.headless->step(6);
    ASSERT_EQ(rings(), 1);
    for (int i = 0; i < 4000 && Battle::contains(a.get(), battle->team1); ++i) shell.headless->step();
    ASSERT_FALSE(Battle::contains(a.get(), battle->team1)) << "the follower retreated";
    shell.headless->step(8);
    EXPECT_EQ(rings(), 0) << "its ring faded and went";
    release(140, 48);
    EXPECT_EQ(a->skills_enabled, 15) << "the late release chooses nothing";
}

// A won battle's results say who reached which level; the battle screen stays behind
// them, its followers' labels showing the levels the box names.
TEST_F(SpriteTest, TheLabelsBehindTheResultsShowTheLevelsReached) {
    BattleRenderer::FRAME_RATE = BattleRenderer::MIN_FR;
    Main::player->level = 30;
    auto a = mine(KIND, 12);
    a->_setExp(a->type->experienceToNextLevel(a->level, a->owner.get()) - 1);  // a point short of the next
    start({a}, {theirs(WEAK, 2)});
    ASSERT_TRUE(playToEnd());
    ASSERT_EQ(a->level, 13) << "the battle's experience took it up a level";
    shell.headless->step();
    auto* box = dynamic_cast<ui::DialogBox*>(Main::peekLast());
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->getText().find("LVL 14"), std::string::npos) << box->getText();
    auto* label = sprite(*screen().team1, 0)->levelText.get();
    std::string shown;
    for (int i = 0; i < label->length(); ++i) shown += static_cast<char>(label->charAt(i));
    EXPECT_EQ(shown, "L14");
}

// "Out of Mana" pops up over a follower that could not act; one that falls in the same step,
// or while its mark still shows, leaves a grave without the mark.
TEST_F(SpriteTest, AFallenFollowerLeavesNoOutOfManaMarkOnItsGrave) {
    auto marked = [&](const FollowerRenderer& r) {
        for (int i = 0; i < r.numChildren(); ++i)
            if (auto* m = dynamic_cast<const ui::BounceWriter*>(r.getChildAt(i)); m && m->caption() == OUT_OF_MANA)
                return true;
        return false;
    };
    auto standing = mine(KIND, 3), fallenAtOnce = mine(KIND, 3), fallenLater = mine(KIND, 3);
    start({standing, fallenAtOnce, fallenLater}, {theirs(KIND, 3)});
    shell.headless->step(12);
    for (const auto& f : {standing, fallenAtOnce, fallenLater}) f->notification = Follower::NO_MANA;
    fallenAtOnce->set_hp(0);  // later in the same step
    shell.headless->step(3);
    auto& team1 = *screen().team1;
    ASSERT_TRUE(marked(*sprite(team1, 0)));
    ASSERT_TRUE(marked(*sprite(team1, 2))) << "the mark shows while the follower stands";
    fallenLater->set_hp(0);
    shell.headless->step(22);  // the fade out, and the grave's fade in
    ASSERT_EQ(sprite(team1, 1)->type, FollowerRenderer::DEAD_MARKER) << "a grave by now";
    ASSERT_EQ(sprite(team1, 2)->type, FollowerRenderer::DEAD_MARKER);
    EXPECT_TRUE(marked(*sprite(team1, 0))) << "still up over the one standing";
    EXPECT_FALSE(marked(*sprite(team1, 1))) << "fallen in the step that found it short of mana";
    EXPECT_FALSE(marked(*sprite(team1, 2))) << "fallen while its mark showed";
}

// What the battle left in a follower for its sprite (a turn it could not take, a blow it
// evaded, a wound) pops up over it once, however many frames pass before the next step.
TEST_F(SpriteTest, EachMarkOverAFollowerShowsOncePerEvent) {
    struct Mark {
        const char* what;
        void (*happen)(Follower&);
    };
    const Mark marks[] = {
        {"out of mana", [](Follower& f) { f.notification = Follower::NO_MANA; }},
        {"out of range", [](Follower& f) { f.notification = Follower::OUT_OF_RANGE; }},
        {"nothing to use", [](Follower& f) { f.notification = Follower::NOTHING_ENABLED; }},
        {"a blow evaded", [](Follower& f) { f.evaded = true; }},
        {"a wound", [](Follower& f) { f.set_hp(f.hp() - 1); }},
    };
    constexpr int FRAMES = 20;
    FollowerList team;
    for (size_t i = 0; i < std::size(marks); ++i) team.push_back(mine(KIND, 3));
    start(team, {theirs(KIND, 3)});
    shell.headless->step(12);
    const int tick = battle->getTick();
    for (size_t i = 0; i < std::size(marks); ++i) marks[i].happen(*team[i]);
    std::vector<std::set<std::shared_ptr<kit::DisplayObject>>> seen(std::size(marks));
    for (int frame = 0; frame < FRAMES; ++frame) {
        shell.headless->step();
        for (size_t i = 0; i < std::size(marks); ++i) collectMarks(*sprite(*screen().team1, int(i)), seen[i]);
    }
    ASSERT_EQ(battle->getTick(), tick) << "no battle step while the marks were counted";
    for (size_t i = 0; i < std::size(marks); ++i) EXPECT_EQ(seen[i].size(), 1u) << marks[i].what;
}

// A follower whose deity's pool cannot pay for its skill waits out turn after turn: each
// turn it could not take puts up one "Out of Mana" mark, not one for every frame it waits.
TEST_F(SpriteTest, OutOfManaShowsOnceForEachTurnTheFollowerCouldNotTake) {
    constexpr int VILLAGE_NURSE = 11;  // a Divine kind: its Mend is paid from the deity's followers' pool
    constexpr int TURNS = 3;
    const std::string cannotPay = " cannot attack as you do not have enough mana for it.";
    Main::player->level = 30;
    auto nurse = mine(VILLAGE_NURSE, 1);
    for (int id : nurse->skills)
        ASSERT_GT(skill::Skill::list.at(size_t(id)).mana, 0) << "every skill it knows costs mana";
    start({nurse}, {theirs(WEAK, 1)});
    Main::player->mp_follower = 0;
    auto turnsIdle = [&] {
        int n = 0;
        for (const auto& entry : *skill::BattleLog::log) n += entry.title == nurse->name + cannotPay;
        return n;
    };
    std::set<std::shared_ptr<kit::DisplayObject>> marks;
    auto frame = [&] {
        shell.headless->step();
        collectMarks(*sprite(*screen().team1, 0), marks, OUT_OF_MANA);
    };
    for (int i = 0; i < 4000 && turnsIdle() < TURNS && battle->result == Battle::IN_PROGRESS; ++i) frame();
    ASSERT_GE(turnsIdle(), TURNS) << "the nurse stood idle turn after turn";
    for (int i = 1; i < BattleRenderer::FRAME_RATE; ++i) frame();  // the frames it waits for the next step
    EXPECT_EQ(marks.size(), size_t(turnsIdle()));
}

// A grave stands without the bars of the follower that fell; brought back, it has them again.
TEST_F(SpriteTest, AGraveShowsNoBarsAndARevivedFollowerShowsThemAgain) {
    auto foe = theirs(KIND, 3);
    start({mine(KIND, 3)}, {foe, theirs(KIND, 3)});
    shell.headless->step(12);
    auto& grave = *sprite(*screen().team2, 0);
    ASSERT_TRUE(grave.health->visible);
    foe->set_hp(0);
    shell.headless->step(22);  // the fade out, and the grave's fade in
    ASSERT_EQ(grave.type, FollowerRenderer::DEAD_MARKER);
    EXPECT_FALSE(grave.health->visible);
    foe->set_hp(foe->max_hp() / 2);
    shell.headless->step(2);
    EXPECT_TRUE(grave.health->visible);
}

// A follower that closes up into a freed slot as it falls (its label hidden on the way)
// lies as a grave with its level shown.
TEST_F(SpriteTest, AFollowerFallingOnItsWayToAFreedSlotKeepsItsLevelOnItsGrave) {
    auto gone = theirs(KIND, 3), behind = theirs(KIND, 3);
    start({mine(KIND, 3)}, {gone, behind});
    shell.headless->step(12);
    behind->set_hp(0);
    shell.headless->step(5);                     // fading out
    battle->team2.erase(battle->team2.begin());  // the first flees: the one behind closes up
    shell.headless->step(2);
    auto& sprite = *this->sprite(*screen().team2, 0);
    ASSERT_EQ(sprite.follower, behind);
    ASSERT_GT(sprite.move, 0) << "on its way";
    shell.headless->step(30);
    ASSERT_EQ(sprite.type, FollowerRenderer::DEAD_MARKER);
    ASSERT_NE(sprite.levelText->parent(), nullptr);
    EXPECT_TRUE(sprite.levelText->parent()->visible) << "the grave's level shows";
}

TEST_F(SpriteTest, AClickOnAFollowerOpensItsInformation) {
    auto e = theirs(KIND, 3);
    start({mine(KIND, 3)}, {e});
    shell.headless->step(12);
    press(180, 48);
    release(180, 48);
    auto* info = dynamic_cast<ui::FollowerInfo*>(Main::open_menu.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->follower, e);
    EXPECT_EQ(info->fname, nullptr) << "an enemy's follower is only shown";
}

} // namespace
} // namespace battlescreen_test
