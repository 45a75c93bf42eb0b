#pragma once
// Where the tests find the source tree's fixtures: the folder ctest names in
// QUORVELD_TEST_FIXTURES, else the one beside this header, so a test program run by
// hand from its build folder reads the same files.
#include <cstdlib>
#include <filesystem>

namespace test_fixtures {

// Taken when the program starts: the compiler may name this header relative to the build
// folder, and some tests change the working folder later.
inline const std::filesystem::path kBesideThisHeader =
    std::filesystem::absolute(std::filesystem::path(__FILE__).parent_path() / "fixtures").lexically_normal();

inline std::filesystem::path fixturesFolder() {
    if (const char* dir = std::getenv("QUORVELD_TEST_FIXTURES")) return dir;
    return kBesideThisHeader;
}

// The source tree's root, two folders above the fixtures.
inline std::filesystem::path sourceRoot() { return fixturesFolder().parent_path().parent_path(); }

} // namespace test_fixtures
