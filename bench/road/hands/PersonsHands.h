#pragma once
// A person's hands in battle, for the odds programs that play as people do (amber_isle_hands,
// story_fight_from_save and whole_road's odds, and the newcomer's walk when given them):
// later, slower and less sure than StoryBattle.h's player, which acts on the battle's first
// frame with the best choice every time and casts on its target wherever it stands.
//
// A person looks at the battle, chooses, presses a slot of the hotbar and drags it onto a
// figure, through the battle screen's own drag: the drop lands REACTION + DRAG after the
// look, at the point where the figure stood when the person looked. Meanwhile the battle
// goes on: where a follower fell, the line has closed up, and the drop lands on whoever
// stands there now, or on nothing, and the game casts as it finds. The person's clock runs
// with the battle screen's (not while the transition before it plays, nor while a window
// stands over it): the first look comes FIRST_LOOK into the battle, so that the first drop
// lands two and a half seconds in or later, when the foe deity's opening cast and the first
// strikes have fallen; after each drop the next look comes BETWEEN_ACTIONS later, a drop
// every one and a half seconds at the most; and each wait before a look lasts up to SLOWER
// longer, as the person's own dice say.
//
// What a look chooses, from what the battle screen shows: an Apple from the hotbar on the
// follower in front when it is below half its hit points; Convert while the team is short;
// else, of the hotbar's spells shown lit (those the deity's own pool pays for), the one
// that scores best as the computer weighs spells. A dimmed slot is left alone, and the
// mana slider stays where the new game put it, as newcomers leave it (hands that move it
// once the game has refused a spell for the deity's pool win Amber Isle at LVL 5 about
// three times in five whatever their first follower: far more often than people did with
// a Glade Archer).
//
// Seconds are the battle's at the speed a new game plays it (BattleRenderer::DEFAULT_FR
// frames a battle step, 24 frames a second): the programs may play faster, and every wait
// here shrinks with the steps as the battle's own waits do.
//
// Set against people's tries of the first story fights, in a real window at a person's
// pace: Amber Isle at LVL 5 with the team the island gave, a Good Glade Archer's won 1 of 5,
// a Neutral Gnoll Scrapper's 1 of 2, a Neutral Ember Newt's 1 of 1; Tak's Pass from a Good
// Glade Archer road's save at its low level, lost 2 of 2. These hands, walking the island
// and fighting there (amber_isle_hands, 200 new games a first follower), win Amber Isle at
// LVL 5 with a Glade Archer 75 of 200 (hands that acted on the battle's first frame won 141),
// a Gnoll Scrapper 44 and an Ember Newt 44; and Tak's Pass from whole_road's Good Glade
// Archer save of seed 1 at its low level 13 of 100 (story_fight_from_save). Near people for
// the Glade Archer and Tak's Pass; below them for the two Neutral teams, whose deity pays
// one Shadow Chain a fight from its own pool while the slider stays put (with the slider
// moved, as above, about three in five).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>

#include "harness/LastSeen.h"
#include "kit/Geometry.h"

class Battle;
class FrameHarness;
class Follower;

class PersonsHands {
public:
    static constexpr double FIRST_LOOK = 1.5;       // seconds into a battle before the first look
    static constexpr double REACTION = 0.4;         // seconds from a look to the press on the hotbar
    static constexpr double DRAG = 0.6;             // seconds from the press to the drop
    static constexpr double BETWEEN_ACTIONS = 0.5;  // seconds from a drop to the next look
    static constexpr double FIRST_ACTION = FIRST_LOOK + REACTION + DRAG;  // seconds into a battle before the first drop lands
    // Seconds a wait before a look may last longer, drawn evenly up to this: people act
    // every one and a half seconds or slower.
    static constexpr double SLOWER = 1.0;

    // `wanted`: the team a newcomer converts foes to fill (0: none); `seed`: the person's own
    // dice, apart from the game's.
    PersonsHands(FrameHarness& harness, size_t wanted, uint64_t seed);

    // One frame of the battle on show: the person looks, or lands what it chose.
    void act(Battle& battle);

    // Frames a battle of this speed takes for that many seconds of a new game's speed.
    static long frames(double seconds);

    // Drops made since the hands were made, and of those the ones that landed on another
    // figure than the one chosen or on nothing.
    long drops() const { return drops_; }
    long missed() const { return missed_; }

private:
    // What a look chose: a slot of the hotbar dropped on a point of the stage (the slot
    // itself for a spell that needs no target).
    struct Action {
        int32_t entry = 0;
        kit::Point at;
        bool onSlot = false;
        bool anyOfSide = false;           // a spell on a whole side: any figure of it takes it
        LastSeen aimed;                   // the follower chosen: it may have left the battle by the drop
        long frame = 0;                   // the frame it lands in
    };

    FrameHarness& harness_;  // outlives the hands: the program owns both
    size_t wanted_;
    std::mt19937_64 dice_;
    LastSeen battle_;  // the battle on show, which its screen shares
    long frame_ = 0, look_ = 0;
    std::optional<Action> action_;
    long drops_ = 0, missed_ = 0;

    // A battle met anew: the one the screen shows now.
    void begin();
    // A wait of that many seconds, up to SLOWER longer, in frames.
    long wait(double seconds);

    // The look's choice, if anything is worth doing now.
    std::optional<Action> choose(Battle& battle) const;
    // The hotbar's entry dropped on that follower's figure where it stands now; none when
    // the follower is not on show.
    static std::optional<Action> onto(int32_t entry, const Follower* follower);
    // The hotbar's spell shown lit that scores best, and where it goes.
    static std::optional<Action> spell(Battle& battle);
    static std::optional<Action> aimAt(Battle& battle, int32_t spell, Follower* target);

    // The choice carried out: the slot pressed, the drag carried to its point and let go;
    // what stands under the point now takes it.
    void land(const Action& action);
};
