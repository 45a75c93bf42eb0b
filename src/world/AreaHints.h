#pragma once
// The tutorial's hints on entering an area: the centred bubbles of the first steps, kept
// clear of the party's leader, and the one pointing at the pause menu. They lie over the
// game (Main::inner); the menu hint is Main::bounce_help, which the pause menu takes down.
#include <functional>

namespace world {

class AreaHints {
public:
    // The hints due as an area is entered (tutorial steps up to 2, and 14).
    static void onEnter();
    // The next step of the first hints: step 4, with its bubble when an area shows.
    static void next();

private:
    // A centred bubble with the text of that step on the hint line.
    static void addBubble(int step, std::function<void()> onEnd);
    static void addMenuHint();
};

} // namespace world
