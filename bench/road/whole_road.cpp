// Whole games played from a new game to the credits, headless, as a newcomer plays them:
// the new game begun through the title's New Game and the windows it opens (name,
// alignment, the opening ceremony, the first follower: NewGameScreens.h);
// the places the map shows walked and their battles fought as they come (NewcomerWalk.h:
// Convert while the team is short, the game's experience and levels, the spells the
// deity's points buy through the spell tree, the weapons the chests give handed out,
// leaving a place to heal), and each story step taken through its point on the world
// map and the scenes it opens (StoryHands.h: every page read, the choices a player
// makes to go on, the story fights played on the battle screen). Nothing is set from
// outside: a lost battle goes to the game-over screen and from there to the last
// checkpoint, and play goes on. Before each story step the game is saved through the
// pause menu's save screen and taken up again from the title's Load Game.
//
// Rules of thumb of its hands, where a player must choose:
// - Training: before a story fight, the team (four for Amber Isle, which takes four,
//   then six) is trained in the open places until each follower stands at the middle of
//   the levels the point's window announces; a place is left to heal when a follower is
//   below half its hit points or the deity below half its mana. A lost story fight
//   adds a level to the goal and is fought again, up to FIGHT_TRIES times. Before a
//   quest, the team is trained to a level above the last story fight's and at least to
//   the highest of the levels the quest's window shows ("LVLS: a-b"); a visit that does
//   not finish it adds a level (QUEST_LEAD above the highest shown at most: beyond, it
//   is the quest's kinds that beat the team, and a level takes hours to train), up to
//   QUEST_TRIES visits (one left only to rest, with no defeat, counts for none;
//   QUEST_VISITS at most in all).
// - Keeping followers: converts fill the team in the order they came, the short reaches in
//   front (or most striking, as in story fights below); the first follower stays. Once the
//   team is full, a foe stronger than its weakest follower by a tenth (hit points, skill
//   and defence, as the followers window shows them) is converted too while fewer than six
//   wait in reserve, and a reserve stronger than the team's weakest takes its place; a
//   fallen reserve never does (after a lost battle has brought the reserves forward, the
//   fallen wait until healed).
// - The side for a story fight (TeamChoice.h), picked from the team and the reserves
//   before each try and after a lost one: a follower counts in full only where its
//   "Current Range" reaches past those before it in the line (a quarter less for each
//   place beyond), and, once a lost fight's log has shown the foe's kinds, as far as its
//   attacks' types fare against them (the type table); the side is changed only for one
//   worth 15% more, and the first follower stays. For the woods' duel, against Aia's side
//   that heals (a Good deity's followers heal 1% a second, her Dryads heal and revive),
//   and at Lindi's Stand (Good too, she casts Heal on her side, and a lone foe at her
//   line's back outlasts a team whose second place strikes nothing), the side stands in
//   the line that lets most of it strike: place by place from the front, the follower of
//   shortest reach that strikes the foe in front from there; those that strike from no
//   place left wait at the back (two of reach 1 side by side would leave the second, and
//   one of reach 2 behind it, striking nothing); elsewhere short reaches stand in front,
//   unless that leaves more of the side striking nothing than striking (three of reach 1
//   before one of reach 3: the front alone hits), when it stands in the line that lets
//   most strike too. Near the woods' duel a team below nine tenths of its hit points or
//   mana ropes out to heal and comes back to the rope, and a story fight lost in a quest
//   is left by the rope to heal and tried again a level stronger, which spends none of the
//   quest's tries (its visits still count).
// - On the map before a story fight (BeforeStoryFight.h): when the team first stands at
//   its announced low level (so before the save made there) and before each try: Apples
//   are bought at a shop that sells them, up to 20 held, with at most half the gold (the
//   open places eat them, and a team that ran out has none in the fight), by a deity
//   that has learnt Heal too while an Apple restores a tenth of a follower's hit points
//   (its pool runs dry after a few Heals, AppleWorth.h); five Grapes for each follower
//   that pays its skills from its own mana, with the gold left (GrapeStock.h); up to two
//   Meat with what the gold still pays for, as the newcomers watched bought Meat before
//   the first island's rival (FoodBasket.h); and a deity whose spell tree offers two wings' attacks (Neutral: Smite and Shadow Chain) takes first
//   the one whose type fares better, by the type table, against the kinds its bestiary
//   holds (those it has met, the fight's foes among them once fought): when it knows
//   only the other, its points are taken back with the tree's "(reset)" and spent again
//   in that order.
// - Before the tournament's second round, on the party screen it opens, the reserve with
//   most hit points left (of those that fight for the deity) is dragged onto the team's
//   follower with fewest, as long as it has more left; against a rival who heals (Good,
//   for a Neutral player) those behind the front are then dragged into the line that lets
//   most of them strike, the front keeping its place (StoryHands.h's rivalLine), and the
//   second round fought alone from the step's saves is fought in that line.
// - Items in a story fight (BattleItems.h): beside the hotbar's Apples, the inventory is
//   spent as on any fight that matters: a Soulstone on the strongest fallen follower; for
//   one below a third of its hit points an Apricot or a Banana (no wait), else the cure
//   that heals most; a Pizza when two are below half; a Rotten Meat while every foe is
//   free to act; a Heavy Charge when the deity's mana is below half, a Mana Charge when
//   it cannot pay its cheapest spell. Other battles use the hotbar's Apples only.
// - A follower's Roar in a story fight (RoarHands.h): it scares the foe in front to the
//   back of its line, out of reach of the followers that strike only the foe in front,
//   so the follower is steered through its skill ring to its strongest other strike.
// - In battle, a spell that only weakens (Curse, Plague) is not cast on foes whose
//   lowered mark already shows (Plague only while at most half the standing foes show it):
//   the next best spell is cast instead.
// - Truce offers are rejected and fought ("Reject & Fight"); of two deities offering
//   one, the seed's parity picks which is met first.
// - A letter in the inventory is read at once, as the objective line asks.
// - A lasting boost in the inventory (a Shield, a Vital Horn: defence or hit points for
//   good) is given at once, through the inventory window, to the follower in front, who
//   takes the blows first (LastingBoosts.h).
// - Followers above the deity's level are kept out of the team once a battle has said
//   they "won't fight" for a weaker deity, and Convert makes up the team's shortfall.
// - In a quest (QuestWalk.h) the feet try every object of the quest a player sees (not
//   the volcano's hidden vents, nor the woods' ambushes) once until its state changes (in the volcano, remembered
//   when it is walked again after a rest), then what lies about, then the groups (first the one in the lane to the
//   nearest object still to try, as a player heads for the goal or follows the woods'
//   guiding light), keeping off groups that beat the team (until the next visit) and doors that led out; a hurt team drinks at a fountain or eats from the
//   inventory, and when it can do neither, or the quest beat it three times, or the visit
//   has lasted an hour and a half of game time, it ropes
//   out (or leaves, where the quest may be left at will), trains and comes back; it
//   walks into no group while a follower is below half its hit points, nor, once a
//   battle begun so has been lost in the quest, while the deity's mana is below a
//   quarter. When the strongest followers (as many as the team holds) lie fallen in
//   reserve after a lost battle, they are put back in the team at a red fountain in
//   reach, else the team ropes out to revive them; no checkpoint is touched while one
//   of them is down (the game a lost battle comes back to would keep them so).
//   At the volcano's fire wall (its vents all look alike) a vent that burned marks its
//   whole crossing to be walked round, and until the party is through the wall its
//   other crossings are tried before anything else. A rock room is thought through
//   whole (RockPuzzle.h).
// - Water (PlankHands.h): when the quest's feet have nothing left to try and an object
//   of the quest lies beyond water, planks are laid along the way that takes fewest,
//   the one to the east first of two as cheap; short of planks, the quest's seller
//   sells what the crossing lacks, a dozen at least, as far as the gold goes.
// - Ropes (ItemShop.h): before each visit of a quest, ropes are bought at a shop that
//   sells them, up to four held, spending at most a quarter of the gold, but one held
//   whatever it costs (the volcano has no other way out).
// - Didevu's help against Aia (RoadPlayer.h's takeDidevusHelp), as Didevu tells it at the
//   proof: before the woods, the object of forbidden magic not yet held is fetched from
//   the quest she names (the Book of Sealing from the Sacred Fields, the Underworld Key
//   from the Naga Swamp; trained for as any quest, GUARDIAN_VISITS visits at most), each
//   object is used from the
//   inventory, and each area it opens is walked to its guardian by the quest's feet,
//   through the groups and over the rewards in its lane (the rest of what lies about is
//   left, the hidden ambushes walked round; a hurt team ropes out to rest and comes back
//   where it left, ropes bought as before a quest), the team first trained to the
//   guardians' highest level (LVL 25) or the last goal, if higher. A guardian
//   lost to sends the game back to the checkpoint before it and is tried again; a visit
//   lost in adds a level, up to GUARDIAN_TRIES such visits; then the areas regained are
//   reported at Didevu's abode, whose weapons are handed out as the chests' are. A
//   guardian not beaten is left behind and the road goes on without its weapon.
// - Quests: the seed's parity picks which of two comes first, and the other is taken up
//   when the first is not finished in QUEST_TRIES tries; Ell's trial is taken at
//   Keirwood Dell (the types that hit each enemy hardest, as the type table shows).
// - Battle speed is the fastest the options offer (game time counts frames at 24 a
//   second, so a battle takes less of it than at the usual speed).
//
// Each game ends with "<alignment> <first follower> seed <n>: credits reached in <h:mm>
// of game time" or "... stopped at <step>: <why>"; before it, a line a story step (and
// before the woods' a line on Didevu's help: the game time at its end and what it took,
// its battles and those lost, the quest that gave the other object, each sealed area won
// or not in how many visits with the team's levels, and the weapons given): the
// game time at its end, its battles, those lost, and of those the story defeats (lost in
// the step's own scenes and quests rather than in the open places), the story fight's
// team size, team levels and deity level against the levels its point announces, its
// result, the step's slowest frame (the game's logic, by the main thread's CPU time; the
// road draws no frames) and the resident memory at its end; after them, the frames
// slower than 42 ms (or -felt), the slowest five with the view and window they came in,
// whether they began in another view, and how much of them was the kernel's (page
// faults), how often the thread was put off the core, and when they ended by the
// monotonic clock, to find them in a profile taken with `perf record -k CLOCK_MONOTONIC`.
// Where a story fight's point announces its levels, the game is also saved the moment
// the team first stands at the low one (at the step's start, when it stood there
// already), before it trains on to the middle. With odds (the default), each story fight
// is then fought again, that many times (100 by default) as story_fight_from_save does,
// from both saves, low and middle (a fight announcing no levels from the save made
// before it; Aia's duel, which ends the woods' quest, from the save before the woods'
// first visit), and the tournament's two rounds in a row as well, the second fought with
// what the first left (StoryHands.h's playTournament); the other deity of a step a person
// may take first (Lindi's Stand or Tak's Pass, Ansitan Gate beside Keirwood Dell) is fought
// from the step's saves too. The odds are a person's hands'
// (PersonsHands.h: late, slow and unsure, as people play), "<won> of <fights> won (<drawn>
// drawn)", and where the program's hands (StoryBattle.h, which play the road itself) fare
// more than a tenth of the fights apart from them, theirs beside them ("; the program's
// hands: ..."); with -program, the program's hands' alone.
// Run from a release build's run folder; not part of the test suite.
//
//   whole_road [Good|Neutral|Evil] [first follower: 1..3 or a kind's name] [seed]
//              [-odds=<fights, 0 for none>] [-program] [-nohelp: the woods without Didevu's help]
//              [-keep=<folder for each step's save>]
//              [-from=<a saved game: the road taken up from it (give its alignment and
//              first follower too)>] [-until=<the step to stop before>]
//              [-felt=<ms: frames slower than this listed, 42 by default>]
//              [-limit=<minutes of game time the road may take: past them it stops where it
//              stands and says in which quest or step, and why; no end by default>]
// With no alignment, all nine games (three alignments, three first followers) are played.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Newcomer.h"
#include "RoadPlayer.h"
#include "BenchFolder.h"
#include "frame/FrameHarness.h"
#include "kit/SoundMixer.h"
#include "model/FollowerType.h"

namespace {

constexpr size_t DEFAULT_SEED = 1;
constexpr int DEFAULT_ODDS = 100;

int usage() {
    std::fprintf(stderr, "usage: whole_road [Good|Neutral|Evil] [first follower: 1..3 or a name] [seed] [-odds=N] [-program] [-nohelp] "
                         "[-keep=folder] [-from=save] [-until=step] [-felt=ms] [-limit=minutes]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<const char*> args;
    road::RoadPlayer::Options options;
    options.odds = DEFAULT_ODDS;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-odds=", 6) == 0) options.odds = std::atoi(argv[i] + 6);
        else if (std::strcmp(argv[i], "-program") == 0) options.program = true;
        else if (std::strcmp(argv[i], "-nohelp") == 0) options.help = false;
        else if (std::strncmp(argv[i], "-keep=", 6) == 0) options.keep = (BenchFolder::runFolder() / (argv[i] + 6)).string();
        else if (std::strncmp(argv[i], "-felt=", 6) == 0) options.felt = std::atof(argv[i] + 6);
        else if (std::strncmp(argv[i], "-limit=", 7) == 0) options.limit = std::atof(argv[i] + 7);
        else if (std::strncmp(argv[i], "-until=", 7) == 0) options.until = std::atoi(argv[i] + 7);
        else if (std::strncmp(argv[i], "-from=", 6) == 0) options.from = (BenchFolder::runFolder() / (argv[i] + 6)).string();
        else args.push_back(argv[i]);
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    FrameHarness harness{640, 448};
    // Sounds end by the game's frames, as they do at the game's own pace: a scene that
    // waits for its music to end waits the frames the piece lasts, not the seconds the
    // headless frames take.
    kit::SoundMixer::setClock([] { return Main::ct / static_cast<double>(road::FPS); });
    if (!harness.toTitle()) {
        std::fprintf(stderr, "whole_road: the title screen never came\n");
        return 1;
    }
    const auto games = newcomer::games(args.empty() ? nullptr : args[0], args.size() > 1 ? args[1] : nullptr);
    if (games.empty()) return usage();
    const size_t seed = args.size() > 2 ? std::strtoul(args[2], nullptr, 10) : DEFAULT_SEED;
    int reached = 0;
    for (const auto& g : games) {
        road::RoadPlayer player(harness, *g.plan, g.starter, seed);
        reached += player.play(options);
    }
    std::printf("%d of %zu games reached the credits\n", reached, games.size());
    return 0;
}
