#pragma once
// The game saved and loaded through its own screens, as a player does between sittings:
// the pause menu's Save entry opens the save screen, which writes the slot; the title's
// Load Game opens the load screen, whose row of the slot is clicked once the list has come
// to rest. It only looks and presses: the frames are stepped by the caller's `frame`,
// which is told whether the windows that open may be dismissed (never the save and load
// screens themselves while they are used). Every wait is bounded; false when one ran out.
#include <functional>
#include <string>
#include <utility>

#include "frame/FrameHarness.h"
#include "tessary/SaveSlot.h"

class SaveScreens {
public:
    using Frame = std::function<void(bool dismiss)>;

    SaveScreens(FrameHarness& harness, Frame frame) : harness_(harness), frame_(std::move(frame)) {}

    // Saves the game on the world map into the slot of that name, through the pause
    // menu's save screen, and waits for the map with nothing open.
    bool save(const std::string& slot);

    // Back to the title without saving, and the slot chosen on its load screen; waits
    // for the loaded world map with nothing open.
    bool load(const std::string& slot);

    static constexpr int LEAD_LIMIT = 30 * 24;  // frames for a screen or view to come

private:
    static constexpr int SAVE_ENTRY = 7;  // the pause menu's "Save"
    static constexpr int LOAD_ENTRY = 1;  // the title's "Load Game"
    static constexpr double ROW_CLICK_X = 150, ROW_CLICK_Y = 40;  // a point within a slot row

    FrameHarness& harness_;  // outlives this: the program owns both
    Frame frame_;

    template <class T>
    static T* top();

    template <class Done>
    bool until(Done done, bool dismiss);

    // The row of the slot, searched for through the window's display tree.
    static ui::SaveSlot* findSlot(kit::DisplayObject* object, const std::string& slot);
};
