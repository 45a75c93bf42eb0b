#pragma once
// Closes the windows that open over a benchmark's play as a player does: Escape on every
// `every`-th frame a window stands on top, and a window Escape has not closed once it
// has stood more than `stuckAfter` frames is closed outright. It only looks and presses:
// the caller steps the frames.
#include "frame/FrameHarness.h"
#include "harness/LastSeen.h"

class WindowDismisser {
public:
    struct Options {
        int every;       // frames between two presses of Escape
        int stuckAfter;  // frames a window may stand before it is closed outright
    };
    enum class Act { None, Escape, Closed };

    WindowDismisser(FrameHarness& harness, Options options) : harness_(harness), options_(options) {}

    // This frame's look at the top window, and what was done to it.
    Act next();
    // Counts the frames of the window on top from naught again (nothing was open).
    void restartCount() { frames_ = 0; }

private:
    FrameHarness& harness_;  // outlives the dismisser: the benchmark owns both
    Options options_;
    LastSeen top_;
    int frames_ = 0;
};
