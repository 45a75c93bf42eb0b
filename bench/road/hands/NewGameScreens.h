#pragma once
// A new game begun as a player begins it, headless: the title's "New Game" clicked, the
// name window's "Ok" (the name it offers kept), the alignment window paged with the
// right arrow key to the alignment wanted and its "Select ..." clicked, the opening
// ceremony read, the first-follower window paged to the kind wanted and its "Choose ..."
// clicked, and what the new world map brings read, until it is quiet. The pages and the
// ceremony's boxes are read by the caller's `frame` (the story hands), which is never
// called while the name, alignment or first-follower window is on top. Every wait is
// bounded; false when one ran out.
#include <functional>
#include <string>
#include <utility>

#include "frame/FrameHarness.h"
#include "shell/MainMenu.h"
#include "ui/Button.h"
#include "ui/ChoiceDialog.h"

class NewGameScreens {
public:
    // The button showing that label among what the object holds, or null.
    static ui::Button* findButton(kit::DisplayObject& in, const std::string& label);
    static bool hasText(kit::DisplayObject& in, const std::string& label);

    using Frame = std::function<void()>;
    static constexpr int LEAD_LIMIT = 24 * 60 * 5;  // frames for a window or the map to come
    static constexpr int READ_FRAMES = 8;           // frames a player looks at a window before acting

    NewGameScreens(FrameHarness& harness, Frame frame) : harness_(harness), frame_(std::move(frame)) {}

    // A new game of the alignment (0 Evil, 1 Neutral, 2 Good) with the first follower of
    // that kind, from the title to a quiet world map.
    bool begin(int alignment, int kind);

    // What did not come, for the caller's report.
    const std::string& stuckAt() const { return stuck_; }

private:
    FrameHarness& harness_;  // outlives this: the program owns both
    Frame frame_;
    std::string stuck_;

    bool fail(const char* at);

    template <class T>
    static T* top();

    template <class Done>
    bool until(Done done);

    bool look();

    // The slide window of type T paged with the right arrow key until `there` holds of it.
    template <class T, class There>
    bool pageTo(There there);


    void click(kit::DisplayObject& target);

    bool clickButton(kit::DisplayObject& in, const std::string& label);

    static ui::ChoiceDialog* choices(MainMenu& title);

    // The title's entry of that label, clicked.
    bool clickTitle(MainMenu& title, const std::string& label);
};
