#pragma once
// A player's hands in the story's scenes and fights, headless: each page of a dialogue
// box is clicked through, a choice is answered with the first of the wanted labels it
// offers (else closed with Escape, which the scenes take as "Leave"), other windows are
// closed with Escape, each battle is played as StoryBattle.h plays it (Apples, attack
// spells, the mana slider; Convert while the team is short; a share of the deity's pool
// kept for the second wave of a place that sends them, WaveReserve.h) or, when asked, by a person's
// hands (PersonsHands.h), a party screen that a
// scene opens before a fight (the tournament's second round) gets the reserves with
// most hit points left dragged in for the team's fallen followers the bag's Soulstones
// will not bring back and for worn ones the reserve is not far below (StandIns.h; and,
// against a rival who heals, the team lined up so that most of it strikes), and a lost
// battle's
// game-over screen is clicked, which sends the game back to the last checkpoint. It
// keeps what it saw of the battles: the team's and the deity's levels as each began,
// and how it ended.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PersonsHands.h"
#include "WaveReserve.h"
#include "WindowDismisser.h"
#include "battle/Battle.h"
#include "frame/FrameHarness.h"
#include "harness/LastSeen.h"
#include "model/Follower.h"
#include "model/FollowerType.h"

namespace ui {
class FollowerManager;
class Window;
}

namespace story_hands {

constexpr int READ_FRAMES = 8;   // frames a player takes over a page or a choice before clicking
constexpr int STUCK_WINDOW = 24 * 60;

// One battle as the hands saw it; levels are shown levels.
struct Seen {
    int teamLow = 0, teamHigh = 0, teamSize = 0, deity = 0;
    int result = Battle::IN_PROGRESS;
    std::string foe;                       // the foe deity's name as the battle shows it
    std::vector<const FollowerType*> foes;  // the foe's kinds, as the log names them
};

class StoryHands {
public:
    // `wanted` tells, battle after battle, how many followers Convert aims for.
    StoryHands(FrameHarness& harness, std::function<size_t()> wanted, bool stronger = false)
        : harness_(harness), wanted_(std::move(wanted)), stronger_(stronger) {}

    // Fights the battles with a person's hands (PersonsHands.h, its dice seeded so, no
    // Convert) in place of the quick ones of StoryBattle.h.
    void withPersonsHands(uint64_t seed);

    // One frame of play; the choices name the entries to take, in order of preference.
    void frame(const std::vector<std::string>& choices);

    const std::vector<Seen>& battles() const { return seen_; }
    int defeats() const { return defeats_; }
    // Windows that Escape did not close in a minute, closed outright.
    int forced() const { return forced_; }

private:
    FrameHarness& harness_;  // outlives the hands: the program owns both
    std::function<size_t()> wanted_;
    bool stronger_;  // stronger foes converted too (story_battle::Hands)
    std::optional<PersonsHands> person_;  // a person's hands, when the battles are fought with them
    bool personBusy_ = false;             // the person works in an item's window they opened
    WindowDismisser dismisser_{harness_, {.every = READ_FRAMES, .stuckAfter = STUCK_WINDOW}};
    std::shared_ptr<Battle> battle_;
    std::vector<Seen> seen_;
    int defeats_ = 0, forced_ = 0;
    LastSeen lastOver_;  // the game-over screen already counted
    LastSeen reading_;   // the box or choice on top, and for how many frames
    int readFor_ = 0;
    LastSeen traced_;    // the box last printed
    wave_reserve::WaveReserve reserve_;  // the mana kept for a place's second wave
    int place_ = -1;                     // the location of the area last walked; -1 on the world map
    long sinceBattle_ = 0;               // frames since the last battle ended
    int began_ = 0;                      // the game's clock as the battle under way began, for the trace
    static constexpr int GAME_SECOND = 24;  // the game's clock ticks a second
    static constexpr long WAVE_FRAMES = 24 * 5;  // a wave's box shows this soon after the battle it follows ended
    LastSeen arranged_;  // the party screen whose team is settled

    static bool trace();
    // The share of its hit points a side of a battle holds, as its bars show.
    static double standing(const std::vector<std::shared_ptr<Follower>>& side);

    // Whether the battle is a story fight, against one of the story's deities by name:
    // the fights a player spends the inventory on.
    static bool againstDeity(const Battle& battle);

    void watch(const std::shared_ptr<Battle>& battle);

    void settle();

    // Whether the top window has stood long enough to be read, counting this frame.
    bool readyToAct(const ui::Window* top);

    bool answer(const std::vector<std::string>& choices);

    // Ell's magic trial: each enemy, once it rests, gets the offered type that hits its
    // types hardest (the type table the game shows tells how each type fares), dragged
    // from the panel onto it.
    bool trial();

    // On a party screen, the swaps StandIns.h tells, dragged one a look; then the screen is
    // left to be closed, which commits the team.
    bool arrange();

    // Against a rival who heals, the team dragged, one portrait a look, into the line of
    // rivalLine; whether a drag was made.
    bool lineUp(ui::FollowerManager& party);

    // A portrait pressed, lifted (a drag starts after a short travel, which the portrait
    // keeps as its offset to the pointer), carried along its own column to the height of
    // the place and across onto it (so that it passes over no other place of the team
    // on the way), and let go.
    void drag(kit::Point from, kit::Point to);

    // A dialogue box's page clicked once it has stood a little (the first click shows
    // the rest of a page still being typed, the next one turns it).
    bool read();
    // Whether a box's text is a wave's: reinforcements or an ambush.
    static bool waveBox(const std::string& text);
    static constexpr double PAGE_X = 320, PAGE_Y = 300;  // a point of the stage a click turns a page at
};

// Whether the rival heals its side: Good for a Neutral player, and a Good deity's
// followers heal 1% a second. The party screen the tournament opens leads to the rival.
bool rivalHeals();

// The line a player who has watched the rival's bars creep back since the first island
// gives the team on the party screen before the tournament's second round: the follower
// in front keeps its place (the sturdiest of the short reaches, or the one who stood the
// first round there), and those behind it stand so that most of them strike
// (LineOrder.h's mostStrike). Put a fresh reserve of short reach in front instead, and a
// team whose deity's pool the first round spent loses its strongest blade to the
// rival's first blows.
FollowerList rivalLine(FollowerList team);

// An hour of game time at most: a round a person's hands fight to the tick limit takes
// over twenty minutes of it, and the first round's scenes more.
constexpr int TOURNAMENT_FRAMES = 24 * 60 * 60;

// Both rounds of the tournament as a road meets them: its point's scene opened from the
// map and played by these hands (no Convert), so that the second round is fought with
// what the first left of the team and the deity's mana, after the party screen between
// them; with a person's seed, by a person's hands in battle. The rounds won (0, 1 or 2), or
// -1 when it came to no end.
int playTournament(FrameHarness& harness, std::optional<uint64_t> person = std::nullopt);

} // namespace story_hands
