/*
 * Answers false while no battle is set, and otherwise asks the battle.
 */
#include "placeholders/PlaceholderViews.h"

#include "Battle.h"

bool PlaceholderBattleView::isMultiplayer() const { return battle && battle->isMultiplayer(); }
