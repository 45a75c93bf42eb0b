#pragma once
// Where a catalogue text is shown, and whether it shows whole there. The game's windows
// break a text at the last space at or before a column and show a fixed number of
// lines; whatever needs one more line is simply not drawn. datac refuses a text that
// would be cut that way, so that a player never reads half a sentence.
#include <cstddef>
#include <string>

namespace datac {

struct TextBox {
    // The description beside a skill, spell, item or weapon icon: two lines of 24
    // characters (the skill lists, the spell window, the item and weapon windows, the
    // shops and the found box).
    static constexpr size_t ROW_COLUMNS = 24, ROW_LINES = 2;
    // The description on a follower kind's page: seven lines of 16 characters beside
    // the stat chart.
    static constexpr size_t PAGE_COLUMNS = 16, PAGE_LINES = 7;
    // The name of an item, weapon or book: the found box types "Found a <name>!" (or
    // "Found 3 <name>!") on one line of 26 characters.
    static constexpr size_t FOUND_NAME = 17;

    size_t columns;
    size_t lines;
    std::string shownIn;  // the windows that show it, for the message

    // Empty when the text shows whole in the box; else what is wrong, for a designer.
    std::string problem(const std::string& text) const;
};

} // namespace datac
