#pragma once
// The small field syntaxes of the event tables: ranges "2-5", rewards ("gold", an item
// id, "E7" equipment, "B3" a book), weapon pairs "3/24" and kind lists. Each parser
// reports a problem on the row's column and answers nothing, so checking goes on.
#include "RowReader.h"

#include <optional>
#include <string>
#include <vector>

namespace datac::fields {

struct Range {
    int lo = 0, hi = 0;
};
// "a-b" or a single number, lo <= a <= b <= hi.
std::optional<Range> range(RowReader& row, const std::string& column, const std::string& text, int lo, int hi);

enum class Catalogue { Gold = 0, Item, Equipment, Book };
struct Reward {
    Catalogue catalogue = Catalogue::Gold;
    int id = 0;
};
struct Limits {
    int followers = 0, items = 0, weapons = 0, firstRanged = 0, books = 0;
};
std::optional<Reward> reward(RowReader& row, const std::string& column, const std::string& text, const Limits& limits);

struct Weapons {
    int melee = 0, ranged = 21;
};
// "-" for none (melee 0, ranged firstRanged), or "melee/ranged".
std::optional<Weapons> weapons(RowReader& row, const std::string& column, const Limits& limits);

// A whole number from lo to hi written inside a list entry.
std::optional<int> number(RowReader& row, const std::string& column, const std::string& text, int lo, int hi);

// Kind ids, each below limits.followers; at least one.
std::vector<int> kinds(RowReader& row, const std::string& column, const std::vector<std::string>& entries,
                       const Limits& limits);

} // namespace datac::fields
