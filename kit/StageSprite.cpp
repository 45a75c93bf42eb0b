/*
 * The two listeners added in the constructor drive the rest: joining the stage runs init, leaving
 * it runs destroy. One weak pointer remembers the stage for the ordinary listeners and another for
 * a drag, so removal goes to the stage that was listened on, whatever stage() answers by then.
 */
#include "kit/StageSprite.h"

#include "kit/Event.h"
#include "kit/KeyboardEvent.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"

namespace kit {

StageSprite::StageSprite(StageListening listening) : listening_(listening) {
    addEventListener(Event::ADDED_TO_STAGE, this, &StageSprite::init);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &StageSprite::destroy);
}

void StageSprite::init(Event& e) {
    // This is a virtual call, so a subclass's destroy also runs before the first join and must
    // cope with nothing being set up yet.
    destroy(e);
    if (listening_.presses) addEventListener(MouseEvent::MOUSE_DOWN, this, &StageSprite::mouse_down);
    if (listening_.releases) addEventListener(MouseEvent::MOUSE_UP, this, &StageSprite::mouse_up);
    if (listening_.frames) addEventListener(Event::ENTER_FRAME, this, &StageSprite::enter_frame);
    auto joined = stage() ? stage()->sharedAs<Stage>() : nullptr;
    listened_ = joined;
    if (!joined) return;
    if (listening_.stageReleases) joined->addEventListener(MouseEvent::MOUSE_UP, this, &StageSprite::mouse_up);
    if (listening_.stageKeys) joined->addEventListener(KeyboardEvent::KEY_DOWN, this, &StageSprite::key_down);
}

void StageSprite::destroy(Event&) {
    endDrag();
    // Removal does not consult listening_, so it also covers handlers that were not chosen.
    removeEventListener(MouseEvent::MOUSE_DOWN, this, &StageSprite::mouse_down);
    removeEventListener(MouseEvent::MOUSE_UP, this, &StageSprite::mouse_up);
    removeEventListener(Event::ENTER_FRAME, this, &StageSprite::enter_frame);
    auto left = listened_.lock();
    listened_.reset();
    if (!left) return;
    left->removeEventListener(MouseEvent::MOUSE_UP, this, &StageSprite::mouse_up);
    left->removeEventListener(KeyboardEvent::KEY_DOWN, this, &StageSprite::key_down);
}

void StageSprite::beginDrag(bool moves) {
    // Also drops the move listener of an earlier drag when the new one wants no moves.
    endDrag();
    auto joined = listened_.lock();
    if (!joined) return;
    dragStage_ = joined;
    if (moves) joined->addEventListener(MouseEvent::MOUSE_MOVE, this, &StageSprite::drag_move);
    // A release only calls drag_end; both listeners stay until endDrag runs, from the subclass or
    // from destroy.
    joined->addEventListener(MouseEvent::MOUSE_UP, this, &StageSprite::drag_end);
}

void StageSprite::endDrag() {
    auto heard = dragStage_.lock();
    dragStage_.reset();
    if (!heard) return;
    heard->removeEventListener(MouseEvent::MOUSE_MOVE, this, &StageSprite::drag_move);
    heard->removeEventListener(MouseEvent::MOUSE_UP, this, &StageSprite::drag_end);
}

} // namespace kit
