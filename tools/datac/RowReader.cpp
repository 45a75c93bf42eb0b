/*
 * Turns the text fields of one table row into checked numbers, choices, strings and lists. The
 * accessors fetch their field through raw(), and the checking ones report through fail(), which
 * adds the file, line and column. A failed check does not stop the caller: it gets a usable value
 * back, so one run can report many problems, and the diagnostics are the only sign that something
 * was wrong.
 */
#include "RowReader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace datac {
namespace {

std::string lower(std::string s) {
    // The parameter is an unsigned char because tolower() is undefined for negative values, which
    // a plain char above 127 may have.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// Every description: at most this long, and with a space within every WRAP_WIDTH
// characters, which the kind pages' word wrapper needs.
constexpr size_t MAX_TEXT = 200, WRAP_WIDTH = 16;

} // namespace

// Only references are kept, so the table, the row and the diagnostics must outlive the reader.
RowReader::RowReader(const TextTable& table, const TextTable::Row& row, Diagnostics& diagnostics)
    : table_(table), row_(row), diagnostics_(diagnostics) {}

const std::string& RowReader::raw(const std::string& column) const {
    return row_.fields[table_.column(column)];
}

void RowReader::fail(const std::string& column, const std::string& message) {
    diagnostics_.error(table_.fileName(), row_.line, column, message);
}

void RowReader::failRow(const std::string& message) {
    diagnostics_.error(table_.fileName(), row_.line, message);
}

int RowReader::integer(const std::string& column, long lo, long hi) {
    const std::string& s = raw(column);
    char* end = nullptr;
    // strtol() sets errno on overflow but does not clear it on success, so an old ERANGE has to be
    // wiped first.
    errno = 0;
    long v = s.empty() ? 0 : std::strtol(s.c_str(), &end, 10);
    // For an empty field strtol() is not called and end stays null, so the empty test must come
    // before *end. Text left behind the digits, as in "12x", fails on *end.
    if (s.empty() || *end != '\0' || errno == ERANGE) {
        fail(column, "expected a whole number, found " + quoted(s));
        // Zero, or the nearest bound when zero is out of range: "abc" gives 1 for a range of 1 to
        // 127.
        return static_cast<int>(std::clamp(0L, lo, hi));
    }
    if (v < lo || v > hi) {
        fail(column, std::to_string(v) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
        return static_cast<int>(std::clamp(v, lo, hi));
    }
    return static_cast<int>(v);
}

double RowReader::real(const std::string& column, double lo, double hi) {
    const std::string& s = raw(column);
    char* end = nullptr;
    double v = s.empty() ? 0 : std::strtod(s.c_str(), &end);
    // strtod() also accepts "inf" and "nan" and returns an infinity on overflow; isfinite()
    // refuses them all.
    if (s.empty() || *end != '\0' || !std::isfinite(v)) {
        fail(column, "expected a number, found " + quoted(s));
        return lo;
    }
    if (v < lo || v > hi) {
        fail(column, s + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
        return std::clamp(v, lo, hi);
    }
    return v;
}

int RowReader::choice(const std::string& column, const std::vector<std::string>& names) {
    const std::string& s = raw(column);
    for (size_t i = 0; i < names.size(); ++i)
        if (lower(names[i]) == lower(s)) return static_cast<int>(i);
    std::string options;
    for (size_t i = 0; i < names.size(); ++i) options += (i ? ", " : "") + names[i];
    fail(column, quoted(s) + " is not one of: " + options);
    // Index 0 stands in for an unknown name, so callers can still use the result as an index into
    // a list that is not empty.
    return 0;
}

bool RowReader::flag(const std::string& column) {
    // "no" comes first so that an unknown word, which choice() turns into 0, reads as false.
    return choice(column, {"no", "yes"}) == 1;
}

// The checks are independent, so one field can be reported for several reasons, and the text is
// returned unchanged even then.
std::string RowReader::text(const std::string& column, size_t maxLength, size_t wrapWidth, bool allowEmpty) {
    const std::string& s = raw(column);
    if (s.empty() && !allowEmpty) fail(column, "must not be empty");
    for (unsigned char c : s) {
        if (c < 32 || c > 126) {
            fail(column, "holds a character the game's fonts cannot show (use plain ASCII)");
            break;
        }
    }
    if (s.size() > maxLength)
        fail(column, "is " + std::to_string(s.size()) + " characters long; at most " +
                         std::to_string(maxLength) + " fit");
    if (wrapWidth > 0) {
        size_t run = 0;
        for (char c : s) {
            // Counts the characters since the last space. With a wrapWidth of 16 a word of 15
            // passes and the 16th character is reported, once per field.
            run = (c == ' ') ? 0 : run + 1;
            if (run >= wrapWidth) {
                fail(column, "needs a space within every " + std::to_string(wrapWidth) +
                                 " characters so that it can wrap");
                break;
            }
        }
    }
    return s;
}

std::string RowReader::shownText(const std::string& column, const TextBox& box) {
    std::string s = text(column, MAX_TEXT, WRAP_WIDTH);
    std::string problem = box.problem(s);
    if (!problem.empty()) fail(column, problem);
    return s;
}

std::vector<std::string> RowReader::list(const std::string& column) const {
    std::vector<std::string> out;
    const std::string& s = raw(column);
    if (s.empty() || s == "-") return out;
    size_t start = 0;
    while (true) {
        size_t comma = s.find(',', start);
        std::string item = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t a = item.find_first_not_of(' ');
        size_t b = item.find_last_not_of(' ');
        // Empty items are kept, not dropped: "a, b,,c" gives "a", "b", "" and "c", and a trailing
        // comma adds an empty last item.
        out.push_back(a == std::string::npos ? "" : item.substr(a, b - a + 1));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

} // namespace datac
