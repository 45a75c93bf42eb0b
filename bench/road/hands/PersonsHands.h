#pragma once
// A person's hands in battle, for the odds programs that play as people do (amber_isle_hands,
// story_fight_from_save and whole_road's odds, and the newcomer's walk when given them):
// later, slower and less sure than StoryBattle.h's player, which acts on the battle's first
// frame with the best choice every time and casts on its target wherever it stands.
//
// A person looks at the battle, chooses, presses a slot of the hotbar and drags it onto a
// figure, through the battle screen's own drag: the drop lands REACTION + DRAG after the
// look (the slot found and pressed, the icon carried across the screen), at the point
// where the figure stood when the person looked. Meanwhile the battle goes on: where a
// follower fell, the line has closed up, and the drop lands on whoever stands there now,
// or on nothing, and the game casts as it finds. The person's clock runs with the battle
// screen's (not while the transition before it plays, nor while a window stands over it):
// the person watches from the start and makes up its mind FIRST_LOOK in, before the foe
// deity's opening cast has fallen, so that the first drop lands two and a half seconds in
// or later and is aimed at the line as it stood before the opening; after each drop the
// next look comes BETWEEN_ACTIONS later (a drop every two seconds or slower); a look that
// finds nothing to do (the hotbar veiled while the deity's wait runs, nothing lit) is
// followed by the next IDLE_LOOK later, for a person glances at the hotbar rather than
// watching for the moment the veil lifts; and each wait before a look lasts up to SLOWER
// longer, as the person's own dice say.
//
// What a look chooses, from what the battle screen shows: an Apple from the hotbar on the
// follower in front when it is below half its hit points, while an Apple restores a tenth
// of its health or more (late in the game it barely moves the bar); in a story fight, what
// the bag holds to keep a follower in it (BattleItems.h's rescue: a Soulstone for the
// strongest fallen, else a cure such as a Salve for the most hurt below a third of its
// health), its row of the battle's item list dragged onto the figure as the hotbar's
// slots are, for a person who carries a Salve or a Soulstone into a fight spends it there
// rather than watch a follower fall (from the road's saves, 40 fights each: a Neutral
// Swamp Shaman's team at Lindi's Stand from its low save won 12 and drew 3, now 32 and 1;
// a Neutral Gnoll Scrapper's on Amber Isle 24 and 5, now 38 and 1); a Meat (or a Pizza) from the
// bag when two standing followers or more have lost a Meat's worth of health
// (BattleItems.h's teamWounded), as newcomers fed their team as soon as a foe's opening
// spell had struck; Convert while the team is short; else, of the hotbar's spells shown
// lit (those the deity's own pool pays for), the one that scores best as the computer
// weighs spells, but for a spell that weakens foes whose lowered marks already show
// (StoryBattle.h's bestSpellAnew): a person who sees every foe marked casts something
// else; when none shown lit is worth casting and a spell of the hotbar shows dimmed (or
// none shows lit), a Mana Charge (or a Heavy Charge) from the bag (DimmedSpells.h); with no spell to cast, a Grape from the bag on a follower that stands idle out of
// its own mana (BattleItems.h's outOfMana), for a person who watches a caster stand by
// with the deity's pool spent feeds it rather than let the last foe outlast the fight
// (Good sides at Lindi's Stand, both regenerating, drew where one Arcane follower of ours
// stood out of mana and the rest could not reach the last foe). In a story fight, once a
// look finds the foe that stood in front at the last one scared behind another by the
// team's Roar (ScaredBack.h), the roaring follower is pressed and steered through its
// skill ring to a skill that strikes (RoarHands.h), as the program's hands do from the
// start: against Lindi, who mends the foe sent back, a Neutral Ember Newt's team with a
// roaring Scarecrow won 13 of 40 from its low save, now 20. A Meat or a charge from the
// bag is used through the item's own window, the one a press on its row of the battle's
// item list opens, with its "Use" pressed once read; the window
// opens when a drop would land, and the menu and the list on the way are not walked
// through (the battle stands still while windows are up, so they cost it nothing). A
// dimmed slot is left alone, and the mana slider stays where the new game put it, as
// newcomers leave it. The split stays with
// the deity from battle to battle, so hands that move it once move it for the rest of the
// game: with a walk that moves it the first time a spell shows dimmed, amber_isle_hands
// gives the Glade Archer 116 of 200 at LVL 5, the Gnoll Scrapper 125 and the Ember Newt
// 111 (the two Neutral teams nearer people, the Glade Archer's four losses before a win
// then a chance of 1 in 55). The road's saves hold the split its program's hands set.
//
// In the walk's own battles (mayRun), the hands run from a battle going nowhere
// (GoingNowhere.h) as a person does: the mode button pressed, the press carried up to
// "run" and let go there, the followers then retreating one by one while the foes strike
// on; nothing more is cast in it. A battle run from is not won: the group stays, and the
// followers that got away come back hurt.
//
// Seconds are the battle's at the speed a new game plays it (BattleRenderer::DEFAULT_FR
// frames a battle step, 24 frames a second): the programs may play faster, and every wait
// here shrinks with the steps as the battle's own waits do.
//
// Set against people's tries of the first story fights, in a real window at a person's
// pace, with the rows they played (Shadow Chain then a Dark spell of 6 mana): Amber Isle
// at LVL 5 with the team the island gave, a Good Glade Archer's won at the 5th try, a
// Neutral Gnoll Scrapper's at the 2nd, a Neutral Ember Newt's at the 1st; Tak's Pass from
// a Good Glade Archer road's save at its low level, lost 2 of 2. These hands, walking the
// island and fighting there (amber_isle_hands, 200 new games a first follower), won Amber
// Isle at LVL 5 with a Glade Archer 68 of 200, a Gnoll Scrapper 44 and an Ember Newt 42
// (hands whose first look came 1.5 s in, each drop 1 s after its look, looking every frame
// while the hotbar was veiled, won 77, 52 and 40; hands that acted on the first frame at
// their best 141 with a Glade Archer);
// and Tak's Pass from whole_road's Good Glade Archer save of seed 1 at its low level 9 of
// 200 (story_fight_from_save; those hands 13 of 100). The chance of what people met, fight
// by fight, with these odds: the Glade Archer's four losses then a win 1 in 15, the Gnoll
// Scrapper's loss then a win 1 in 6, the Ember Newt's win 1 in 5, Tak's two losses 9 in
// 10.
// Later newcomers, with today's rows and a deity that learnt Heal first, fed their team
// Meat through the item list. From their own saves (story_fight_from_save, 100 fights)
// these hands win, with the bag's items and before them with the hotbar's Apples alone:
// a Neutral Gnoll Scrapper's team before Amber Isle 98 (30), won by people at the 1st
// try with three Meat; a Good Glade Archer's 28 (14), won at the 2nd; the Neutral team
// before Tak's Pass 44 (3), won at the 3rd with a Meat at 2.7 s.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <random>

#include "GoingNowhere.h"
#include "ScaredBack.h"
#include "harness/LastSeen.h"
#include "kit/Geometry.h"

class Battle;
class FrameHarness;
class Follower;

class PersonsHands {
public:
    static constexpr double FIRST_LOOK = 0.5;       // seconds into a battle before the first look
    static constexpr double REACTION = 1.0;         // seconds from a look to the press on the hotbar
    static constexpr double DRAG = 1.0;             // seconds from the press to the drop
    static constexpr double BETWEEN_ACTIONS = 0.2;  // seconds from a drop to the next look
    static constexpr double IDLE_LOOK = 1.0;        // seconds from a look that found nothing to do to the next
    static constexpr double FIRST_ACTION = FIRST_LOOK + REACTION + DRAG;  // seconds into a battle before the first drop lands
    // Seconds a wait before a look may last longer, drawn evenly up to this: people act
    // every one and a half seconds or slower.
    static constexpr double SLOWER = 1.0;

    // `wanted`: the team a newcomer converts foes to fill (0: none); `seed`: the person's own
    // dice, apart from the game's; `bag`: whether the person reaches into the bag, as in a
    // story fight (newcomers kept their Meat for the rival, and fought the places' battles
    // from the hotbar).
    PersonsHands(FrameHarness& harness, size_t wanted, uint64_t seed, bool bag = true);

    // The followers the newcomer converts foes to own from now on.
    void wantOwned(size_t wanted) { wanted_ = wanted; }
    // Whether the battle on show may be run from (a place's own group, not a story's or a
    // quest's fight); off by default.
    void mayRun(bool may) { mayRun_ = may; }
    // Battles run from since the hands were made.
    long ran() const { return ran_; }

    // One frame of the battle on show: the person looks, or lands what it chose; true while
    // the person works in an item's window it opened over the battle.
    bool act(Battle& battle);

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
        int item = -1;                    // an item of the bag used through its window, in place of a drop
        bool dragged = false;             // the item's row dragged from the bag's list onto `at` instead
        long frame = 0;                   // the frame it lands in
    };

    FrameHarness& harness_;  // outlives the hands: the program owns both
    size_t wanted_;
    bool bag_;
    std::mt19937_64 dice_;
    LastSeen battle_;  // the battle on show, which its screen shares
    long frame_ = 0, look_ = 0;
    std::optional<Action> action_;
    int using_ = -1;     // the bag's item whose window the person waits for, to press its "Use"
    long usingSince_ = 0;
    long drops_ = 0, missed_ = 0;
    bool mayRun_ = false;
    newcomer_walk::GoingNowhere nowhere_;
    roar_hands::ScaredBack scared_;
    enum class Running { NO, PRESSED, CHOSEN } running_ = Running::NO;
    long ran_ = 0;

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
    // What the bag holds to keep a follower in the fight (BattleItems.h's rescue), its row
    // dragged from the battle's item list onto the follower's figure; none when nothing.
    static std::optional<Action> rescue(const Battle& battle);
    // A Grape's row of the battle's item list dragged onto a follower that stands idle
    // out of its own mana (BattleItems.h's outOfMana); none when nobody or no Grape.
    static std::optional<Action> feedCaster(const Battle& battle);
    // The first of those items the bag holds, used through its window; none when it holds none.
    static std::optional<Action> fromBag(std::initializer_list<int> items);

    // The item's window on top, its "Use" pressed once the person has read it; whether the
    // person is still busy with the windows.
    bool useFromWindow();
    // Watches the bars; once the battle goes nowhere, presses the mode button; whether the
    // hands are busy running.
    bool runIfGoingNowhere(const Battle& battle);
    // The press on the mode button carried to its "run" entry and let go there.
    void chooseRun();
    // The choice carried out: the slot pressed, the drag carried to its point and let go;
    // what stands under the point now takes it.
    void land(const Action& action);
};
