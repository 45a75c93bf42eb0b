#pragma once
// The application's start: names the application to the platform, opens the window
// and hands over to the game controller, then runs the frame loop until the window
// closes.
class ApplicationMain {
public:
    // The process's exit status: 0 after a normal end, -1 when the window could not start.
    static int main();
};
