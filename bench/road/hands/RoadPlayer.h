#pragma once
// One whole game played from the title's new game along the story's steps, for
// whole_road (its opening comment gives the rules of thumb): NewcomerWalk trains the
// team in the open places, StoryHands plays the scenes and fights a story step opens,
// SaveScreens saves before each step and takes the game up again from the title's load
// screen. It prints a line a story step (with the step's slowest frame and the memory
// held at its end), the frames slower than a player would feel, the game's closing line
// and, when asked, each story fight's odds from the saves made before it.
#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ArmForReach.h"
#include "BeforeStoryFight.h"
#include "ItemShop.h"
#include "Newcomer.h"
#include "NewcomerWalk.h"
#include "OddsTally.h"
#include "PlankHands.h"
#include "QuestWalk.h"
#include "RockPuzzle.h"
#include "SaveScreens.h"
#include "StoryHands.h"
#include "TeamChoice.h"
#include "WindowDismisser.h"
#include "frame/FrameHarness.h"
#include "kit/ByteArray.h"
#include "kit/Random.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"

namespace road {

constexpr int FPS = 24;
constexpr long VISIT_LIMIT = 24L * 60 * 30;  // frames of one visit: far beyond any scene and its fights
constexpr long QUEST_LIMIT = 24L * 60 * 120; // frames of one quest
constexpr int FIGHT_TRIES = 4;               // story fights tried before the road gives up
constexpr int QUEST_TRIES = 8;               // visits of a quest before the road gives up, rests apart
constexpr int QUEST_VISITS = 40;             // visits of a quest before the road gives up, rests included
constexpr int DEFEATS_TO_ROPE = 3;           // defeats in one visit of a quest before it is left to train
constexpr int QUEST_LEAD = 3;                // levels above a quest's highest shown that its lost tries train to at most
constexpr double SPARE_FOR_A_LEVEL = 6 * 60;  // minutes of game time left for a level above that and the visits after it
constexpr int LAST_STEP = 15;
constexpr size_t AMBER_ISLE_TEAM = 4, FULL_TEAM = 6;
constexpr int LETTER = 19;                   // the item the first truce deity's defeat gives
constexpr int BEATEN = 7;                    // a truce deity's flag once beaten
constexpr int LINDI_FLAG = 0, TAK_FLAG = 1, ELL_FLAG = 2;
constexpr int OVERWORLD_SEAL = 21, UNDERWORLD_SEAL = 22;  // the objects of forbidden magic, Didevu's proof
// Didevu's help against Aia: her flag's bits for each sealed area regained and reported
// to her, the weapons her reports give, and the step (the woods) it is taken before.
constexpr int DIDEVU_FLAG = 4;
constexpr int OVERWORLD_WON = 1, OVERWORLD_TOLD = 2, UNDERWORLD_WON = 4, UNDERWORLD_TOLD = 8;
constexpr int FIRST_GODSTEEL = 20, SECOND_GODSTEEL = 41;
constexpr int WOODS_STEP = 10;
constexpr int GUARDIAN_HIGHEST = 25;         // the guardians' teams stand at LVL 23-25
constexpr int GUARDIAN_TRIES = 3;            // visits of a sealed area lost before the road goes on without it
constexpr int GUARDIAN_VISITS = 8;           // visits of a sealed area at most, rests included
constexpr int CREDITS_LOOK = FPS * 20;       // frames the credits are watched before they are left
constexpr uint64_t ODDS_SEED = 5000;
constexpr double ODDS_APART = 0.1;           // the program's odds are told beside a person's when this far apart
constexpr double FELT_MS = 42;               // a frame slower than this is felt at 24 frames a second
constexpr size_t SLOW_SHOWN = 5;             // the slowest frames the report names
// Ropes before a quest, with at most a quarter of the gold, but one whatever it costs: a
// team short of gold is otherwise shut in a quest with no other way out (the volcano).
constexpr int ROPES_HELD = 4, ROPE_GOLD_SHARE = 4, ROPES_LEAST = 1;

using Fight = void (*)(map::MapConfrontation::Continuation);

// What one story step took.
struct StepLog {
    int step;
    std::string what;              // the point visited, or what was done
    double minutes = 0;            // game time at the step's end
    int battles = 0, lost = 0;     // area and story battles, and those lost
    int defeats = 0;               // story fights lost
    std::optional<story_hands::Seen> fight;  // the story fight as last fought
    std::string announced;         // the levels the point's window announces
    std::string slot;              // the save made before the step
    std::string lowSlot;           // the save made when the team first stood at the announced low level
    std::string middleSlot;        // the save made before the story fight's first try, at the middle
    std::string lowTeam, middleTeam;  // the team's and the deity's levels in those saves
    std::string firstSlot, firstTeam;  // the save before a quest's first visit, and the levels in it
    Fight again = nullptr;         // the story fight, for the odds
    std::string againName;         // the fight's name in the odds, when it is not the step's
    Fight before = nullptr;        // a story fight the step's scene plays before it, for the odds
    std::string beforeName;
    // Story fights a person may take in this one's place (the other deity of the step),
    // fought from its saves too, by their points' names.
    std::vector<std::pair<std::string, Fight>> also;
    double slowestMs = 0;          // the step's slowest frame (its logic)
    long residentMb = 0;           // the process's resident memory at the step's end
};

class RoadPlayer {
public:
    RoadPlayer(FrameHarness& harness, const newcomer::Plan& plan, int starter, size_t seed)
        : harness_(harness), plan_(plan), kind_(plan.starters.at(static_cast<size_t>(starter))), seed_(seed) {}

    struct Options {
        int odds = 0;           // fights from the save before each story fight
        bool program = false;   // the odds fought by the program's hands alone, not a person's beside them
        std::string keep;       // a folder each step's save is copied into, none when empty
        std::string from;       // a saved game to take the road up from, a new game when empty
        int until = LAST_STEP;  // the step the road stops before
        double felt = FELT_MS;  // frames slower than this are listed
        bool help = true;       // Didevu's help taken before the woods
        // At a person's pace: battles at the speed a new game plays them, the open places' battles
        // fought by a person's hands (PersonsHands.h) and the places walked by what the screen has
        // shown (NewcomerWalk's bySight).
        bool person = false;
        std::vector<int> watch;  // levels whose first moment the walk keeps (NewcomerWalk's watchLevels)
        bool compare = true;    // the program's hands' odds told beside a person's where they differ
        double limit = 0;       // minutes of game time the road may take before it gives up (0: no end)
    };

    // Plays the game as far as it goes and prints its report; whether the credits came.
    bool play(const Options& options);

    // The walk through the open places, for what it spent and the levels it reached.
    const newcomer_walk::NewcomerWalk& walk() const { return walk_; }
    // Minutes of game time from the new game to the game's frame counter ct.
    double minutesAt(int ct) const { return (ct - startCt_) / (60.0 * FPS); }
    // "<alignment> <first follower> seed <n>".
    std::string road() const;
    // Each story fight's odds as fought after the road, a cell a fight and save.
    const std::vector<odds_tally::Cell>& cells() const { return cells_; }
    // Why the road stopped short of the credits, empty when it did not.
    const std::string& why() const { return why_; }
    // Minutes of game time as the road tells them, "h:mm".
    static std::string clock(double minutes);

private:
    FrameHarness& harness_;
    Options options_;
    const newcomer::Plan& plan_;
    int kind_;
    size_t seed_;
    newcomer_walk::NewcomerWalk walk_{harness_, plan_, kind_, seed_};
    story_hands::StoryHands hands_{harness_, [this] { return walk_.wanted(); }, true};
    quest_walk::QuestWalk feet_{harness_, [this] { arrange(FULL_TEAM); }};
    plank_hands::PlankHands planks_{harness_};
    ItemShop ropes_{harness_, {.item = Main::ROPE_ITEM, .wanted = ROPES_HELD, .below = ROPES_HELD, .goldShare = ROPE_GOLD_SHARE, .least = ROPES_LEAST}};
    BeforeStoryFight ready_{harness_, plan_};
    ArmForReach arms_{harness_};
    WindowDismisser dismisser_{harness_, {.every = story_hands::READ_FRAMES, .stuckAfter = story_hands::STUCK_WINDOW}};
    SaveScreens screens_{harness_, [this](bool dismiss) {
                             if (dismiss) dismisser_.next();
                             harness_.steps(1);
                         }};
    team_choice::StorySide side_{kind_};  // the side a story fight ahead is fought with
    std::vector<StepLog> logs_;
    std::vector<odds_tally::Cell> cells_;
    std::string why_;
    int startCt_ = 0;
    size_t walkBattles_ = 0, handBattles_ = 0;  // battles already counted in a step
    int lastGoal_ = 1;                          // the level last trained to
    int fightGoal_ = 1;                         // the level last trained to for a story fight
    std::string visitSlot_;                     // the save made before the quest's visit under way
    bool rested_ = false;                       // the last visit of a quest was left to rest, undefeated
    bool duelRest_ = false;                     // the last visit was left to heal after a lost story fight
    bool creditsSeen_ = false;                  // the credits came and were left
    bool helpAsked_ = false;                    // Didevu's help was sought (or the road began past it)
    std::string visitEnd_;                      // how the last visit of a quest ended, for the report
    int lastQuestState_ = -1;                   // the quest's state when last walked
    std::string questTold_;                     // how the visits of the quests given up on went
    bool leftOutclassed_ = false;               // the last quest tried was left for the other way

    std::string kindName() const;
    double minutes() const;
    static std::string stepName(int step);

    // A new game begun through the title's windows, or the saved game named, on the
    // world map.
    bool begin();

    // A copy of the slot in the folder the saves are kept in, when one is named.
    void keep(const std::string& slot) const;

    // ---- The story's steps ----

    bool takeStep(int step);

    // Lindi's or Tak's stand, the seed's parity picking which first, the offer rejected
    // and the deity fought; then the letter its defeat gives read.
    bool conquerIsland(StepLog& log);

    // Ell's trial taken and her duel fought; then a place entered and left, which
    // brings the summons that ends the step.
    bool conquerCountry(StepLog& log);

    // An open place entered from the world map and left through "Leave Area", back on a
    // quiet map after whatever that brings.
    bool enterAndLeave();

    // The letter in the inventory read, as the objective line asks; what the
    // inventory's Use does.
    bool readLetter();

    // Whether the proof against Didevu is held: one of the objects of forbidden magic.
    static bool provenBy();

    // ---- Didevu's help against Aia, before the woods ----

    // A sealed area: its point, the object of forbidden magic that unseals it, the quest
    // that gives the object, and Didevu's bits for it.
    struct Sealed {
        const char* area;
        int seal;
        const char* quest;
        int won, told;
    };
    static const std::array<Sealed, 2> SEALED;

    // Didevu's help as a player who heard her at the proof takes it: the other object of
    // forbidden magic fetched from the quest she names, each object used from the
    // inventory, each area it opens walked to its guardian (the team trained first to the
    // guardians' highest level, or the last goal if higher; a level more after each visit
    // lost in, up to GUARDIAN_TRIES, GUARDIAN_VISITS with rests), and what was regained reported at her
    // abode, which gives a weapon for each area. A guardian not beaten is left behind;
    // the road goes on without it. Prints a line with what it came to; false only when
    // the road can go no further.
    bool takeDidevusHelp();

    // The object of forbidden magic fetched from its quest, when not held; what it came to.
    bool fetchSeal(StepLog& log, const Sealed& sealed, std::vector<std::string>& told);

    // The sealed area's guardian fought until beaten or GUARDIAN_VISITS visits are spent;
    // what it came to.
    bool regain(StepLog& log, const Sealed& sealed, std::vector<std::string>& told);

    // The areas regained reported at Didevu's abode; the weapons given, by name.
    bool reportToDidevu(std::string& given);

    static bool didevuHas(int bit);

    // The credits rolled to their end and left, as a click leaves them, back to the
    // world map after them.
    bool credits();

    // One of the quests (the seed picks which first) played until done() holds (by
    // default, until the step passes); the team trained first to a level above the last
    // story fight's, and at least to the highest its window shows.
    bool quest(StepLog& log, const std::vector<std::string>& names, std::function<bool()> done = {});

    // Visits of the quest until done() holds (mostVisits at most), the team trained first;
    // whether it held. With `otherWay` (another quest leads on too), a quest that outclasses
    // the team (QuestTries.h) is left for it early.
    bool questTries(StepLog& log, int step, const std::string& second, map::MapPoint& point, const std::function<bool()>& done,
                    int mostVisits = QUEST_VISITS, bool otherWay = false);

    // The highest of the levels a place's window shows ("LVLS: a-b"), 0 for none.
    static int shownHighest(const map::MapPoint& point);

    // "Travel" into the quest (where a rope was tied, if one was), and the quest walked
    // until the game is back on a quiet world map: finished, lost to the checkpoint, or
    // left by a rope when nothing more can be tried or the same quest beat the team
    // DEFEATS_TO_ROPE times (to train and come back); false when it can go no further.
    // An open place (a sealed area) is left, by the rope or through "Leave Area", also
    // when nothing more is left to try in it. Where neither the rope nor "Leave Area"
    // serves, a visit the quest beat DEFEATS_TO_ROPE times, or beat until nothing but the
    // groups that beat it is left to try, ends as a player ends it when the checkpoint the
    // game goes back to after each defeat leaves the team no way on: the save made before
    // the visit is loaded.
    bool playQuest(map::MapPoint& point, bool openPlace = false);

    // One step of the feet in a quest (with `onward`, even when the team wants rest), or of
    // the puzzle's hands in a rock-pushing room.
    quest_walk::QuestWalk::Step walkQuest(quest_walk::QuestWalk& feet, rock_puzzle::RockPuzzle& puzzle, bool onward = false);

    static int questState();

    // Battles the hands lost or drew (a ruler who outlasts the team to the tick limit) from
    // that one of those they saw on.
    int lostSince(size_t from) const;

    // Whether the road has taken the game time it may take (Options::limit).
    bool outOfTime() const;

    // ", last beaten by <deity>'s <kinds>" for the last battle the hands lost, if any.
    std::string lastBeatenBy() const;

    // Trains to the middle of the point's levels, saves and loads, and visits the point
    // until done() holds (by default, until the step has passed); a lost fight trains
    // a level more and tries again.
    bool confront(StepLog& log, const std::string& name, size_t team, Fight fight, std::vector<std::string> choices,
                  std::function<bool()> done = {});

    // What the hands do on the map before the step's story fight (BeforeStoryFight.h), the
    // Soulstones too before rounds fought back to back.
    void readyFor(const StepLog& log);

    // Whether the fight's deity heals her side as a player sees it in battle: Lindi, who
    // is Good (her followers' bars creep back) and casts Heal on them, and a Neutral
    // player's Good rival on the first island. (Aia, met at the woods' end, is the other.)
    static bool healsHerSide(Fight fight);

    // The team as the walk keeps it, or the side picked for the story fight ahead (those
    // of it who would strike from nowhere given weapons of longer reach, and the side
    // picked again by the reaches it has then), and the inventory's lasting boosts given
    // to its front.
    void arrange(size_t team);

    // The team's levels and the deity's, as the followers window shows them: "LVL a-b, deity c".
    static std::string standing();

    // The visit's story fight as the step's line tells it: its first battle, or the first
    // one lost where a visit holds more than one (the tournament's second round).
    story_hands::Seen storyFight(size_t from) const;

    // The team of that size trained in the open places until each stands at the level
    // (or the places hold nothing more), back on a quiet map.
    bool train(size_t team, int level);

    bool saveAndLoad(const std::string& slot);

    // "Travel" in the point's window, then the scenes and fights it leads to, until the
    // game is back on a quiet world map.
    bool visit(map::MapPoint& point, const std::vector<std::string>& choices, const std::function<bool()>& done);

    // Plays on with the hands until the map is quiet again.
    bool backOnMap();

    static map::MapConfrontation* find(const std::string& name);
    static map::MapPoint* findPoint(const std::string& name);

    static std::string where();

    // ---- The report ----

    void close(StepLog& log);

    void print(const StepLog& log) const;

    // The frames of the road slower than felt (FELT_MS unless asked otherwise): how many,
    // and the slowest few with where they came and what of them the kernel had.
    void printSlowFrames() const;

    // The process's resident memory, from /proc/self/statm.
    static long residentMb();

    // Each story fight fought again from the save made when the team first stood at its
    // announced low level and from the one made before it at the middle (or, for a fight
    // announcing no levels, from the save made before it; for one that ends a quest, from
    // the save before the quest's first visit).
    void fightOdds(int fights);

    // The step's story fights fought from one of its saves: the fight its scene plays
    // first, the fight itself, those a person may take in its place and, for the
    // tournament, both its rounds in a row; `team` tells the levels in the save.
    void fightOdds(int fights, const StepLog& log, const std::string& slot, odds_tally::From from, const std::string& team);

    // The tournament's two rounds as the road meets them (the second fought with what the
    // first left), that many times from the save of that slot, by a person's hands and the
    // program's (by the program's alone when asked), as fightOdds tells them.
    void tournamentOdds(int fights, const std::string& slot, odds_tally::From from);

    // One story fight fought that many times from the save of that slot, by a person's hands
    // and by the program's: a line with the person's odds, and the program's beside them
    // where the two differ by more than ODDS_APART of the fights (the program's alone, when
    // asked for them alone); the person's (or, alone, the program's) kept as a cell. With
    // `line`, the team is lined up so before each fight.
    void fightOdds(int fights, const std::string& slot, const odds_tally::Cell& cell, const std::string& told, Fight fight,
                   team_choice::LineUp line = nullptr);

    // The fights won and drawn, of those played (-1 when the save did not read).
    struct Tally {
        int won = 0, drawn = 0, played = -1;
    };
    Tally fightTally(int fights, const std::string& slot, const std::string& what, Fight fight, bool person,
                     team_choice::LineUp line = nullptr);
    // Whether two tallies of the same fights differ by more than ODDS_APART of them.
    static bool apart(int a, int b, int played);

    // Loads the save of that slot afresh and seeds the dice for each of that many plays,
    // until one answers false; answers how many were played, or -1 when the save did not read.
    // `play` is given the seed of its dice.
    int fromSave(int times, const std::string& slot, const std::string& what, const std::function<bool(uint64_t)>& play);
};

} // namespace road
