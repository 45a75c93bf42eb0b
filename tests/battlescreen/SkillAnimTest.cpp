// What the skill and spell animations put on the battle screen and which sound wins
// the frame: the sides flashes and shakes take, the fallbacks without a target, and
// the chain spells' neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "AnimationFixture.h"
#include "effects/LightAnim.h"
#include "model/Equipment.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "skill/anim/ProjectileCurved.h"
#include "skill/anim/ProjectileFade.h"
#include "skill/anim/ProjectileLinear.h"
#include "skill/anim/ProjectileSwing.h"
#include "skill/anim/SkillAnim.h"
#include "skill/anim/SpellAnim.h"

namespace battlescreen_test {
namespace {

using skill::SkillAnim;
using skill::SpellAnim;

struct SkillAnimTest : AnimationTest {
    void use(int id, FollowerRenderer& user, FollowerRenderer* target) {
        SkillAnim::anim_func[id](&skill::Skill::list[id], user, target);
    }
    template <class T>
    std::vector<T*> added(int before) {
        std::vector<T*> out;
        for (auto& e : addedSince(before))
            if (auto* t = dynamic_cast<T*>(e.lock().get())) out.push_back(t);
        return out;
    }
};

TEST_F(SkillAnimTest, TheHighestPriorityWinsTheFrameAndTheEarlierATie) {
    use(5, ours(0), &theirsAt(0));   // a blow: "physical", 7
    use(37, ours(1), &theirsAt(1));  // fire: "fire", 8
    use(74, ours(2), &theirsAt(2));  // a sword: "sword", 3
    EXPECT_EQ(screen().sfx, "fire");
    EXPECT_EQ(screen().priority, SkillAnim::FIRE);
    use(36, ours(0), nullptr);  // shuffle: "travel" at 7 loses
    EXPECT_EQ(screen().sfx, "fire");
    use(49, ours(0), nullptr);  // the earthquake beats everything
    EXPECT_EQ(screen().sfx, "earthquake");
}

TEST_F(SkillAnimTest, FlashesAndShakesTakeTheSideOfTheUser) {
    struct Case {
        int id;
        bool fromUs;
        double scaleX;  // -1: mirrored
    };
    const Case cases[] = {{49, true, -1}, {49, false, 1}, {32, true, -1}, {32, false, 1},
                          {34, true, 1},  {55, true, 1},  {73, true, -1}, {31, true, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id * 10 + c.fromUs);
        const int before = mark();
        use(c.id, c.fromUs ? ours(1) : theirsAt(1), nullptr);
        auto flashes = added<LightAnim>(before);
        ASSERT_EQ(flashes.size(), 1u);
        EXPECT_EQ(flashes[0]->scaleX, c.scaleX);
        if (c.id == 49) {
            auto& shaken = c.fromUs ? screen().team2 : screen().team1;
            shell.headless->step(2);
            EXPECT_NE(shaken->x, 0) << "the other side shakes";
            EXPECT_EQ((c.fromUs ? screen().team1 : screen().team2)->x, 0);
        }
        shell.headless->step(80);
    }
}

TEST_F(SkillAnimTest, AFadeWithoutTargetFallsOnTheFirstOfTheUsersSide) {
    const int before = mark();
    use(35, theirsAt(2), nullptr);
    auto fades = added<skill::ProjectileFade>(before);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0]->target.lock().get(), &theirsAt(0));
    EXPECT_EQ(fades[0]->x, theirsAt(0).x);
}

TEST_F(SkillAnimTest, WeaponAttacksShowTheSelectedWeapon) {
    FollowerRenderer& user = ours(0);
    Follower& f = *user.follower;
    auto weapon = std::make_shared<Equipment>();
    f.melee = {weapon};
    f.ranged = {weapon};
    f.sel_melee = f.sel_ranged = 0;
    skill::Skill attack = skill::Skill::list[0];
    struct Case {
        int weaponCode, projectile;
        const char* sound;
        std::function<bool(kit::DisplayObject*)> shape;
    };
    const Case cases[] = {
        {skill::Skill::RANGED_WEAPON, 0, "arrow", [](auto* p) { return dynamic_cast<skill::ProjectileCurved*>(p); }},
        {skill::Skill::MELEE_WEAPON, 5, "sword", [](auto* p) { return dynamic_cast<skill::ProjectileLinear*>(p); }},
        {skill::Skill::NO_WEAPON, 4, "sword", [](auto* p) { return dynamic_cast<skill::ProjectileSwing*>(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.projectile);
        weapon->projectile = c.projectile;
        attack.weapon = c.weaponCode;
        screen().priority = -1;
        const int before = mark();
        SkillAnim::weapon(&attack, user, &theirsAt(0));
        auto effects = addedSince(before);
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_TRUE(c.shape(effects[0].lock().get()));
        EXPECT_EQ(screen().sfx, c.sound);
        shell.headless->step(14);
    }
    f.melee.clear();  // an empty slot shows nothing
    const int before = mark();
    SkillAnim::weapon(&attack, user, &theirsAt(0));
    EXPECT_EQ(mark(), before);
}

TEST_F(SkillAnimTest, DrainingVinesRunFromTheLivingEnemiesWithinReach) {
    theirsAt(1).follower->set_hp(0);
    struct Case {
        int userAt;
        size_t vines;
    };
    for (const auto& c : {Case{0, 2}, Case{2, 2}, Case{4, 1}}) {
        SCOPED_TRACE(c.userAt);
        // Reach is five less the user's place: the last of our three stands at 2; move it to stand at 4.
        FollowerRenderer& user = ours(std::min(c.userAt, 2));
        if (c.userAt == 4) {
            screen().team1->addChildAt(std::make_shared<kit::Sprite>(), 0);
            screen().team1->addChildAt(std::make_shared<kit::Sprite>(), 0);
        }
        const int before = mark();
        SkillAnim::draining_vines(nullptr, user, nullptr);
        EXPECT_EQ(added<skill::ProjectileLinear>(before).size(), c.vines);
        EXPECT_EQ(added<LightAnim>(before).size(), 1u);
        if (c.userAt == 4) {
            screen().team1->removeChildAt(0);
            screen().team1->removeChildAt(0);
        }
        shell.headless->step(14);
    }
}

TEST_F(SkillAnimTest, ColoursOfTheProjectileCells) {
    EXPECT_EQ(SkillAnim::getColor(Main::getProjectile(27)), 0x80FFFF);
    EXPECT_EQ(SkillAnim::getColor(Main::getProjectile(28)), 0);
    EXPECT_EQ(SkillAnim::getColor(Main::getProjectile(0) - 1), 0xFFFFFF);
}

TEST_F(SkillAnimTest, AChainSpellFallsOnTheTargetAndItsNeighboursDeadOrAlive) {
    constexpr int FIRE_CHAIN = 23;
    struct Case {
        int at;
        size_t pictures;
    };
    theirsAt(1).follower->set_hp(0);
    for (const auto& c : {Case{0, 2}, Case{1, 3}, Case{2, 2}}) {
        SCOPED_TRACE(c.at);
        const int before = mark();
        SpellAnim::show(skill::Spell::list[FIRE_CHAIN], *enemy, &theirsAt(c.at));
        EXPECT_EQ(added<skill::ProjectileLinear>(before).size(), c.pictures);
        shell.headless->step(20);
    }
}

} // namespace
} // namespace battlescreen_test
