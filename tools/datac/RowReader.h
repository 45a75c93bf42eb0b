#pragma once
// Typed access to the fields of one table row. Every accessor checks its field and
// reports a problem naming the table, the line and the column; on a problem it
// returns a harmless value so that checking can go on.
#include "Diagnostics.h"
#include "TextBox.h"
#include "TextTable.h"

#include <string>
#include <vector>

namespace datac {

class RowReader {
public:
    RowReader(const TextTable& table, const TextTable::Row& row, Diagnostics& diagnostics);

    int line() const { return row_.line; }
    const std::string& raw(const std::string& column) const;

    // A whole number from lo to hi.
    int integer(const std::string& column, long lo, long hi);
    // A decimal number from lo to hi.
    double real(const std::string& column, double lo, double hi);
    // The index of the field among `names` (compared case-insensitively).
    int choice(const std::string& column, const std::vector<std::string>& names);
    // "yes" or "no".
    bool flag(const std::string& column);
    // Text the game shows: printable ASCII (the fonts hold nothing else), at most
    // maxLength characters, not empty unless allowEmpty, and, when wrapWidth > 0, no
    // word of wrapWidth characters or more, since the word wrapper needs a space
    // to break at within every wrapWidth characters.
    std::string text(const std::string& column, size_t maxLength, size_t wrapWidth, bool allowEmpty = false);
    // A description that a window shows in `box`: text() as above, and refused when the
    // window would cut it off.
    std::string shownText(const std::string& column, const TextBox& box);
    // A comma-separated list of items, each trimmed; "-" or an empty field is an empty list.
    std::vector<std::string> list(const std::string& column) const;

    void fail(const std::string& column, const std::string& message);
    void failRow(const std::string& message);

private:
    const TextTable& table_;
    const TextTable::Row& row_;
    Diagnostics& diagnostics_;
};

} // namespace datac
