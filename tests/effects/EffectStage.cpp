// The effects tests' stage: the sheet sections and tile ids the effects draw with, a
// seeded random source, and frames stepped as the controller steps them.
#include "EffectStage.h"

#include "effects/Waves.h"
#include "harness/FreshRun.h"
#include "kit/Random.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/Window.h"
#include "world/Tile.h"

namespace effects_test {

EffectStage::EffectStage() {
    kit::Random::seed(20261212);
    if (FollowerType::list.empty()) {
        Main::setSheetStarts(131, 42, 31, 30, 99, 128, AUTOTILE_ST);
        Main::core.reset();  // cut again by these sections
        Main::core_img.reset();
    }
    world::Tile::AUTOTILE_ST = AUTOTILE_ST;
    world::Tile::AUTOTILE_ANIM_ST = AUTOTILE_ANIM_ST;
    Waves::firstAnimatedBlock = AUTOTILE_ANIM_ST - AUTOTILE_ST;  // as reading such a table tells the waves
}

EffectStage::~EffectStage() { FreshRun::reset(); }

void EffectStage::frames(int n) {
    for (int i = 0; i < n; ++i) {
        step();
        ++Main::ct;
    }
}

std::filesystem::path EffectStage::shotFolder() {
    auto dir = std::filesystem::temp_directory_path() / "quorveld-effects-shots";
    std::filesystem::create_directories(dir);
    return dir;
}

std::shared_ptr<ui::Window> openWindow() {
    return std::make_shared<ui::Window>(100, 40, ui::WindowOptions{.align = ui::WindowAlign::Centre});
}

} // namespace effects_test
