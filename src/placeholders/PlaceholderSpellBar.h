#pragma once
// Stand-in for the battle screen's spell bar until it is built: a deity tells it
// when its active hotbar changes. Counts the calls so the rule can be checked.
class PlaceholderSpellBar {
public:
    static inline bool exists = false;
    static inline int updates = 0;
    static void updateHotbar() { ++updates; }
};
