/*
 * Animates its own alpha from a frame counter that stands still while any menu is open, then stops
 * listening and leaves its parent.
 */
#include "battlescreen/SkillIcon.h"

#include "kit/Event.h"
#include "shell/Main.h"

namespace _FollowerRenderer {

namespace {
constexpr double CORNER = -15.5;
constexpr double SKILL_ICON_PEAK = 0.75;
constexpr int RISING = 9;
constexpr int SKILL_ICON_HALF = 10;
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
        // Rises by 0.075 a frame, reaching 0.675 at frame 9.
        alpha = ct * SKILL_ICON_PEAK / SKILL_ICON_HALF;
    } else if (ct == FRAMES) {
        removeEventListener(kit::Event::ENTER_FRAME, this, &SkillIcon::update);
        if (parent()) parent()->removeChild(this);
    } else {
        // Frame 10 gives the peak of 0.75, frame 15 gives 0.375 and frame 19 gives 0.075, so the
        // icon is almost gone when frame 20 removes it.
        alpha = (static_cast<double>(ct - SKILL_ICON_HALF) / -SKILL_ICON_HALF + 1) * SKILL_ICON_PEAK;
    }
}

} // namespace _FollowerRenderer
