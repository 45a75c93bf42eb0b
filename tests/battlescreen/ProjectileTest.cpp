// The flights of the projectiles over a held battle: where each picture is frame by
// frame, when its target is tinted and untinted, how it faces, what pauses it, and
// the hops of a chain.
#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "shell/Main.h"
#include "skill/anim/ProjectileChain.h"
#include "skill/anim/ProjectileCurved.h"
#include "skill/anim/ProjectileFade.h"
#include "skill/anim/ProjectileLinear.h"
#include "skill/anim/ProjectileSwing.h"
#include "skill/anim/SkillAnim.h"
#include "ui/Window.h"

namespace battlescreen_test {
namespace {

using skill::SkillAnim;
constexpr int WHITE = FollowerRenderer::NO_TINT;

struct ProjectileTest : AnimationTest {
    template <class P>
    std::shared_ptr<P> launch(std::shared_ptr<P> p) {
        screen().addChild(p);
        return p;
    }
    static int cell(int n) { return Main::getProjectile(n); }
};

TEST_F(ProjectileTest, StraightSwingingAndLobbedShotsFollowTheTargetAndTintItOnFrames10To12) {
    enum class Kind { Linear, Swing, Curved };
    for (Kind kind : {Kind::Linear, Kind::Swing, Kind::Curved}) {
        SCOPED_TRACE(static_cast<int>(kind));
        FollowerRenderer& user = ours(0);
        FollowerRenderer& target = theirsAt(0);
        const double sx = user.x, sy = user.y;
        std::shared_ptr<skill::Projectile> p;
        if (kind == Kind::Linear) p = launch(std::make_shared<skill::ProjectileLinear>(cell(SkillAnim::FIRE), sx, sy, target));
        if (kind == Kind::Swing) p = launch(std::make_shared<skill::ProjectileSwing>(cell(SkillAnim::SWORD), sx, sy, target));
        if (kind == Kind::Curved)
            p = launch(std::make_shared<skill::ProjectileCurved>(cell(SkillAnim::FIRE), sx, sy, target, SkillAnim::UP));
        EXPECT_EQ(p->x, sx);
        shell.headless->step(4);
        target.x += 20;  // the target moves: the shot follows it
        shell.headless->step();
        // Frame 5: half way to where the target stands now (a lobbed shot is above the line).
        EXPECT_NEAR(p->x, (sx + target.x) / 2, 1e-9);
        if (kind == Kind::Curved)
            EXPECT_LT(p->y, (sy + target.y) / 2);
        else
            EXPECT_NEAR(p->y, (sy + target.y) / 2, 1e-9);
        shell.headless->step(4);
        EXPECT_EQ(target.hit, WHITE);
        for (int f = 10; f <= 12; ++f) {
            shell.headless->step();
            EXPECT_EQ(target.hit, 0xFF1111) << f;
            EXPECT_EQ(p->alpha, 0);
        }
        shell.headless->step();
        EXPECT_EQ(target.hit, WHITE);
        EXPECT_EQ(p->parent(), nullptr);
        target.x -= 20;
    }
}

TEST_F(ProjectileTest, FacingAndTurning) {
    FollowerRenderer& target = theirsAt(1);
    // Thrown to the left: mirrored, starting at a - 90 and turning back 9 degrees a frame.
    auto left = launch(std::make_shared<skill::ProjectileSwing>(cell(SkillAnim::SWORD), target.x + 100, target.y, target));
    EXPECT_EQ(left->scaleX, -1);
    EXPECT_NEAR(left->rotation, 180 - 90, 1e-9);
    shell.headless->step();
    EXPECT_NEAR(left->rotation, 90 - 9, 1e-9);
    // Dropped from straight above: not mirrored.
    auto above = launch(std::make_shared<skill::ProjectileLinear>(cell(SkillAnim::FIRE), target.x, -16, target));
    EXPECT_EQ(above->scaleX, 1);
    // The levitation picture is the air picture, with its own tint.
    auto lift = launch(std::make_shared<skill::ProjectileLinear>(cell(SkillAnim::LEVITATE), target.x, 176, target));
    EXPECT_EQ(lift->col, 0x80FFFF);
}

TEST_F(ProjectileTest, AWindowFreezesFlightsButABarePauseOnlyTheFlyingOnes) {
    auto flying = launch(std::make_shared<skill::ProjectileLinear>(cell(SkillAnim::FIRE), 0, 0, theirsAt(0)));
    auto fade = launch(std::make_shared<skill::ProjectileFade>(cell(SkillAnim::SUMMON), &theirsAt(1)));
    {
        auto window = std::make_shared<ui::Window>(100, 40, ui::WindowOptions{.align = ui::WindowAlign::Centre});
        shell.headless->step(3);
        EXPECT_EQ(flying->ct, 0);
        EXPECT_EQ(fade->ct, 0);
    }
    shell.headless->step();
    Main::menus.push_back(nullptr);  // the pause token scenes hold without a window
    shell.headless->step(3);
    EXPECT_EQ(flying->ct, 1);
    EXPECT_EQ(fade->ct, 4);
    EXPECT_NEAR(fade->alpha, 0.8, 1e-9);
    Main::menus.clear();
}

TEST_F(ProjectileTest, AChainHopsOverLivingFollowersOnly) {
    struct Case {
        int start;
        int dead;  // index on the enemy side whose follower has died, or -1
        int hops;
        int lastFrame;
    };
    const Case cases[] = {{0, -1, 3, 15}, {2, -1, 1, 7}, {0, 0, 2, 11}, {1, 1, 1, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start * 10 + c.dead);
        if (c.dead >= 0) theirsAt(c.dead).follower->set_hp(0);
        auto chain = std::make_shared<skill::ProjectileChain>(cell(SkillAnim::ELEC), ours(0).x, ours(0).y, theirsAt(c.start));
        EXPECT_EQ(static_cast<int>(chain->targets.size()), c.hops);
        launch(chain);
        shell.headless->step(4);
        EXPECT_EQ(chain->targets[0].lock()->hit, 0xFF1111);
        shell.headless->step(c.lastFrame - 5);
        EXPECT_NE(chain->parent(), nullptr);
        shell.headless->step();
        EXPECT_EQ(chain->parent(), nullptr);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(theirsAt(i).hit, WHITE);
        if (c.dead >= 0) theirsAt(c.dead).follower->set_hp(theirsAt(c.dead).follower->max_hp());
    }
    // None living: not shown at all.
    for (int i = 1; i < 3; ++i) theirsAt(i).follower->set_hp(0);
    EXPECT_FALSE(skill::ProjectileChain(cell(SkillAnim::ELEC), 0, 0, theirsAt(1)).isShown());
}

} // namespace
} // namespace battlescreen_test
