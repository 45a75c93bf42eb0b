/*
 * Carries one type from a held button to an enemy. init hooks the stage's mouse events, each
 * movement places the token and looks up the enemy under it, and end unhooks, checks the target
 * once more and casts. The target is kept as a weak pointer between events, so an enemy that has
 * gone simply counts as no target.
 */
#include "cutscenes/DragType.h"

#include "cutscenes/MagicBattle.h"
#include "cutscenes/TypeButton.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "model/EType.h"
#include "shell/Main.h"
#include "ui/Text.h"

namespace cutscenes::_MagicBattle {

namespace {
constexpr double DRAG_TYPE_HALF = 16;
constexpr int HINT_SIZE = 10;
}  // namespace

DragType::DragType(const std::shared_ptr<MagicBattle>& trial, int t) : battle(trial), type(t) {
    auto face = Main::createCoreSprite(Main::SKILL_ST + TypeButton::FACE);
    face->x = -DRAG_TYPE_HALF;
    face->y = -DRAG_TYPE_HALF;
    face->alpha = TypeButton::FACE_ALPHA;
    addChild(face);
    auto icon = Main::createCoreSprite(TypeButton::ICON_ST + type);
    icon->x = -DRAG_TYPE_HALF;
    addChild(icon);
    // The token lies under the pointer and would otherwise take the mouse events itself.
    mouseEnabled = false;
    mouseChildren = false;
    text = std::make_shared<ui::Text>(0xFFFFFF, HINT_SIZE, Main::WIDTH);
    text->y = HINT_Y;
    text->visible = false;
    // The hint hangs on the trial's ui and not on the token, so it stays put during the drag and
    // end must remove it separately.
    if (trial) trial->ui->addChild(text);
}

void DragType::init(kit::MouseEvent& e) {
    if (Main::instance) {
        scaleX = scaleY = Main::instance->inner->scaleX;
        rotation = Main::instance->inner->rotation;
    }
    follow(e.stageX, e.stageY);
    // Listening on the stage catches the release wherever the pointer is by then.
    if (auto* stage = Main::gameStage()) {
        stage->addEventListener(kit::MouseEvent::MOUSE_UP, this, &DragType::end);
        stage->addEventListener(kit::MouseEvent::MOUSE_MOVE, this, &DragType::moved);
    }
}

void DragType::follow(double stageX, double stageY) {
    auto at = parent() ? parent()->globalToLocal({stageX, stageY}) : kit::Point{stageX, stageY};
    x = at.x;
    y = at.y;
}

// A null event is the check at release: the token stays where it is and the target is looked up
// again, without highlight or hint.
void DragType::move(kit::MouseEvent* e) {
    if (e) follow(e->stageX, e->stageY);
    text->visible = false;
    auto trial = battle.lock();
    if (!trial) return;
    auto at = parent() ? parent()->localToGlobal({x, y}) : kit::Point{x, y};
    std::shared_ptr<kit::DisplayObject> hit;
    // There is no break, so where enemies overlap the last child hit wins, the one drawn on top.
    for (int i = 0; i < trial->enemy->numChildren(); ++i)
        if (Main::containsPoint(*trial->enemy->getChildAt(i), at.x, at.y)) hit = trial->enemy->childPtrAt(i);
    if (auto old = target.lock(); old && e) setSel(*old, false);
    target.reset();
    if (!hit) return;
    target = hit;
    if (!e) return;
    setSel(*hit, true);
    std::string hint = "Cast " + EType::type_names[type] + " on " + (trial->type ? trial->type->name : "");
    if (hint != desc) {
        desc = hint;
        text->setText(hint);
    }
    text->visible = true;
}

void DragType::end(kit::MouseEvent&) {
    auto keep = sharedAs<DragType>();  // leaving the controller would drop the token
    if (auto* stage = Main::gameStage()) {
        stage->removeEventListener(kit::MouseEvent::MOUSE_UP, this, &DragType::end);
        stage->removeEventListener(kit::MouseEvent::MOUSE_MOVE, this, &DragType::moved);
    }
    if (text->parent()) text->parent()->removeChild(text.get());
    // An enemy may have moved since the last mouse movement. This must come before the token
    // leaves its parent, whose coordinates the lookup uses.
    if (!target.expired()) move(nullptr);
    if (parent()) parent()->removeChild(this);
    auto trial = battle.lock();
    if (trial && !target.expired()) trial->useType(type);
    clearHighlight();
}

void DragType::clearHighlight() {
    auto trial = battle.lock();
    if (!trial) return;
    for (int i = 0; i < trial->enemy->numChildren(); ++i) setSel(*trial->enemy->getChildAt(i), false);
}

void DragType::setSel(kit::DisplayObject& object, bool on) {
    const double s = on ? HIGHLIGHT : 1;
    object.scaleY = s;
    // Keeps the sign, so a mirrored enemy stays mirrored: -1 becomes -1.25 and then -1 again.
    object.scaleX = object.scaleX < 0 ? -s : s;
}

}  // namespace cutscenes::_MagicBattle
