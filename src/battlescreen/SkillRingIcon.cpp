/*
 * Draws one skill of the ring, with a highlight that the ring switches through over and out. An
 * enabled skill also carries a veil whose width shows how much of the wait for the follower's next
 * turn is left. The icon finds that follower each frame through its parent ring, and it runs this
 * per-frame work just while it is on the stage.
 */
#include "battlescreen/SkillRingIcon.h"

#include <algorithm>

#include "battlescreen/BattleRenderer.h"
#include "battlescreen/FollowerRenderer.h"
#include "battlescreen/SkillRing.h"
#include "battlescreen/SpellButtons.h"
#include "kit/Event.h"
#include "shell/Main.h"

namespace _FollowerRenderer {

namespace {
constexpr double RING_ICON_ALPHA = 0.75;
constexpr double DISABLED = 0.5;
constexpr double RING_ICON_HALF = 16;
}

SkillRingIcon::SkillRingIcon(int skill, bool enabled, double x, double y) {
    alpha = RING_ICON_ALPHA;
    bg = Main::createCoreSprite(Main::SKILL_BG + 15);
    bg_sel = Main::createCoreSprite(Main::SKILL_BG + 4);
    bg_sel->visible = false;
    auto picture = Main::createCoreSprite(Main::SKILL_ST + skill);
    picture->alpha = RING_ICON_ALPHA;
    addChild(bg);
    addChild(bg_sel);
    addChild(picture);
    // Disabled skills get no veil and time stays null; that holds because the frame handler, which
    // uses time, is registered for enabled ones alone.
    if (enabled) {
        time = SpellButtons::waitVeil();
        addChild(time);
        addEventListener(kit::Event::ADDED_TO_STAGE, this, &SkillRingIcon::init);
        addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &SkillRingIcon::destroy);
    } else {
        SpellButtons::darken(*this, DISABLED);
    }
    // x and y name the centre, so the icon is shifted by half its size to lie around that point on
    // the ring.
    this->x = x - RING_ICON_HALF;
    this->y = y - RING_ICON_HALF;
}

void SkillRingIcon::init(kit::Event& e) {
    // Drops an earlier registration first, so being added to the stage again does not leave two.
    destroy(e);
    addEventListener(kit::Event::ENTER_FRAME, this, &SkillRingIcon::enter_frame);
}

void SkillRingIcon::destroy(kit::Event&) {
    removeEventListener(kit::Event::ENTER_FRAME, this, &SkillRingIcon::enter_frame);
}

void SkillRingIcon::enter_frame(kit::Event&) {
    auto* ring = dynamic_cast<SkillRing*>(parent());
    auto sprite = ring ? ring->renderer.lock() : nullptr;
    if (!sprite) return;
    const Follower& f = *sprite->follower;
    if (f.hp() > 0 && f.nextTurn > 0) {
        // A stunned follower's veil is left exactly as it was, so the wait appears frozen.
        if (f.stunned != 0) return;
        time->visible = true;
        const double g = sprite->renderer->getFraction();
        // The fraction makes the veil shrink smoothly between turns: with nextTurn 3, a fraction
        // of 0.5 and maxNextTurn 5 the scale is 0.5. It is kept from going negative, and a zero
        // maximum gives 0 instead of a division by zero.
        time->scaleX = f.maxNextTurn > 0 ? std::max(0.0, (f.nextTurn - g) / f.maxNextTurn) : 0;
    } else {
        time->visible = false;
    }
}

void SkillRingIcon::over() {
    bg->visible = false;
    bg_sel->visible = true;
    isOver = true;
}

void SkillRingIcon::out() {
    bg->visible = true;
    bg_sel->visible = false;
    isOver = false;
}

} // namespace _FollowerRenderer
