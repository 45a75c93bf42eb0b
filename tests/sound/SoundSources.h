#pragma once
// Where the sound recipes (assets/sound) are, found from the test fixtures folder.
#include <cstdlib>
#include <filesystem>

namespace sound_test {

inline std::filesystem::path soundSources() {
    const char* fixtures = std::getenv("QUORVELD_TEST_FIXTURES");
    std::filesystem::path fixturesDir = fixtures ? fixtures : "tests/fixtures";
    return fixturesDir.parent_path().parent_path() / "assets" / "sound";
}

} // namespace sound_test
