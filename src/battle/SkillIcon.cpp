/*
 * Draws a skill's icon that fades in and out over FRAMES frames, then leaves its parent; the count
 * stands still while a menu is open.
 */
#include "SkillIcon.h"

#include "Main.h"
#include "kit/Event.h"

namespace _FollowerRenderer {

namespace {
constexpr double CORNER = -15.5;
constexpr double PEAK = 0.75;
constexpr int RISING = 9;
constexpr int HALF = 10;
}

SkillIcon::SkillIcon(int skill, double x, double y) {
    Main::drawCore(graphics(), {CORNER, CORNER, double(Main::SKILL_ST + skill)});
    alpha = 0;
    this->x = x;
    this->y = y;
    addEventListener(kit::Event::ENTER_FRAME, this, &SkillIcon::update);
}

void SkillIcon::update(kit::Event&) {
    if (!Main::menus.empty()) return;
    ++ct;
    if (ct <= RISING) {
        alpha = ct * PEAK / HALF;
    } else if (ct == FRAMES) {
        removeEventListener(kit::Event::ENTER_FRAME, this, &SkillIcon::update);
        if (parent()) parent()->removeChild(this);
    } else {
        // Falls from the peak: count 10 gives 0.75, and 15 gives (-0.5 + 1) * 0.75 = 0.375.
        alpha = (static_cast<double>(ct - HALF) / -HALF + 1) * PEAK;
    }
}

} // namespace _FollowerRenderer
