#pragma once
// The autosaves of earlier games, kept beside the running game's. When a new game begins,
// the last game's slot "autosave" is moved aside, never over another file, to
// "autosave.previous" (or "-2", "-3" … when taken), where the load screen lists it. A
// few are kept: past MOST_KEPT the oldest (by its last autosave) go, never the one just
// kept. The save and load screens show them by age, in the order they list them: "Prior
// autosave", "Older autosave", "Oldest autosave" (short enough that a row still shows the
// longest deity's name after it).
//
// A new game asks checkKeepable when it is chosen, so that the player hears of an
// autosave that cannot be kept before it could be replaced, and may go back.
#include <string>
#include <string_view>

class KeptAutosaves {
public:
    static constexpr int MOST_KEPT = 3;
    static constexpr const char* TAG = "previous";

    // Whether a slot's name is one a kept autosave is given.
    static bool isKept(std::string_view slot);
    // What the screens show for the kept autosave listed age-th among them (1: the newest;
    // any past MOST_KEPT, left by an earlier version, are all the oldest).
    static std::string label(int age);

    // kit::FileError naming what would stop keepAside in the saves folder (a folder that
    // cannot be written, every name taken); nothing when it would keep the autosave, or
    // there is none.
    static void checkKeepable(const std::string& folder);
    // Moves the folder's autosave aside, then lets the oldest kept ones beyond MOST_KEPT
    // go. kit::FileError when it cannot be moved: then the autosave is where it was.
    static void keepAside(const std::string& folder);

private:
    // Removes the oldest kept autosaves but the newest `keep` (and `spared`).
    static void dropOldest(const std::string& folder, int keep, const std::string& spared = "");
};
