/*
 * Recomputes the local coordinates from the stage ones for a display object; another dispatcher
 * leaves them unchanged.
 */
#include "kit/MouseEvent.h"

#include "kit/DisplayObject.h"

namespace kit {

void MouseEvent::arrivedAt(EventDispatcher& current) {
    if (auto* o = dynamic_cast<DisplayObject*>(&current)) {
        Point local = o->globalToLocal({stageX, stageY});
        localX = local.x;
        localY = local.y;
    }
}

} // namespace kit
