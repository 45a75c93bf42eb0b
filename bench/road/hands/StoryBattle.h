#pragma once
// How the odds programs (amber_isle_odds, road_odds, area_odds) play a battle as a
// newcomer would, through the real battle screen: the player casts the best-scoring
// spell it can pay whenever its wait is over (each strike weighed at the level the spell
// tree shows for it, a daze for all foes first while every foe is free to act, and no
// weakening spell for foes whose lowered mark already shows), and
// moves the mana slider with the mouse; the battle is played to its result. Also the
// team printed for a verbose run.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/Battle.h"
#include "battlescreen/FollowerRenderer.h"
#include "frame/FrameHarness.h"
#include "model/Deity.h"
#include "model/Follower.h"

namespace story_battle {

// The fastest battle speed the options offer: the same ticks, fewer frames to step.
void fastestSpeed();

// The battle log as it stands, its first `most` entries: each title `indent` spaces in,
// its lines four more.
void printLog(int indent, size_t most = SIZE_MAX);

// The picture of a follower on the battle screen, or null.
FollowerRenderer* pictureOf(const Follower* follower);

// A spell chosen, with the follower its score aims at; spell -1 for none.
struct Choice {
    int spell = -1;
    Follower* target = nullptr;
};

// The best-scoring of the deity's learned spells among `spells` (Convert left out), as
// the computer weighs its own but a strike's score scaled by its level (levelWeight);
// with `payable`, only those its pool pays for now.
Choice bestSpell(Deity& deity, Battle& battle, const std::vector<int32_t>& spells, bool payable);

// The best of `spells` the deity's pool pays for now (bestSpell), leaving out a spell that
// weakens foes whose lowered marks already show on the battle screen: a player who sees
// every foe marked casts something else.
Choice bestSpellAnew(Deity& deity, Battle& battle, std::vector<int32_t> spells);

// Casts the spell on its target through the battle screen, as a drag onto the target's
// picture does; whether the target was on show.
bool castOn(const Choice& choice);

// What a newcomer does besides its attack spells: while its team is short of `wanted`
// followers it converts foes (Convert from the hotbar), and it eats the Apples of its
// hotbar when a follower is low.
struct Hands {
    size_t wanted = 0;
    bool apples = false;
    bool stronger = false;  // also converts a foe stronger than the team's weakest, with few reserves
    bool items = false;     // also uses the inventory's items (BattleItems.h), as in a story fight
    int keep = 0;           // mana of the deity's pool kept back for a wave to come (WaveReserve.h)
};

// The strength a player reads off the followers window: hit points, skill and defence.
double strength(const Follower& f);

// Drops an Apple from the hotbar on the follower, as the hotbar's drag does, while the
// hotbar shows Apples left and the deity's wait is over; whether one was eaten.
bool feedApple(Follower* follower);

// The foe a player converts while the team (with its reserves and the foes already won
// over in this battle) is short of `wanted`, or, when asked for `stronger` followers, while
// the reserves are few and a foe is STRONGER times the team's weakest: the
// highest-levelled foe of a kind the player owns none of (of those stronger ones, when
// the team is not short), the most hurt of them first among equals; none when no foe is.
Follower* convertTarget(const Battle& battle, size_t wanted, bool stronger = false);

// Casts Convert on the foe convertTarget names, when the deity may cast it; whether a cast
// was tried.
bool convertLikeAPlayer(Battle& battle, size_t wanted, bool stronger = false);

// The mana slider as a player moves it: while no Divine follower of the team stands
// whose skills cost mana (nothing else draws on the followers' pool), the thumb is
// dragged to the far left, so that all the followers' mana goes to the deity's own pool
// and pays for spells; while one stands, the followers' pool is given back as much as a
// new deity's split gives it (half, rounded down), so that its skills can be paid.
// Whether the thumb was dragged.
bool moveManaLikeAPlayer(FrameHarness& harness, Battle& battle);

// A line a follower of the team, led by "<side>: " when a side is named; levels shown.
void printTeam(const std::vector<std::shared_ptr<Follower>>& team, const char* side = nullptr);

// A line a follower of the team with the hit points it has left, led by "<side>: ".
void printStanding(const std::vector<std::shared_ptr<Follower>>& team, const char* side);

// The spells the player's deity has learned, as "Smite L2, Heal L1".
void printSpells(const Deity& deity);

// One frame's choices of a player in battle: the mana slider, then an Apple, in a story
// fight a follower's Roar turned off through its skill ring or an item of the inventory,
// then a conversion or an attack spell, whichever comes first.
void actLikeAPlayer(FrameHarness& harness, Battle& battle, const Hands& hands = {});

// Plays the battle on show to its result, as a player would (a box that opens over it,
// such as a follower's refusal to fight, is read and closed with Escape); the result, or
// -1 when it never came.
// `act` is the player's part in each frame: true while the player works in a window of
// its own over the battle, which is then left open.
int playOutWith(FrameHarness& harness, Battle& battle, const std::function<bool()>& act);

int playOut(FrameHarness& harness, Battle& battle, const Hands& hands = {});

} // namespace story_battle
