/*
 * Replays the game's line breaking over a text and words the fault for a designer when something
 * is left over.
 */
#include "TextBox.h"

namespace datac {

std::string TextBox::problem(const std::string& text) const {
    const std::string shape = std::to_string(lines) + " line" + (lines == 1 ? "" : "s") + " of " +
                              std::to_string(columns) + " characters, broken at spaces";
    size_t start = 0;
    for (size_t n = 0; n < lines; ++n) {
        if (text.size() - start <= columns) return "";
        // The space may sit just past a full line: with 24 columns, a 24-character word followed
        // by a space still fits.
        size_t space = text.rfind(' ', start + columns);
        // A space before start belongs to an earlier line.
        if (space == std::string::npos || space < start) {
            size_t end = text.find(' ', start);
            return "the word '" + text.substr(start, end == std::string::npos ? end : end - start) +
                   "' does not fit on a line of " + shownIn + " (" + shape + ")";
        }
        start = space + 1;
    }
    return "does not fit " + shownIn + " (" + shape + "): '" + text.substr(start) +
           "' would be cut off; shorten it";
}

} // namespace datac
