#pragma once
// Stand-in for the screen shake the story items call until they shake the view: it
// only records each shake asked for.
#include <utility>
#include <vector>

class PlaceholderStoryServices {
public:
    // Shake of the view container: count and power of each shake started.
    static inline std::vector<std::pair<int, int>> shakes;

    static void resetAll() { shakes.clear(); }
};
