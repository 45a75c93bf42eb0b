#pragma once
// A headless stage for the effects: the logical screen doubled as in the default window,
// the run folder's pictures, the core sheet laid out as the media tool lays it, the
// tile table's autotile starts, and a seeded random source. frames() steps the stage
// and raises the game's frame counter after each frame, as the controller does. It
// leaves the game's statics as a new process has them.
#include <filesystem>
#include <memory>

#include "kit/Event.h"
#include "ui/UiStage.h"

namespace ui {
class Window;
}

namespace effects_test {

// Tile ids of the first floor autotile and the first animated one, as the tile table has them.
constexpr int AUTOTILE_ST = 227, AUTOTILE_ANIM_ST = 251;

class EffectStage : public ui_test::UiStage {
public:
    EffectStage();
    // What the stage changed (the sections, the tile ids, the frame counter, music) goes
    // back as a new process has it.
    ~EffectStage();
    void frames(int n = 1);
    static std::filesystem::path shotFolder();
};

// A modal window pauses the game from the moment it is made until it goes.
std::shared_ptr<ui::Window> openWindow();

template <class T>
bool listensToFrames(T& effect) {
    return effect.hasEventListener(kit::Event::ENTER_FRAME, &effect, &T::enter_frame);
}

} // namespace effects_test
