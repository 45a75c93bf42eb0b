/*
 * Passes leaving on to the running controller, or does nothing without one.
 */
#include "placeholders/PlaceholderArea.h"

#include "Main.h"

void PlaceholderArea::leave() {
    if (Main::instance) Main::instance->leaveArea();
}
