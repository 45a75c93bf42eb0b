/*
 * Gives the two settings their values until something else assigns them.
 */
#include "placeholders/PlaceholderBattleRenderer.h"

int PlaceholderBattleRenderer::FRAME_RATE = 24;
bool PlaceholderBattleRenderer::SERIALIZE = true;
