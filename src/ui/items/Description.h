#pragma once
// A catalogue description as rows and popups show it: at most 24 characters a line,
// broken once at the last space at or before column 24; whatever would need a third
// line is left out. With no space to break at, the first line is empty and the second
// holds the first 24 characters.
#include <array>
#include <string>

namespace kit {
class DisplayObjectContainer;
}

namespace ui {

class Description {
public:
    static constexpr int COLUMNS = 24;
    static constexpr int LINE = 11;  // pixels between the two lines

    // The two lines; a text that fits gives itself and nothing else.
    static std::array<std::string, 2> split(const std::string& text);
    // Whether the text needs a second line.
    static bool twoLines(const std::string& text) { return text.size() > COLUMNS; }
    // White size-10 lines at (x, y) and, when needed, (x, y + 11).
    static void addLines(kit::DisplayObjectContainer& parent, const std::string& text, double x, double y);
};

}  // namespace ui
