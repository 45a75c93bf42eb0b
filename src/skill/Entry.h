#pragma once
// One entry of the battle log: a coloured headline and the outcome lines under it,
// shown folded or unfolded by the log window.
#include <cstdint>
#include <string>
#include <vector>

namespace skill {

class Entry {
public:
    Entry(std::string title, int32_t color) : title(std::move(title)), color(color) {}

    std::string title;
    int32_t color;
    std::vector<std::string> children;
    bool expanded = false;
};

} // namespace skill
