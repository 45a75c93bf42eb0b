/*
 * Follows one press on a hotbar entry from the moment init hooks the stage until the release
 * unhooks it. The icon is built invisible and deaf to the mouse. Moves add to a running distance,
 * and crossing Main::DRAG_DELTA turns the press into a drag for good. The release reads that same
 * distance to choose between the instant action and filing into the hotbar.
 */
#include "battlescreen/DragIconNoBattle.h"

#include <cmath>

#include "battlescreen/DragIcon.h"
#include "battlescreen/SpellButtons.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "model/Deity.h"
#include "shell/Main.h"

DragIconNoBattle::DragIconNoBattle(int32_t entry, SpellButtons* bar, double iconAlpha, InstantFunc instant)
    : spell(entry), spells(bar->sharedAs<SpellButtons>()), instantFunc(std::move(instant)) {
    DragIcon::drawEntry(graphics(), spell);
    alpha = iconAlpha;
    visible = false;
    mouseEnabled = false;
    mouseChildren = false;
}

// The parent must be set before this call, or the position falls back to raw stage coordinates.
void DragIconNoBattle::init(kit::MouseEvent& e) {
    auto& inner = *Main::instance->inner;
    scaleX = scaleY = inner.scaleX;
    rotation = inner.rotation;
    auto at = parent() ? parent()->globalToLocal({e.stageX, e.stageY}) : kit::Point{e.stageX, e.stageY};
    x = at.x;
    y = at.y;
    auto* stage = Main::instance->stage();
    stage->addEventListener(kit::MouseEvent::MOUSE_UP, this, &DragIconNoBattle::end);
    stage->addEventListener(kit::MouseEvent::MOUSE_MOVE, this, &DragIconNoBattle::move);
    // Travel is measured in the inner screen's coordinates, so the drag threshold does not depend
    // on its scale.
    last = inner.globalToLocal({e.stageX, e.stageY});
}

void DragIconNoBattle::move(kit::MouseEvent& e) {
    if (parent()) {
        auto at = parent()->globalToLocal({e.stageX, e.stageY});
        x = at.x;
        y = at.y;
    }
    // Past the threshold nothing more is counted, so the windows are closed just once per press.
    if (moved >= Main::DRAG_DELTA) return;
    auto p = Main::instance->inner->globalToLocal({e.stageX, e.stageY});
    // Adds path length, not distance from the press: 5 right and 5 back count as 10.
    moved += std::abs(last.x - p.x) + std::abs(last.y - p.y);
    last = p;
    if (moved >= Main::DRAG_DELTA) {
        Main::closeAll();
        visible = true;
    }
}

void DragIconNoBattle::stopListening() {
    if (auto* stage = Main::instance ? Main::instance->stage() : nullptr) {
        stage->removeEventListener(kit::MouseEvent::MOUSE_UP, this, &DragIconNoBattle::end);
        stage->removeEventListener(kit::MouseEvent::MOUSE_MOVE, this, &DragIconNoBattle::move);
    }
    if (parent()) parent()->removeChild(this);
}

void DragIconNoBattle::end(kit::MouseEvent& e) {
    // Removal from the parent may drop the last other owner, and members are still read
    // afterwards.
    auto keep = sharedAs<DragIconNoBattle>();
    stopListening();
    if (moved < Main::DRAG_DELTA) {
        if (instantFunc) instantFunc(e);
        return;
    }
    int column = DragIcon::hotbarColumn(*spells, spells->deity->isFirstHotbar(), e.stageX, e.stageY);
    if (column >= 0) spells->setSpell(column, spell);
}
