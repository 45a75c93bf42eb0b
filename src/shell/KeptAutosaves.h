#pragma once
// The autosaves of earlier games, kept beside the running game's. When a new game begins,
// the last game's slot "autosave" is moved aside, never over another file, to
// "autosave.kept" (or "-2", "-3" … when taken), where the load screen lists it. A few are
// kept: past MOST_KEPT the oldest of those this version kept (by their last autosave) go,
// never the one just kept. What an earlier version kept aside ("autosave.previous", "-2"
// … "-100") was not written by this one and is never removed: it stays listed among the
// kept autosaves until the player removes it. A kept autosave is a regular file itself
// under such a name: a link, a folder or a FIFO there is none, and is never listed, read,
// counted or removed as one. The save and load screens show every kept autosave by its
// age, in the order they list them: "Prior autosave", "Older autosave" …, and "Oldest
// autosave" for the last of three or more (short enough that a row still shows the
// longest deity's name after it). No game the player saves is ever given such a name: a
// save over a kept autosave's row goes to a slot of the player's own and takes the kept
// autosave's place (removeReplaced).
//
// A new game asks checkKeepable when it is chosen, so that the player hears of an
// autosave that cannot be kept before it could be replaced, and may go back. However
// many slots the saves folder holds, a new game looks up the few names a kept autosave
// may have, never the whole folder.
#include <string>
#include <string_view>

class KeptAutosaves {
public:
    static constexpr int MOST_KEPT = 3;
    static constexpr const char* TAG = "kept";
    // Under which earlier versions kept them.
    static constexpr const char* EARLIER_TAG = "previous";

    // Whether a slot's name is one a kept autosave is given, by this version or an earlier one.
    static bool isKept(std::string_view slot);
    // Whether the folder's entry of that name is a kept autosave (a regular file, no link).
    static bool isKeptIn(const std::string& folder, std::string_view slot);
    // The kept autosave of that name goes: a game the player saved over its row has taken
    // its place, in a slot of their own. Anything else of its name stays as it is.
    // kit::FileError when it cannot be removed.
    static void removeReplaced(const std::string& folder, std::string_view slot);
    // What the screens show for the kept autosave listed age-th (1: the newest) of `count`.
    static std::string label(int age, int count);

    // kit::FileError naming what would stop keepAside in the saves folder (a folder that
    // cannot be written, every name taken); nothing when it would keep the autosave, or
    // there is none.
    static void checkKeepable(const std::string& folder);
    // Moves the folder's autosave aside, then lets the oldest this version kept beyond
    // MOST_KEPT go. kit::FileError when it cannot be moved: then the autosave is where it was.
    static void keepAside(const std::string& folder);

private:
    // Whether the slot's name is one a kept autosave is given under that tag (TAG for this
    // version's, EARLIER_TAG for an earlier version's).
    static bool isKeptAs(std::string_view slot, const char* tag);
    // Removes the oldest autosaves this version kept but the newest `keep` (and `spared`).
    static void dropOldest(const std::string& folder, int keep, const std::string& spared = "");
};
