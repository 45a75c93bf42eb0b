/*
 * Tells the sides apart by list address, so a copy of team1 gives back team1 itself.
 */
#include "model/BattleState.h"

BattleState::BattleState(Deity::Ptr player, Deity::Ptr enemy) : player(std::move(player)), enemy(std::move(enemy)) {}

FollowerList& BattleState::getEnemy(FollowerList& team) { return &team == &team1 ? team2 : team1; }
