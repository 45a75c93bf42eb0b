#pragma once
// The check, before the window opens, that the game has what it needs to run: enough file
// handles, and every file the build wrote (the manifest and each asset it names, listed
// with their sizes and digests in CHECKSUMS) there as it was written. What stands in the
// way is named to the player in the window system's message box (kit::MessageBox), which
// needs none of the game's pictures or fonts, since those may be what is missing, with
// what to do about it; the game then does not start.
#include <optional>
#include <string>

class GameFiles {
public:
    // Beside the manifest in the run folder, written with it by the build.
    static constexpr const char* CHECKSUMS = "checksums";
    // The files open at once at the most (the window, the sound device, the music, a
    // transfer, a file being read), with room to spare.
    static constexpr unsigned long FILE_HANDLES = 64;

    // What stands in the way of a start from the working folder, in the player's words;
    // none when nothing does. Raises the file handle limit when it may.
    static std::optional<std::string> problem();
    // Tells the player of the problem, if any; answers whether the game may start.
    static bool check();
};
