#pragma once
// Where the sound recipes (assets/sound) are, found from the test fixtures folder.
#include <filesystem>

#include "FixturesFolder.h"

namespace sound_test {

inline std::filesystem::path soundSources() {
    return test_fixtures::sourceRoot() / "assets" / "sound";
}

} // namespace sound_test
