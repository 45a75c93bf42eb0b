// Every skill and spell animation runs to its end on the battle screen, within the
// frames its effects take, leaving no tint behind; and the battle view can go away
// in the middle of any of them.
#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "model/Deity.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "skill/anim/SkillAnim.h"
#include "skill/anim/SpellAnim.h"

namespace battlescreen_test {
namespace {

using skill::SkillAnim;
using skill::SpellAnim;

// Projectiles end on frame 13 (a chain of three on 15), flashes on 13.
constexpr int EFFECT_FRAMES = 16;
constexpr int SKILLS = 99, SPELLS = 26;

TEST_F(AnimationTest, EverySkillAnimationEndsWithinItsFramesOnEitherSide) {
    ASSERT_GE(skill::Skill::list.size(), size_t(SKILLS));
    ASSERT_EQ(SkillAnim::anim_func.size(), size_t(SKILLS));
    std::vector<int> unseen;  // the skills that show nothing (they may still sound)
    for (int id = 0; id < SKILLS; ++id) {
        const bool fromUs = id % 2 == 0;
        FollowerRenderer& user = fromUs ? ours(id % 3) : theirsAt(id % 3);
        FollowerRenderer& target = fromUs ? theirsAt(0) : ours(0);
        const int before = mark();
        SkillAnim::anim_func[id](&skill::Skill::list[id], user, &target);
        auto effects = addedSince(before);
        if (effects.empty()) unseen.push_back(id);
        EXPECT_GE(framesUntilGone(effects, EFFECT_FRAMES), 0) << "skill " << id;
        for (auto* team : {screen().team1.get(), screen().team2.get()})
            for (int i = 0; i < team->numChildren(); ++i)
                EXPECT_EQ(static_cast<FollowerRenderer*>(team->getChildAt(i))->hit, FollowerRenderer::NO_TINT)
                    << "skill " << id;
    }
    EXPECT_EQ(unseen, (std::vector<int>{4, 7, 10, 12, 27, 30, 33, 36, 67, 98}));
    // The earthquake's shake puts the shaken side back where it stood.
    shell.headless->step(100);
    EXPECT_EQ(screen().team1->x, 0);
    EXPECT_EQ(screen().team2->x, 0);
}

TEST_F(AnimationTest, EverySpellAnimationEndsWithinItsFramesOnEitherSide) {
    ASSERT_GE(skill::Spell::list.size(), size_t(SPELLS));
    ASSERT_EQ(SpellAnim::anim_func.size(), size_t(SPELLS));
    for (int id = 0; id < SPELLS; ++id) {
        FollowerRenderer& target = id % 2 ? ours(id % 3) : theirsAt(id % 3);
        const int before = mark();
        SpellAnim::show(skill::Spell::list[id], *enemy, &target);
        EXPECT_GE(framesUntilGone(addedSince(before), EFFECT_FRAMES), 0) << "spell " << id;
        EXPECT_EQ(target.hit, FollowerRenderer::NO_TINT) << "spell " << id;
    }
}

// The battle screen starts them itself: a figure that uses a skill shows its icon and the
// skill's animation, and a spell shown on the screen animates.
TEST_F(AnimationTest, TheBattleScreenStartsTheAnimations) {
    constexpr int SKILL = 0, SPELL = 0;
    int before = mark();
    ours(0).showSkill(skill::Skill::list[SKILL], &theirsAt(0));
    EXPECT_GT(mark(), before + 1) << "the skill's icon and its animation";
    before = mark();
    screen().showSpellAnim(skill::Spell::list[SPELL], *enemy, &ours(0));
    EXPECT_GT(mark(), before) << "the spell's animation";
}

TEST_F(AnimationTest, SpellsWithoutAPictureNeedNoTarget) {
    for (int id : {2, 5, 8}) {
        const int before = mark();
        SpellAnim::show(skill::Spell::list[id], *enemy, nullptr);
        EXPECT_EQ(mark(), before) << "spell " << id;
    }
}

// Every animation at once, then the battle view leaves mid-flight: nothing may touch
// the sprites that went with it (the address sanitizer watches), and the effects still
// held stop where they are.
TEST_F(AnimationTest, TheBattleViewCanLeaveInTheMiddleOfEveryAnimation) {
    const int before = mark();
    for (int id = 0; id < SKILLS; ++id)
        SkillAnim::anim_func[id](&skill::Skill::list[id], id % 2 ? ours(id % 3) : theirsAt(id % 3),
                                 id % 2 ? &theirsAt(1) : &ours(1));
    for (int id = 0; id < SPELLS; ++id) SpellAnim::show(skill::Spell::list[id], *enemy, &theirsAt(id % 3));
    shell.headless->step(5);
    auto effects = addedSince(before);
    ASSERT_FALSE(allGone(effects));
    std::vector<std::shared_ptr<kit::DisplayObject>> held;  // kept past the screen's end
    for (auto& e : effects)
        if (auto p = e.lock()) held.push_back(p);
    leaveBattle();
    battle.reset();
    shell.headless->step(40);
    for (auto& p : held) EXPECT_FALSE(p->hasEventListener(kit::Event::ENTER_FRAME));
}

} // namespace
} // namespace battlescreen_test
