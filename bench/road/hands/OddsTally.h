#pragma once
// The story fights' odds of many roads, gathered and weighed against the goal: each cell
// is one story fight fought again and again from one save of one road (the save made when
// the team first stood at the fight's announced low level, the one before its first try at
// the middle, or, for the duel that ends the woods, the one before the woods' first visit).
// A cell falls short when a person's hands win it less often than the goal asks (one in
// three from the low save, one in two from the middle or the first visit, and one in two
// for the tournament's two rounds in a row from either) or draw it more than one time in
// twenty. Per fight and save, the tally tells the spread over the roads: the lowest share
// won, the tenth percentile (the nearest rank) and the median.
//
// Roads and cells travel between processes as lines ("@road ..." and "@cell ...", fields
// apart by tabs), so that the road programs' copies report to the one that weighs them,
// and a file of such lines may be weighed again later. Nothing here plays: it only counts.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace odds_tally {

constexpr const char* BOTH_ROUNDS = "Tournament's two rounds in a row";

// Where in a road a cell was fought from.
enum class From { Low, Middle, FirstVisit };

// One fight of one road, fought `played` times from one save.
struct Cell {
    std::string road;   // "<alignment> <first follower> seed <n>"
    std::string fight;  // the story fight, by its point's name ("Lindi's Stand", BOTH_ROUNDS, ...)
    From from = From::Low;
    int won = 0, drawn = 0, played = 0;
};

// Whether a road came to the credits, and where and why it stopped if not.
struct Road {
    std::string road;
    bool credits = false;
    std::string why;
};

const char* fromName(From from);

// The share of fights that must be won from that save, and at most drawn.
double wonGoal(const Cell& cell);
constexpr double DRAWN_AT_MOST = 1.0 / 20;

// Whether the cell falls short of the goal, and a few words on how when it does.
std::optional<std::string> shortfall(const Cell& cell);

std::string line(const Cell& cell);
std::string line(const Road& road);
// A line read back; false for a line of neither kind, or one that does not parse.
bool parse(const std::string& text, Cell& cell);
bool parse(const std::string& text, Road& road);

// The spread of the shares won over the roads of one fight and save.
struct Spread {
    std::string fight;
    From from = From::Low;
    int roads = 0;
    double lowest = 0, tenth = 0, median = 0;  // shares won, 0 to 1
    double mostDrawn = 0;
};

class OddsTally {
public:
    // A line of a road program: a cell or a road is kept; other lines are not. Whether it
    // was one.
    bool add(const std::string& text);
    void add(const Cell& cell) { cells_.push_back(cell); }
    void add(const Road& road) { roads_.push_back(road); }

    // Per fight and save, in the order they first came, the spread of the shares won.
    std::vector<Spread> spreads() const;
    // The cells short of the goal, in the order they came, each with how it falls short.
    std::vector<std::pair<Cell, std::string>> shortCells() const;
    const std::vector<Road>& roads() const { return roads_; }
    const std::vector<Cell>& cells() const { return cells_; }

    // The whole report: the spreads, the cells short of the goal, the roads that stopped,
    // and a closing line with the counts.
    void print(std::FILE* out) const;

private:
    std::vector<Cell> cells_;
    std::vector<Road> roads_;
};

} // namespace odds_tally
