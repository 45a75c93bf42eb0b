#pragma once
// A newcomer's feet in a quest, headless: with nothing open and the party standing, it
// steps (an arrow key a frame) toward the nearest thing worth trying and bumps into it
// or steps onto it; what opens (talk, choices, battles, the game-over screen) is left to
// the story hands. Its rules of thumb, in order: a team with a follower below half its
// hit points drinks at the nearest healing fountain first (with none in reach, it eats
// from the inventory: Meat when several are hurt, else an Apricot, a Banana or an Apple for the lowest); then the quest's objects
// (altars, ghosts, plates, doors, exits: every misc object a player sees, so not the
// volcano's hidden vents), each tried once until the
// quest's state changes; then what lies on the ground and the chests; then the enemy groups, which guard the lanes:
// first the one that stands in the lane to the nearest object still to try (as a player
// heads for the goal, or follows the woods' guiding light, rather than clearing the whole
// quest), else the nearest; and those only with no follower below half its hit points
// (else it asks for rest).
// A group that beat the team is walked round until the next visit; a hurt team, or a
// spent deity where a battle was lost, walks into no group nor an object that began a
// battle (QuestFights). What was tried in the
// volcano is remembered when it is walked again after a rest (not after a defeat, nor
// after a visit that found nothing more to try), and
// forgotten where nothing is left to try and neither rope nor "Leave Area" leads out (a
// few times). A misc object that led out of the quest is not bumped again; a cell whose step hurt
// the team and threw it back (a vent) is walked round, and objects of its kind no longer tried;
// at the volcano's fire wall, whose vents all look alike, the whole crossing that burned is
// walked round and the wall's other crossings come first until the party is through. A
// deity whose mana is spent walks into no fight where a battle was lost; the
// strongest followers fallen in reserve are revived at a red fountain or by a rest. When
// nothing is left to try it says so, for the road to report or to leave by a rope, once
// the game has had the frame that answers its last press.
// In an open place walked to its guardian (a sealed area, no quest), only what a player
// sees is tried (its ambushes lie hidden), and of what lies about only what lies in the
// lane to it is taken, as the groups there are fought.
// With sight (a newcomer's goal hunt), the feet know only what the screen and the area map
// show: the cells explored so far, the objects on them, the guiding light while it is on
// the screen, and the place the area map marks as the quest's goal, if it marks one. They
// plan their way over explored cells alone and leave what lies about unless it lies in
// their way. With nothing seen left to try they follow the light: to it where they can
// walk there, else as near it as the known ground goes, and after a while of that they
// stop trusting it for a while. Else they explore, at the edge of the known ground, the
// edge nearest the marked goal (a step of the way counting as much as a cell nearer it)
// or, with no mark, the nearest edge, fighting a group only where it stands in that way.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "QuestFights.h"
#include "QuestTried.h"
#include "frame/FrameHarness.h"
#include "harness/LastSeen.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/EventLayout.h"
#include "world/Followers.h"
#include "model/Follower.h"

namespace quest_walk {

constexpr double HURT = 0.5;  // below this share of its hit points a follower drinks first

class QuestWalk {
public:
    // `arrange` lines the team up as the player does between steps (the followers window).
    QuestWalk(FrameHarness& harness, std::function<void()> arrange, bool sight = false)
        : harness_(harness), arrange_(std::move(arrange)), sight_(sight) {}

    static constexpr int LIGHT_PATIENCE = 48;   // steps after a light over what blocks before it is doubted
    static constexpr int LIGHT_DOUBT = 240;     // steps it is then left alone
    static constexpr int GROUP_DETOUR = 12;     // steps a hunt's way goes round rather than through a group
    static constexpr double MARK_STEP_WEIGHT = 1;  // a step of the way against a cell nearer the mark

    // With sight, the place the area map marks as the goal, once the map has been looked at.
    void markedGoal(std::optional<std::pair<int, int>> goal) { mark_ = goal; }
    // What the hunt followed at its last step: "light", "mark", "edge" or "" (an object).
    const std::string& following() const { return following_; }

    // What a step came to.
    enum class Step { Moved, Stuck, Rest };

    // One step on the quest's area on show, the party standing and nothing open: Stuck
    // when nothing is left to try, Rest when the team is hurt and neither a fountain
    // nor the inventory can heal it.
    Step step(bool onward = false);

    // The quest was left through the misc object last bumped (a door back to the world
    // map): it is not bumped again.
    void leftBy();

    // A battle was fought since the last step: the misc object bumped before it is not
    // what took the party out. A step toward a group is no battle (a door bumped a frame
    // before may take the party out first).
    void fought();

    // A new visit of the quest, after the team has trained: the groups that beat it
    // are tried again, as a player who comes back stronger does.
    void newVisit();

    // The group last walked into beat the team: it is walked round for the rest of the
    // visit. The game goes back to its checkpoint, where what was tried may stand untried again.
    void lost();

private:
    FrameHarness& harness_;
    std::function<void()> arrange_;
    LastSeen area_;                              // the quest last walked
    QuestTried tried_;                           // cells bumped, with the quest's state then
    std::set<int> beaten_;                       // groups that beat the team
    int location_ = -1;                          // the location of the quest last walked
    static constexpr int RETRIES = 3;            // times everything is tried again where there is no way out
    int retries_ = 0;
    std::pair<int, int> bumped_{-1, -1};         // the misc object last bumped in the visit, since its last battle
    std::set<std::tuple<int, int, int>> leadsOut_;  // doors that led out, by the quest's location
    int last_ = -1;                              // the group last walked into
    std::set<int> crossed_;                      // volcanoes (by location) whose fire wall the party has been through
    bool spent_ = false;                         // the deity's mana was spent at the last step
    QuestFights fights_;                         // what the quests' battles taught about walking into the next
    int farthest_ = 0;                           // the easternmost column reached in the visit, for the trace
    std::tuple<int, int, double> stepping_{-1, -1, 0};  // the cell last stepped toward, and the team's hit points then
    LastSeen steppingParty_;                            // the party view then
    std::set<std::tuple<int, int, int>> burns_;  // cells that hurt the team and threw it back, by the quest's location
    std::set<std::pair<int, int>> burning_;      // misc objects (location, event) found to burn when bumped
    bool sight_ = false;                         // only what the screen and the area map show
    std::optional<std::pair<int, int>> mark_;    // the goal the area map marks
    std::string following_;
    int lightSteps_ = 0;                         // steps after a light the party could not reach
    int doubt_ = 0;                              // steps the light is still left alone
    bool unanswered_ = false;                    // an arrow pressed whose frame the game has not yet taken in

    // The step's choice, with no thought for a press the game has yet to answer.
    Step decide(bool onward);

    static bool explored(const world::Area& area, int x, int y);
    // The unexplored cells are not walked through, with sight; burnt cells never.
    std::function<bool(int, int)> unseen(const world::Area& area) const;
    // The light on the screen, as its cell; none when it is out of sight or there is none.
    static std::optional<std::pair<int, int>> light();
    // The way a newcomer goes with nothing seen left to try: after the light, to the marked
    // goal, or to the nearest edge of the known ground.
    std::optional<std::array<int, 4>> hunt(const world::Area& area, int x, int y);
    // The first step to the explored cell that scores lowest (fewest steps break ties), over
    // explored cells: what lies on the ground is taken on the way, groups are fought at
    // GROUP_DETOUR steps each; a group's cell may score only with groupsToo.
    template <class Score>
    std::optional<std::array<int, 4>> bestStep(const world::Area& area, int x, int y, Score score, bool groupsToo = false) const;
    std::optional<std::array<int, 4>> sightTowards(const world::Area& area, int x, int y, int state);

    // A step that cost hit points and left the party where it stood (a vent that burns
    // and throws it back): that cell is walked round from now on, and an object of its
    // kind no longer tried.
    void learn(const world::Area& area, const world::Followers& party, int x, int y);

    // A vent of the volcano that burns, hidden or not, now showing the vent tile: its flames
    // are seen when it throws the party back.
    static bool ventFlamed(const world::Area& area, int x, int y);

    // A vent of the volcano's fire wall, painted or burning: both show the vent tile.
    static bool wallVent(const world::Area& area, int x, int y);

    // Once a crossing of the fire wall has burned (and while the party is still short of
    // it), the wall's other crossings come before anything else, as a player walks along it.
    bool wallFirst(const world::Area& area) const;
    // The fire wall's vents are no goal once the party has been through it.
    bool pastWall(const world::Area& area, int cx, int cy) const;
    std::function<bool(int, int)> avoid(const world::Area& area) const;
    static double teamHp();

    static int questState(const world::Area& area);

    // Whether a player sees the misc object at all: the volcano's hidden vents show
    // nothing until stepped on, and then only as one more vent of the lane; in the woods
    // what the area and its mini-map show: Aia's trigger, the exit and the checkpoints'
    // dots, not the ambushes.
    static bool seen(const world::Area& area, int c);

    static int code(const world::Area& area, int x, int y);
    static bool isGroup(const world::Area& area, int x, int y);

    // A misc object of the quest still worth a try.
    bool wanted(const world::Area& area, int cx, int cy, int state) const;

    // The followers a player fields: the strongest of the team and the reserves, as many as
    // the team holds, first; the others after them.
    static std::vector<FollowerPtr> byStrength();
    // Whether one of the followers a player fields lies fallen in reserve.
    static bool fallenBehind();
    // Whether one of them is down, in the team or not: a checkpoint touched now would keep
    // the game so, for a lost battle to come back to.
    static bool strongDown();
    // The strongest put in the team, fallen or not, the others in reserve.
    static void fieldStrongest();

    std::optional<std::array<int, 4>> towards(const world::Area& area, int x, int y, int state) const;

    // The group standing first in the lane to the nearest object still to try, when groups
    // bar every way to the quest's objects: the way is sought through groups (those that
    // beat the team apart), as a player heads for the goal or follows a guide and fights
    // what stands in the way rather than every group in the quest.
    // With `loot`, what lies on the ground in the lane is taken on the way too (in an open
    // place, where nothing else of it is taken).
    template <class Wanted>
    std::optional<std::pair<int, int>> laneGroup(const world::Area& area, int sx, int sy, Wanted wanted, bool loot = false) const;

    // The area as the walk sees it: # blocks, m a misc object, e an enemy, c a chest,
    // @ the party.
    static void dump(const world::Area& area, int px, int py);

    static world::EventLayout l(const world::Area& area);
    static bool reachable(const world::Area& area, int x, int y, int event);

    // With no fountain in reach, the inventory's food and drink for the hurt: for two or
    // more, what heals the whole team (Pizza, then Meat); else, for the lowest, the fruit
    // that heals most at once (Apricot, Banana), then the best it holds (Elixir, Salve,
    // Tonic, Apple); whether one was used.
    static bool eat();

    static Step rest(const char* why);

    // The deity's mana below a quarter of its pools, as the hotbar shows it.
    static bool spent();

    // Half the team or more down or below half its hit points.
    static bool worn();

    static bool hurt();

    void press(int dx, int dy);
};

} // namespace quest_walk
