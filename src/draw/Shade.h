#pragma once
// Dimming a display object by its colour multipliers: the disabled slots and icons, the
// hotbar's blink, the portraits a window greys out. The hotbar derives from it (its darken
// is this one); the windows below the battle screen use it directly. Holds nothing.
#include "kit/DisplayObject.h"

class Shade {
public:
    // Dims the object to that share of its colours (1: as drawn); alpha and offsets stay.
    static void darken(kit::DisplayObject& object, double factor) {
        object.colorTransform.redMultiplier = factor;
        object.colorTransform.greenMultiplier = factor;
        object.colorTransform.blueMultiplier = factor;
    }
};
