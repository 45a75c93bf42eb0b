/*
 * Covers the screen in white and counts frames through its own listener until it leaves its
 * parent.
 */
#include "placeholders/PlaceholderAreaEffects.h"

#include <cmath>

#include "Main.h"
#include "kit/DisplayObjectContainer.h"
#include "kit/Event.h"
#include "kit/Random.h"

PlaceholderFlash::PlaceholderFlash(int frames) : frames_(frames) {
    mouseEnabled = false;
    graphics().beginFill(0xFFFFFF, 1);
    graphics().drawRect(0, 0, Main::WIDTH, Main::HEIGHT);
    graphics().endFill();
    addEventListener(kit::Event::ENTER_FRAME, this, &PlaceholderFlash::enter_frame);
}

void PlaceholderFlash::enter_frame(kit::Event&) {
    // A count of 16 ends on the sixteenth frame; 1 or less ends on the first.
    if (--frames_ > 0) return;
    removeEventListener(kit::Event::ENTER_FRAME, this, &PlaceholderFlash::enter_frame);
    if (parent()) parent()->removeChild(this);
}
