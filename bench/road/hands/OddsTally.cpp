/*
 * Turns fight counts into tab-separated lines and back, and weighs them against the goal. A line
 * given to the tally is parsed as a cell, then as a road, and is kept in arrival order in
 * whichever list it fits. Spreads and shortfalls are worked out afresh from the kept cells on each
 * call, so lines may be added at any time before a report. Cells with no fights played stay out of
 * the spreads but count as short.
 */
#include "OddsTally.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace odds_tally {

namespace {

constexpr const char* CELL = "@cell";
constexpr const char* ROAD = "@road";
constexpr char TAB = '\t';
constexpr double LOW_GOAL = 1.0 / 3, GOAL = 1.0 / 2;
constexpr double TENTH = 0.1;
constexpr double SLACK = 1e-9;  // shares computed from counts compare exactly with this much room
constexpr double PERCENT = 100;

const From FROMS[] = {From::Low, From::Middle, From::FirstVisit};

// Splits at tabs. An empty field between two tabs is kept, but getline yields nothing after a
// final tab, so a line ending in a tab comes back one field shorter than it was written.
std::vector<std::string> fields(const std::string& text) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(text);
    while (std::getline(in, field, TAB)) out.push_back(field);
    return out;
}

// Accepts a whole field only: strtol must stop at its end, so "12x" fails. The empty field needs
// its own test, because there strtol also stops at the terminator. On failure the value is left
// alone.
bool number(const std::string& text, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0) return false;
    value = static_cast<int>(v);
    return true;
}

// The share at the nearest rank p of the sorted shares (p in (0, 1]).
double nearestRank(const std::vector<double>& sorted, double p) {
    // With p at 0.1, 25 shares give 2.5, rounded up to rank 3, which is index 2; ten shares or
    // fewer give the lowest.
    const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted.at(rank == 0 ? 0 : rank - 1);
}

// Needs a sorted list with at least one share. Four shares average those at indexes 1 and 2.
double median(const std::vector<double>& sorted) {
    const size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

double share(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0; }

} // namespace

// These words are also what the lines carry: parse finds the save by comparing against them, so
// changing one makes lines already written unreadable.
const char* fromName(From from) {
    switch (from) {
    case From::Low: return "low";
    case From::Middle: return "middle";
    case From::FirstVisit: return "first visit";
    }
    return "?";
}

double wonGoal(const Cell& cell) {
    // Tested before the save, so that the two rounds ask for one half even from the low one.
    if (cell.fight == BOTH_ROUNDS) return GOAL;
    return cell.from == From::Low ? LOW_GOAL : GOAL;
}

std::optional<std::string> shortfall(const Cell& cell) {
    if (cell.played <= 0) return std::string("not fought (the save did not read)");
    std::string why;
    // From the low save 13 won of 40 is 0.325 and falls short, while 14 of 40 is 0.35 and passes.
    // The slack lets a share exactly at the goal pass despite rounding.
    if (share(cell.won, cell.played) + SLACK < wonGoal(cell))
        why = "won " + std::to_string(cell.won) + " of " + std::to_string(cell.played) + ", short of 1 in " +
              std::to_string(static_cast<int>(std::lround(1 / wonGoal(cell))));
    // Two drawn of 40 is exactly the limit and passes; three is too many. A cell may fail both
    // ways, and the reasons are then joined by a semicolon.
    if (share(cell.drawn, cell.played) > DRAWN_AT_MOST + SLACK)
        why += (why.empty() ? "" : "; ") + std::string("drawn ") + std::to_string(cell.drawn) + " of " +
               std::to_string(cell.played) + ", more than 1 in 20";
    if (why.empty()) return std::nullopt;
    return why;
}

std::string line(const Cell& cell) {
    std::ostringstream out;
    out << CELL << TAB << cell.road << TAB << cell.fight << TAB << fromName(cell.from) << TAB << cell.won << TAB << cell.drawn
        << TAB << cell.played;
    return out.str();
}

std::string line(const Road& road) {
    std::ostringstream out;
    out << ROAD << TAB << road.road << TAB << (road.credits ? "credits" : "stopped") << TAB << road.why;
    return out.str();
}

bool parse(const std::string& text, Cell& cell) {
    const auto f = fields(text);
    if (f.size() != 7 || f[0] != CELL) return false;
    // Filled apart from the caller's cell, which is overwritten only once each field has been
    // read.
    Cell c{.road = f[1], .fight = f[2]};
    const auto from = std::find_if(std::begin(FROMS), std::end(FROMS), [&](From x) { return f[3] == fromName(x); });
    if (from == std::end(FROMS) || !number(f[4], c.won) || !number(f[5], c.drawn) || !number(f[6], c.played)) return false;
    c.from = *from;
    cell = c;
    return true;
}

bool parse(const std::string& text, Road& road) {
    auto f = fields(text);
    // The missing field is the empty reason, lost in splitting at the line's final tab.
    if (f.size() == 3) f.emplace_back();  // a road that came to the credits says no more
    if (f.size() != 4 || f[0] != ROAD || (f[2] != "credits" && f[2] != "stopped")) return false;
    road = {.road = f[1], .credits = f[2] == "credits", .why = f[3]};
    return true;
}

bool OddsTally::add(const std::string& text) {
    Cell cell;
    Road road;
    if (parse(text, cell)) add(cell);
    else if (parse(text, road)) add(road);
    else return false;
    return true;
}

std::vector<Spread> OddsTally::spreads() const {
    std::vector<Spread> out;
    std::vector<std::vector<double>> shares;
    for (const Cell& c : cells_) {
        if (c.played <= 0) continue;
        auto at = std::find_if(out.begin(), out.end(), [&](const Spread& s) { return s.fight == c.fight && s.from == c.from; });
        // Both lists grow together, so one index serves a spread and its shares. The push may move
        // the spreads in memory, so the iterator is taken again.
        if (at == out.end()) {
            out.push_back({.fight = c.fight, .from = c.from});
            shares.emplace_back();
            at = out.end() - 1;
        }
        const auto k = static_cast<size_t>(at - out.begin());
        shares[k].push_back(share(c.won, c.played));
        at->mostDrawn = std::max(at->mostDrawn, share(c.drawn, c.played));
    }
    for (size_t k = 0; k < out.size(); ++k) {
        // Never empty, since a group is made only when a cell brings its first share; the front
        // and the median rely on that.
        auto& s = shares[k];
        std::sort(s.begin(), s.end());
        out[k].roads = static_cast<int>(s.size());
        out[k].lowest = s.front();
        out[k].tenth = nearestRank(s, TENTH);
        out[k].median = median(s);
    }
    return out;
}

std::vector<std::pair<Cell, std::string>> OddsTally::shortCells() const {
    std::vector<std::pair<Cell, std::string>> out;
    for (const Cell& c : cells_)
        if (auto why = shortfall(c)) out.emplace_back(c, *why);
    return out;
}

void OddsTally::print(std::FILE* out) const {
    std::fprintf(out, "Shares won with a person's hands, over the roads (lowest, tenth percentile, median; most drawn):\n");
    for (const Spread& s : spreads())
        std::fprintf(out, "  %-34s from %-11s %3d roads: lowest %3.0f%%, tenth %3.0f%%, median %3.0f%%; most drawn %2.0f%%\n",
                     s.fight.c_str(), fromName(s.from), s.roads, PERCENT * s.lowest, PERCENT * s.tenth, PERCENT * s.median,
                     PERCENT * s.mostDrawn);
    // Gathered once for both the heading and the closing line; cells never fought are among them.
    const auto shortOnes = shortCells();
    std::fprintf(out, "Cells short of the goal: %zu\n", shortOnes.size());
    for (const auto& [c, why] : shortOnes)
        std::fprintf(out, "  %s: %s from %s: %s\n", c.road.c_str(), c.fight.c_str(), fromName(c.from), why.c_str());
    int credits = 0;
    for (const Road& r : roads_) {
        credits += r.credits;
        if (!r.credits) std::fprintf(out, "  %s stopped: %s\n", r.road.c_str(), r.why.c_str());
    }
    std::fprintf(out, "%d of %zu roads reached the credits; %zu of %zu cells short of the goal\n", credits, roads_.size(),
                 shortOnes.size(), cells_.size());
}

} // namespace odds_tally
