#pragma once
// Stand-in for the battle screen the item uses look at until it is built. Tests set
// what is "on screen".
class Battle;

class PlaceholderScreens {
public:
    // The battle the battle screen shows while it is the current view, else null.
    static inline Battle* battleScreen = nullptr;
};
