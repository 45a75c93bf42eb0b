// The file the credits send a player to for the licences of what the game takes from
// elsewhere lies beside the game, made by the build from the record kept with the sources,
// and is one of the files the game checks at start.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>

#include "controller/Credits.h"
#include "kit/FileDigests.h"
#include "kit/Files.h"

namespace {

// The files the credits name: "(see <file> for details)".
std::set<std::string> namedByTheCredits() {
    static const std::regex SEE(R"(\(see (\S+) for details\))");
    std::set<std::string> named;
    for (const auto& line : Credits::CREDITS()) {
        std::smatch m;
        if (line && std::regex_search(*line, m, SEE)) named.insert(m[1]);
    }
    return named;
}

} // namespace

TEST(Licences, TheFileTheCreditsNameIsBesideTheGameAsRecordedAndChecked) {
    const std::set<std::string> named = namedByTheCredits();
    ASSERT_EQ(named, std::set<std::string>{"Licenses.txt"});
    const std::string file = *named.begin();
    // The tests run in the run folder, beside the game.
    ASSERT_TRUE(kit::Files::exists(file)) << file << " is not beside the game";
    EXPECT_EQ(kit::Files::readText(file), kit::Files::readText(std::string(QUORVELD_SOURCE_DIR) + "/assets/LICENSES.md"));
    const auto entries = kit::FileDigests::read(kit::FileDigests::RUN_LIST).entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.path == file; }))
        << file << " is not among the files the game checks";
}
