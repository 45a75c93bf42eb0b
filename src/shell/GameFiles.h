#pragma once
// The check, before the window opens, that the game has what it needs to run: enough file
// handles, and every file the build wrote (the manifest and each asset it names, listed
// with their sizes and digests in CHECKSUMS) there, readable and of the size it was
// written, in folders of its own, with no link in its place or a folder's. Reading those
// files would cost the start more than all else it does, so their bytes are checked as
// they are first read instead: the check has the assets compare each file with its digest
// before the game makes anything of it (kit::Assets). A file the game never reads (the
// licences) has its bytes checked at start.
//
// What stands in the way is named to the player in the window system's message box
// (kit::MessageBox), which needs none of the game's pictures or fonts, since those may be
// what is missing, with what to do about it; the game then does not start, or, for a
// file found damaged when it is read, does not go on (ApplicationMain), but for a sound
// found damaged once the game runs, which it plays on without (Main::getSound).
#include <optional>
#include <string>

#include "kit/FileDigests.h"

class GameFiles {
public:
    // Beside the manifest in the run folder, written with it by the build.
    static constexpr const char* CHECKSUMS = kit::FileDigests::RUN_LIST;
    // Beside the game, for the player to read (the credits send them to it): the game
    // never reads it itself, so its bytes are checked at start, where its size is.
    static constexpr const char* LICENCES = "Licenses.txt";
    // The files open at once at the most (the window, the sound device, the music, a
    // transfer, a file being read), with room to spare.
    static constexpr unsigned long FILE_HANDLES = 64;

    // What stands in the way of a start from the working folder, in the player's words;
    // none when nothing does, and then the assets check each file's bytes against the
    // list when they read it. Raises the file handle limit when it may.
    static std::optional<std::string> problem();
    // Tells the player of the problem, if any; answers whether the game may start.
    static bool check();
    // When a file was found damaged as it was read (kit::FileCheckError): before the
    // first frame, or once the game ran.
    enum class Moment { Starting, Running };
    // Tells the player of a file found damaged as it was read, before the game ends; once
    // the game runs, the game in play is saved first to a slot of its own, which the
    // message names (RescueSave).
    static void tellDamaged(const kit::FileCheckError& error, Moment moment);
    // Tells the player of a file found damaged as it was read that the game plays on
    // without (a sound once the game runs).
    static void tellPlayingOnWithout(const kit::FileCheckError& error);
};
