#pragma once
// The line rules of the menus' short texts, and the one way they place a line of text.
// A text is broken at its last space at or before a column; a word longer than the
// column is cut at the column, so every rule ends and never drops a character it shows.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/DisplayObjectContainer.h"

namespace kit {
class Graphics;
}

namespace ui {

class Text;

// How a line of text looks, e.g. TextLines::add(c, x, y, "Hi", {.colour = Main::LINK_COL}).
struct TextLook {
    uint32_t colour = 0xFFFFFF;
    int size = 10;
    int width = 0;
    int align = 0;  // 0 left, 1 centred, 2 right
};

class TextLines {
public:
    // At most two lines of at most `columns` characters: the text itself when it fits;
    // else the part before its last space at or before `columns` and up to `columns`
    // characters after that space (the rest is not shown). With no such space the
    // first line is empty and the second holds the first `columns` characters.
    static std::pair<std::string, std::string> twoLines(const std::string& text, size_t columns);
    // Every line of a word wrap at `columns`: broken at the last space at or before the
    // column, a longer word cut at the column.
    static std::vector<std::string> wrap(const std::string& text, size_t columns);
    // Fixed rows of `columns` characters each, `rows` of them (shorter or empty at the end).
    static std::vector<std::string> rows(const std::string& text, size_t columns, size_t rows);
    // "a" or "an" before a name, by its first letter ("an Apple", "a Torch").
    static std::string article(const std::string& name);
    // Whether a name speaks of several things, and takes no article ("Found Bones!") and
    // a plural verb ("The Javelins are guarded!"): its head word, the last before " of "
    // or else the last, ends in an s that does not close "ss", "us" or "is" ("Slinger's
    // Notes" are several, a "Book of Fangs" and an "Exiled Goddess" one).
    static bool isPlural(const std::string& name);

    using Look = TextLook;
    // A line of text at (x, y) in the container.
    static std::shared_ptr<Text> add(kit::DisplayObjectContainer& c, double x, double y, const std::string& text,
                                     Look look);
    static std::shared_ptr<Text> add(kit::DisplayObjectContainer& c, double x, double y, const std::string& text) {
        return add(c, x, y, text, Look{});
    }
    // A near-invisible square over a 32-pixel icon, so a click anywhere on it counts,
    // whatever its picture leaves clear.
    static void iconHitArea(kit::Graphics& g);
};

}  // namespace ui
