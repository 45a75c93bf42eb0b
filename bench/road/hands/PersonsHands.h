#pragma once
// A person's hands in battle, for the odds programs that play as people do (amber_isle_hands,
// and the newcomer's walk when given them): slower and plainer than StoryBattle.h's player,
// which acts on the first frame with the best choice every time. A person does nothing in a
// battle's first 2.5 seconds (the first drag lands two or three seconds in), then at most one
// thing every 1.5 seconds (a drag, the slider): each chosen from what the hotbar shows then.
// In turn: the mana slider, once a spell has been refused for want of mana (till then it is
// left where the new game put it), moved as StoryBattle.h moves it; an Apple on the follower
// in front when it is below half its hit points, while the hotbar shows Apples left; Convert
// while the team is short; the hotbar's spell that scores best, whether or not the pool pays
// for it now (a drag of a spell the pool cannot pay for is refused, and teaches the slider).
//
// Seconds are the battle's at the speed a new game plays it (BattleRenderer::DEFAULT_FR
// frames a battle step, 24 frames a second): the programs may play faster, and every wait
// here shrinks with the steps as the battle's own waits do.
#include <cstddef>

#include "battle/Battle.h"
#include "frame/FrameHarness.h"
#include "harness/LastSeen.h"

class PersonsHands {
public:
    static constexpr double FIRST_ACTION = 2.5;   // seconds before a person's first action
    static constexpr double BETWEEN_ACTIONS = 1.5;  // seconds between two actions

    // `wanted`: the team a newcomer converts foes to fill (0: none).
    PersonsHands(FrameHarness& harness, size_t wanted) : harness_(harness), wanted_(wanted) {}

    // One frame of the battle on show, in which the person acts if it may and has a reason to.
    void act(Battle& battle);

    // Whether a spell has been refused for mana in this battle.
    bool sliderTaught() const { return sliderTaught_; }

    // Frames a battle of this speed takes for that many seconds of a new game's speed.
    static long frames(double seconds);

private:
    FrameHarness& harness_;
    size_t wanted_;
    LastSeen battle_;  // the battle screen shares the battle it shows
    long frame_ = 0, next_ = 0;
    bool sliderTaught_ = false;

    void begin(Battle& battle);

    // The one action of this moment, if any; whether one was taken.
    bool choose(Battle& battle);

    // The follower in front when it is below half its hit points, else none.
    static Follower* hurtFront(const Battle& battle);

    // The hotbar's best spell dragged onto its target once the deity's wait is over: cast
    // when the pool pays for it, refused when not.
    bool dragSpell(Battle& battle);
};
