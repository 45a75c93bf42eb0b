#pragma once
// A headless stage for the effects: the logical screen doubled as in the default window,
// the run folder's pictures, the core sheet laid out as the media tool lays it, the
// tile table's autotile starts, and a seeded random source. frames() steps the stage
// and raises the game's frame counter after each frame, as the controller does. It
// leaves the game's statics as a new process has them.
#include <filesystem>
#include <memory>

#include "harness/FreshRun.h"
#include "kit/DisplayObject.h"
#include "kit/Event.h"
#include "kit/Random.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/UiStage.h"
#include "ui/Window.h"
#include "world/Tile.h"

namespace effects_test {

// Tile ids of the first floor autotile and the first animated one, as the tile table has them.
constexpr int AUTOTILE_ST = 227, AUTOTILE_ANIM_ST = 251;

class EffectStage : public UiStage {
public:
    EffectStage() {
        kit::Random::seed(20261212);
        if (FollowerType::list.empty()) {
            Main::setSheetStarts(131, 42, 31, 30, 99, 128, AUTOTILE_ST);
            Main::core.reset();  // cut again by these sections
            Main::core_img.reset();
        }
        world::Tile::AUTOTILE_ST = AUTOTILE_ST;
        world::Tile::AUTOTILE_ANIM_ST = AUTOTILE_ANIM_ST;
    }
    // What the stage changed (the sections, the tile ids, the frame counter, music) goes
    // back as a new process has it.
    ~EffectStage() { FreshRun::reset(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            step();
            ++Main::ct;
        }
    }
    static std::filesystem::path shotFolder() {
        auto dir = std::filesystem::temp_directory_path() / "quorveld-effects-shots";
        std::filesystem::create_directories(dir);
        return dir;
    }
};

// A modal window pauses the game from the moment it is made until it goes.
inline std::shared_ptr<ui::Window> openWindow() { return std::make_shared<ui::Window>(100, 40, ui::WindowOptions{.align = ui::WindowAlign::Centre}); }

template <class T>
bool listensToFrames(T& effect) {
    return effect.hasEventListener(kit::Event::ENTER_FRAME, &effect, &T::enter_frame);
}

} // namespace effects_test
