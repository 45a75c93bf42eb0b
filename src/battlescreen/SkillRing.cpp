/*
 * Shows a follower's skills around its sprite and turns the icon under the pointer into the
 * enabled skill. The fade runs through three frame handlers, one registered at a time: enter_frame
 * fades in, enter_frame3 just follows the sprite, and enter_frame2 fades out and removes the ring.
 * The ring takes no mouse events itself; drag is handed the pointer's position and marks the icon
 * under it, and finish reads that mark.
 */
#include "battlescreen/SkillRing.h"

#include <cmath>
#include <numbers>

#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/FollowerRenderer.h"
#include "battlescreen/SkillRingIcon.h"
#include "kit/Event.h"
#include "kit/MouseEvent.h"
#include "shell/Main.h"

namespace _FollowerRenderer {

SkillRing::SkillRing(const std::shared_ptr<FollowerRenderer>& renderer) : renderer(renderer) {
    graphics().lineStyle(2, 0xFFFFFF, 0.75);
    graphics().beginFill(0x000000, 0.25);
    graphics().drawCircle(0, 0, RADIUS);
    graphics().endFill();
    graphics().lineStyle();
    // Placed at once, so the ring does not start out at the origin before its first frame.
    follow();
    const Follower& f = *renderer->follower;
    double angle = 0;
    // Bit i of skills_enabled belongs to skill i, and icon i sits a quarter turn after the one
    // before: (32, 0), (0, 32), (-32, 0), (0, -32). A fifth would land on the first.
    int bit = 1;
    for (int s : f.skills) {
        addChild(std::make_shared<SkillRingIcon>(s, (bit & f.skills_enabled) != 0, RADIUS * std::cos(angle),
                                                 RADIUS * std::sin(angle)));
        angle += std::numbers::pi / 2;
        bit <<= 1;
    }
    alpha = 0;
    addEventListener(kit::Event::ENTER_FRAME, this, &SkillRing::enter_frame);
    mouseEnabled = false;
    mouseChildren = false;
}

void SkillRing::follow() {
    if (auto r = renderer.lock()) {
        x = r->x;
        y = r->y;
    }
}

void SkillRing::enter_frame(kit::Event&) {
    ++ct;
    // ct starts at -1, so the first frame leaves the ring invisible and the next four give 0.25,
    // 0.5, 0.75 and 1.
    if (ct > 0) alpha = ct / double(FADE);
    if (ct >= FADE) {
        removeEventListener(kit::Event::ENTER_FRAME, this, &SkillRing::enter_frame);
        addEventListener(kit::Event::ENTER_FRAME, this, &SkillRing::enter_frame3);
    }
    follow();
}

void SkillRing::enter_frame3(kit::Event&) { follow(); }

void SkillRing::fadeOut() {
    // Either handler may be active, depending on whether the fade-in has finished, so both are
    // removed.
    removeEventListener(kit::Event::ENTER_FRAME, this, &SkillRing::enter_frame);
    removeEventListener(kit::Event::ENTER_FRAME, this, &SkillRing::enter_frame3);
    addEventListener(kit::Event::ENTER_FRAME, this, &SkillRing::enter_frame2);
}

void SkillRing::enter_frame2(kit::Event&) {
    // Counts down from wherever the fade-in got to: a ring let go at ct 2 shows 0.25 for one frame
    // and is removed on the next.
    --ct;
    alpha = ct / double(FADE);
    if (ct < 1) {
        removeEventListener(kit::Event::ENTER_FRAME, this, &SkillRing::enter_frame2);
        if (parent()) parent()->removeChild(this);
        return;
    }
    follow();
}

void SkillRing::drag(kit::MouseEvent& e) {
    // Icons cannot be marked until the ring has fully faded in, so a quick press and release
    // changes no skill.
    if (ct <= FADE - 1) return;
    for (int i = 0; i < numChildren(); ++i) {
        auto* icon = static_cast<SkillRingIcon*>(getChildAt(i));
        if (Main::containsPoint(*icon, e.stageX, e.stageY)) {
            if (!icon->isOver) icon->over();
        } else if (icon->isOver) {
            icon->out();
        }
    }
}

void SkillRing::finish() {
    auto r = renderer.lock();
    if (!r) return;
    int bit = 1;
    // The children stand in the order of the follower's skills, so the bit keeps step with the
    // index: the third icon gives 4. With no icon marked, nothing is changed.
    for (int i = 0; i < numChildren(); ++i, bit <<= 1) {
        if (!static_cast<SkillRingIcon*>(getChildAt(i))->isOver) continue;
        r->renderer->battle->setSkillsEnabled(*r->follower, bit);
        return;
    }
}

} // namespace _FollowerRenderer
