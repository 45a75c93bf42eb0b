/*
 * Starts the game on a headless stage, steps it until a condition holds, and saves the frame on
 * show.
 */
#include "ShotRun.h"

#include "harness/FreshRun.h"
#include "kit/Random.h"
#include "kit/SettingsStore.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"

namespace {
constexpr uint64_t SEED = 20261212;  // the same pictures every time
}

ShotRun::ShotRun(const std::filesystem::path& settingsFolder) {
    // Folder, statics and seed are set before Main::start, which may already use them.
    kit::SettingsStore::setFolder(settingsFolder.string());
    FreshRun::reset();
    kit::Random::seed(SEED);
    controller = Main::start(headless.stage());
}

ShotRun::~ShotRun() {
    controller.reset();  // the stage lets the controller go with it
    FreshRun::reset();
}

bool ShotRun::until(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        headless.step();
    }
    // One last look, since done() may first hold after the final step.
    return done();
}

void ShotRun::save(const std::filesystem::path& folder, const std::string& name) {
    headless.savePng((folder / (name + ".png")).string());
}
