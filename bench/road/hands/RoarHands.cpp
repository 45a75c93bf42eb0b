#include "RoarHands.h"

#include <cstdint>

#include "ReachWorth.h"
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/FollowerRenderer.h"
#include "battlescreen/SkillRing.h"
#include "model/Follower.h"
#include "shell/Main.h"

namespace roar_hands {

namespace {

constexpr int32_t ROAR = 18;
constexpr int RING_FRAMES = 6;     // frames the press is held before the ring takes a drag
constexpr double ICON_MIDDLE = 16;  // the middle of a picture or a ring's icon
constexpr double AWAY = 64;         // a drag this long is no tap

// Whether the follower has Roar among the skills it uses.
bool roars(const Follower& f) {
    for (size_t i = 0; i < f.skills.size(); ++i)
        if (f.skills[i] == ROAR && (f.skills_enabled & (1 << i))) return true;
    return false;
}

FollowerRenderer* pictureOf(const Follower& follower) {
    BattleRenderer& screen = Main::getBattle();
    for (int i = 0; i < screen.team1->numChildren(); ++i)
        if (auto* r = dynamic_cast<FollowerRenderer*>(screen.team1->getChildAt(i)); r && r->follower.get() == &follower) return r;
    return nullptr;
}

// The press on the picture held until the ring shows, then dragged onto the skill's
// icon and let go there; whether the ring came.
bool pick(FrameHarness& harness, const Follower& follower, int skill) {
    FollowerRenderer* picture = pictureOf(follower);
    if (!picture) return false;
    const auto at = picture->localToGlobal({ICON_MIDDLE, ICON_MIDDLE});
    harness.headless->mouseDown(at.x, at.y);
    harness.steps(RING_FRAMES);
    picture = pictureOf(follower);
    if (!picture || !picture->ring || skill >= picture->ring->numChildren()) {
        // Let go away from the picture: a drag to nowhere, not a tap that opens its window.
        harness.headless->mouseMove(at.x + AWAY, at.y + AWAY);
        harness.headless->mouseUp(at.x + AWAY, at.y + AWAY);
        return false;
    }
    const auto icon = picture->ring->getChildAt(skill)->localToGlobal({ICON_MIDDLE, ICON_MIDDLE});
    harness.headless->mouseMove(icon.x, icon.y);  // past the drag's threshold: a drag, not a tap
    harness.headless->mouseMove(icon.x, icon.y);  // over the icon
    harness.headless->mouseUp(icon.x, icon.y);
    return true;
}

} // namespace

bool steer(FrameHarness& harness, Battle& battle) {
    if (!Main::menus.empty() || battle.result != Battle::IN_PROGRESS) return false;
    for (const auto& f : battle.team1) {
        if (f->hp() <= 0 || f->owner != Main::player || !roars(*f)) continue;
        const int skill = reach_worth::strongestStrike(*f, ROAR);
        if (skill >= 0 && pick(harness, *f, skill)) return true;
    }
    return false;
}

} // namespace roar_hands
