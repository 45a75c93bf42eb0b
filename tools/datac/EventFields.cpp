/*
 * Parses the small field syntaxes, with number at the bottom doing the conversion and bounds check
 * for the others. A fault is reported on the row's column where it is found, and the empty result
 * tells the caller that a message already exists.
 */
#include "EventFields.h"

#include <cerrno>
#include <cstdlib>

namespace datac::fields {

std::optional<int> number(RowReader& row, const std::string& column, const std::string& text, int lo, int hi) {
    char* end = nullptr;
    errno = 0;
    // strtol leaves errno alone on success, hence the reset above. Empty text skips the call and
    // leaves end null, so the test below must look at emptiness before it reads *end.
    long v = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE) {
        row.fail(column, "expected a whole number, found '" + text + "'");
        return std::nullopt;
    }
    // Compared as a long, before the cast to int could cut a large value down into the range.
    if (v < lo || v > hi) {
        row.fail(column, std::to_string(v) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
        return std::nullopt;
    }
    return static_cast<int>(v);
}

std::optional<Range> range(RowReader& row, const std::string& column, const std::string& text, int lo, int hi) {
    // The search starts at the second character, so a leading minus belongs to the number. "2-5"
    // splits into 2 and 5; "4" has no dash and reuses a for both ends, which also reports a bad
    // number once.
    size_t dash = text.find('-', 1);
    auto a = number(row, column, text.substr(0, dash), lo, hi);
    auto b = dash == std::string::npos ? a : number(row, column, text.substr(dash + 1), lo, hi);
    if (!a || !b) return std::nullopt;
    if (*a > *b) {
        row.fail(column, "the range '" + text + "' runs backwards");
        return std::nullopt;
    }
    return Range{*a, *b};
}

std::optional<Reward> reward(RowReader& row, const std::string& column, const std::string& text, const Limits& limits) {
    if (text == "gold") return Reward{Catalogue::Gold, 0};
    auto inside = [&](Catalogue c, const std::string& digits, int size) -> std::optional<Reward> {
        auto id = number(row, column, digits, 0, size - 1);
        if (!id) return std::nullopt;
        return Reward{c, *id};
    };
    // An empty text falls through to the item case, where number reports it.
    if (!text.empty() && text[0] == 'E') return inside(Catalogue::Equipment, text.substr(1), limits.weapons);
    if (!text.empty() && text[0] == 'B') return inside(Catalogue::Book, text.substr(1), limits.books);
    return inside(Catalogue::Item, text, limits.items);
}

std::optional<Weapons> weapons(RowReader& row, const std::string& column, const Limits& limits) {
    const std::string& text = row.raw(column);
    if (text == "-") return Weapons{0, limits.firstRanged};
    size_t slash = text.find('/');
    if (slash == std::string::npos) {
        row.fail(column, "expected '-' or 'melee/ranged', found '" + text + "'");
        return std::nullopt;
    }
    // One id space holds both sorts, split at firstRanged: with 21, "3/24" passes, while "24/3"
    // fails on both halves.
    auto melee = number(row, column, text.substr(0, slash), 0, limits.firstRanged - 1);
    auto ranged = number(row, column, text.substr(slash + 1), limits.firstRanged, limits.weapons - 1);
    if (!melee || !ranged) return std::nullopt;
    return Weapons{*melee, *ranged};
}

std::vector<int> kinds(RowReader& row, const std::string& column, const std::vector<std::string>& entries,
                       const Limits& limits) {
    std::vector<int> ids;
    for (const std::string& e : entries)
        if (auto id = number(row, column, e, 0, limits.followers - 1)) ids.push_back(*id);
    // Bad entries were reported above and dropped, so this speaks up for an empty list alone.
    if (entries.empty()) row.fail(column, "names no follower kind");
    return ids;
}

} // namespace datac::fields
