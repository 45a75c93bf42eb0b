/*
 * Turns a press on a portrait into a click, a drag or a notice. press goes from Idle to Pressed on
 * mouse_down and to Dragging once the pointer has travelled far enough; mode, chosen in init,
 * decides what that travel does. While dragging, dragTo runs on each move and changes the real
 * child order of the manager's containers, so the layout is already final when the button is
 * released. updatePos then derives a portrait's place from its child index alone, which is why
 * every change of order is followed by updateOthers.
 */
#include "ui/followers/DragFollower.h"

#include <algorithm>
#include <cmath>

#include "draw/FollowerFigure.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/followers/FollowerInfo.h"
#include "ui/followers/FollowerManager.h"

namespace ui {

namespace {
using TeamGroup = FollowerManager::Group;
// Halves go up: 1.5 gives 2 and 1.4 gives 1.
double roundHalf(double v) { return std::floor(v + 0.5); }
}  // namespace

DragFollower::DragFollower(std::shared_ptr<Follower> f, double px, double py)
    : kit::StageSprite({.presses = true, .stageReleases = true}), follower(std::move(f)) {
    FollowerFigure::drawFollower(graphics(), *follower, 0, 0);
    x = px;
    y = py;
}

// Climbs from the group's container over its holder to the manager. The result is null while the
// portrait is not inside one, so callers reached by events check it.
FollowerManager* DragFollower::manager() const {
    auto* c = parent();
    auto* holder = c ? c->parent() : nullptr;
    return holder ? dynamic_cast<FollowerManager*>(holder->parent()) : nullptr;
}

void DragFollower::init(kit::Event& e) {
    kit::StageSprite::init(e);
    auto* m = manager();
    // A battle outranks the other cases, even for a portrait with allowDrag set.
    if (Main::isBattle())
        mode = MoveMode::BattleNotice;
    else if (!allowDrag && m && m->groupOf(parent()) == TeamGroup::Other && !m->accessList())
        mode = MoveMode::LocationNotice;
    else {
        mode = MoveMode::Drag;
        // The permission sticks to the portrait: if init runs again after it was dropped among the
        // others, the location test above no longer applies to it.
        allowDrag = true;
    }
    // Listening on the stage keeps the moves coming when the pointer has left the portrait.
    if (auto* s = listenedStage()) s->addEventListener(kit::MouseEvent::MOUSE_MOVE, this, &DragFollower::mouse_move);
}

void DragFollower::destroy(kit::Event& e) {
    if (auto* s = listenedStage()) s->removeEventListener(kit::MouseEvent::MOUSE_MOVE, this, &DragFollower::mouse_move);
    kit::StageSprite::destroy(e);
}

void DragFollower::mouse_down(kit::MouseEvent& e) {
    auto* m = manager();
    if (!m || m->isPaused()) return;
    // A locked portrait of the list lets the press through, so dragging on it scrolls the list.
    if (allowDrag || m->groupOf(parent()) != TeamGroup::Other) e.stopPropagation();
    Main::playSFX("click");
    stX = e.stageX;
    stY = e.stageY;
    press = Press::Pressed;
}

void DragFollower::mouse_move(kit::MouseEvent& e) {
    if (press == Press::Idle) return;
    // Distance is the sum of both axes, so 3 across and 4 down count as 7. mouse_up and notice
    // measure it the same way.
    double travel = std::abs(stX - e.stageX) + std::abs(stY - e.stageY);
    switch (mode) {
    case MoveMode::Drag:
        if (press == Press::Dragging) {
            dragTo();
        } else if (travel >= Main::DRAG_DELTA) {
            // The portrait catches up with the pointer and then keeps the place where it
            // was taken hold of: a quick first move must not leave it lagging behind, to
            // land a slot or two short of where the pointer lets it go.
            if (auto* c = parent()) {
                // Both points are converted to the container's coordinates, as x and y are in
                // those and not in the stage's.
                const kit::Point pressed = c->globalToLocal({stX, stY}), now = c->globalToLocal({e.stageX, e.stageY});
                x += now.x - pressed.x;
                y += now.y - pressed.y;
            }
            startDrag();
            press = Press::Dragging;
            dragTo();
        }
        return;
    case MoveMode::LocationNotice: notice(e, LOCATION_NOTICE); return;
    case MoveMode::BattleNotice: notice(e, BATTLE_NOTICE); return;
    }
}

void DragFollower::notice(kit::MouseEvent& e, const char* text) {
    if (press != Press::Pressed) return;
    if (std::abs(stX - e.stageX) + std::abs(stY - e.stageY) < NOTICE_DISTANCE) return;
    auto* m = manager();
    if (m && !m->isMoving()) Main::openMenuLater(std::make_shared<DialogBox>(text, nullptr));
    // Set even if no dialog was opened. It limits the notice to one per press and makes mouse_up
    // take its drag branch, so the release does not open the information window as well.
    press = Press::Dragging;
}

// Moves the portrait to the group and slot under it, in three steps: change the container if
// needed, push a follower out of an overfull column, then set the child index. The portrait itself
// is not snapped here, as it has to stay under the pointer; mouse_up does that at the end.
void DragFollower::dragTo() {
    auto* m = manager();
    if (!m) return;
    // Holds a reference of its own, so the portrait lives on while it changes from one container
    // to another.
    auto self = sharedAs<kit::DisplayObject>();
    auto* old = parent();
    const int e = old->getChildIndex(this);
    const TeamGroup from = m->groupOf(old);
    const double over = m->isOnTop(*this);
    // isOnTop gives -1 for the list and otherwise a value that is compared with RESERVE_EDGE to
    // tell the two columns apart.
    const TeamGroup target = over == -1 ? TeamGroup::Other : over > FollowerManager::RESERVE_EDGE ? TeamGroup::Reserve : TeamGroup::Active;
    int current = e;
    // When the manager insists on one active follower, the last one may be dragged about but stays
    // in its container.
    const bool keepLast = from == TeamGroup::Active && target != TeamGroup::Active && m->keepsOneActive() && old->numChildren() < 2;
    // Between the two columns no conversion is needed. From the list, with the inner sprite at 10
    // and the panel at 150, an x of 40 becomes 40 + 10 - 150 = -100, the same spot on the screen.
    if (!keepLast && target != from) {
        // Keep it under the pointer: the columns share the panel's coordinates, the list is in the inner sprite.
        double dx = m->getInner().x - m->panel().x, dy = m->getInner().y - m->panel().y;
        if (from == TeamGroup::Other) {
            x += dx;
            y += dy;
        } else if (target == TeamGroup::Other) {
            x -= dx;
            y -= dy;
        }
        m->container(target).addChild(self);
        updateOthers(*old);
        // No slot is -1, so the test at the end always places the portrait in its new container,
        // where addChild has just put it last.
        current = -1;
    }
    auto* c = parent();
    const int t = targetSlot();
    if (m->groupOf(c) != TeamGroup::Other && c->numChildren() > FollowerManager::COLUMN_SLOTS) {
        // A full column: the follower in the way takes the dragged one's former place.
        auto* p = static_cast<DragFollower*>(c->getChildAt(t));
        old->addChildAt(p->sharedAs<kit::DisplayObject>(), e);
        p->updatePos();
        p->updateOthers(*old);
    }
    if (t != current) {
        c->setChildIndex(this, t);
        updateOthers(*c);
    }
}

// Rounds to the nearest slot and caps it at n - 1, where n counts the dragged portrait too. In the
// list, 2.6 cells right of LIST_X and 1.4 rows below FIRST_Y mean column 3 of row 1, slot 3 +
// PER_ROW. A position left of or above the first slot counts as 0.
int DragFollower::targetSlot() const {
    auto* m = manager();
    auto* c = parent();
    const int n = c->numChildren();
    if (m->groupOf(c) == TeamGroup::Other) {
        int col = static_cast<int>(roundHalf(std::min(4.0, std::max(0.0, (x - FollowerManager::LIST_X) / FollowerManager::CELL))));
        int row = static_cast<int>(roundHalf(std::max(0.0, (y - FollowerManager::FIRST_Y) / FollowerManager::ROW)));
        return std::min(col + FollowerManager::PER_ROW * row, n - 1);
    }
    double slot = std::min(std::max(0.0, (y - FollowerManager::FIRST_Y) / FollowerManager::ROW),
                           static_cast<double>(std::min(FollowerManager::COLUMN_SLOTS - 1, n - 1)));
    return static_cast<int>(roundHalf(slot));
}

void DragFollower::mouse_up(kit::MouseEvent& e) {
    // In the notice modes a travel of at least DRAG_DELTA but too short for the notice does
    // nothing at all.
    if (press == Press::Pressed && std::abs(stX - e.stageX) + std::abs(stY - e.stageY) < Main::DRAG_DELTA) {
        Main::openMenuLater(std::make_shared<FollowerInfo>(follower));
    } else if (press == Press::Dragging) {
        // The slot is the one under the release, wherever the last move left it.
        if (mode == MoveMode::Drag) dragTo();
        stopDrag();
        Main::playSFX("drop");
        updatePos();
    }
    press = Press::Idle;
    stX = stY = -1;
}

void DragFollower::updatePos() {
    auto* c = parent();
    auto* m = manager();
    if (!c || !m) return;
    const int i = c->getChildIndex(this);
    switch (m->groupOf(c)) {
    case TeamGroup::Other:
        x = FollowerManager::LIST_X + FollowerManager::CELL * (i % FollowerManager::PER_ROW);
        y = FollowerManager::FIRST_Y + FollowerManager::ROW * (i / FollowerManager::PER_ROW);
        return;
    case TeamGroup::Reserve: x = FollowerManager::RESERVE_X; break;
    case TeamGroup::Active: x = FollowerManager::ACTIVE_X; break;
    }
    y = FollowerManager::FIRST_Y + FollowerManager::ROW * i;
}

// Leaves out this portrait, which may be held by the pointer at that moment.
void DragFollower::updateOthers(kit::DisplayObjectContainer& c) {
    for (int i = 0; i < c.numChildren(); ++i)
        if (auto* p = dynamic_cast<DragFollower*>(c.getChildAt(i)); p && p != this) p->updatePos();
}

}  // namespace ui
