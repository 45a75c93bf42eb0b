#pragma once
// The application's start: names the application to the platform, checks the game's files,
// opens the window and hands over to the game controller, then runs the frame loop until
// the window closes.
class ApplicationMain {
public:
    // Exit statuses besides 0 (a normal end) and the crash reporter's 1.
    static constexpr int START_FAILED = -1;  // the window or the working folder could not be had
    // A file the game needs is missing or damaged, at start or when it was read (the
    // player was told).
    static constexpr int FILES_BROKEN = 2;

    // From the process entry: enters the executable's folder, then start().
    static int main();
    // From the working folder: the files checked, the window opened, the frames run. The
    // process's exit status. A file found damaged when read ends the frames at once, with
    // FILES_BROKEN after the player was told.
    static int start();
};
