/*
 * Draws a follower as a pressable target and keeps its shade in step with isValid. A release runs
 * the select function, and a true answer triggers update, so changed bars and a target that is no
 * longer valid show at once.
 */
#include "ui/items/ItemInfoSelectFollower.h"

#include "draw/FollowerFigure.h"
#include "draw/Shade.h"
#include "kit/MouseEvent.h"
#include "model/Follower.h"

namespace ui::_ItemInfo {

SelectFollower::SelectFollower(std::shared_ptr<Follower> f, double px, double py, int32_t t, SelectFunc select)
    : follower(std::move(f)), target(t), selectFunc(std::move(select)) {
    FollowerFigure::drawFollower(graphics(), *follower, 0, 0);
    x = px;
    y = py;
    disabled = !isValid(*follower, target);
    shade();
    // A display-only target gets no listener at all.
    if (selectFunc) addEventListener(kit::MouseEvent::MOUSE_UP, this, &SelectFollower::mouse_up);
}

bool SelectFollower::isValid(const Follower& f, int32_t target) {
    if (target == FALLEN) return f.hp() == 0;
    if (target == NEEDS_MANA) return f.max_mp != 0 && f.hp() != 0;
    return f.hp() != 0;
}

void SelectFollower::shade() { Shade::darken(*this, disabled ? DARK : 1.0); }

void SelectFollower::update() {
    const bool now = !isValid(*follower, target);
    if (now != disabled) {
        disabled = now;
        shade();
    }
    // Without the clear, the new picture would be drawn over the old one.
    graphics().clear();
    FollowerFigure::drawFollower(graphics(), *follower, 0, 0);
}

void SelectFollower::mouse_up(kit::MouseEvent&) {
    if (disabled || !selectFunc) return;
    if (selectFunc(*follower)) update();
}

}  // namespace ui::_ItemInfo
