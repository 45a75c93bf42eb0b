/*
 * Fills the container with lit torches at a fixed spacing.
 */
#include "effects/Torches.h"

#include "effects/Torch.h"

Torches::Torches() {
    // The strict test leaves out x = 400.
    for (double x = FIRST_X; x < LIMIT; x += STEP) addChild(std::make_shared<Torch>(x, 0));
}
