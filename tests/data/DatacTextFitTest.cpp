// The data compiler refuses a description that a window would cut off: it names the
// table, the line and the column, shows what would be lost and writes nothing.
#include "CaseNames.h"
#include "DataFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

// Two full lines of 24 characters, broken at the space after "at".
constexpr const char* TWO_FULL_LINES = "Strikes hard and fast at the nearest foe it sees.";
// The same with one more character on the second line.
constexpr const char* ONE_OVER = "Strikes hard and fast at the nearest foe it spies.";
constexpr const char* MANY_LINES = "A very long description that goes on and on, far past the two lines of a row.";
// Seven lines of sixteen characters each fill a kind's page; an eighth does not fit.
const std::string PAGE_LINE = "Sixteen letters.";
std::string pageLines(int n) {
    std::string s = PAGE_LINE;
    for (int i = 1; i < n; ++i) s += " " + PAGE_LINE;
    return s;
}

struct FitCase {
    const char* what;
    const char* table;
    const char* linePrefix;  // the row to change
    const char* rowHead;     // every field of that row but the description
    std::string description;
    const char* expected;    // nullptr when the row fits; else a fragment of the message
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.what; }
};

const FitCase kCases[] = {
    {"skill of two full lines", "skills.txt", "9 |", "9 | Stomp | Large | 0 | 3 | 5 | none | 3 | 0 | 1 | 1 | ",
     TWO_FULL_LINES, nullptr},
    {"skill one character over", "skills.txt", "9 |", "9 | Stomp | Large | 0 | 3 | 5 | none | 3 | 0 | 1 | 1 | ",
     ONE_OVER, "skills.txt:26: column 'description': does not fit the skill lists (2 lines of 24 characters, "
               "broken at spaces): 'spies.' would be cut off"},
    {"skill of many lines", "skills.txt", "9 |", "9 | Stomp | Large | 0 | 3 | 5 | none | 3 | 0 | 1 | 1 | ", MANY_LINES,
     "'past the two lines of a row.' would be cut off"},
    {"spell one character over", "spells.txt", "12 |",
     "12 | Divine Strength | Holy | 105 | 4 | 5 | Heal | 1 | all allies | 5 | ", ONE_OVER,
     "spells.txt:29: column 'description': does not fit the spell window"},
    {"item of two full lines", "items.txt", "12 |", "12 | Elixir | living | 200 | ", TWO_FULL_LINES, nullptr},
    {"item one character over", "items.txt", "12 |", "12 | Elixir | living | 200 | ", ONE_OVER,
     "items.txt:23: column 'description': does not fit the item windows"},
    {"weapon one character over", "equipment.txt", "9 |", "9 | War Hammer | melee | Normal | 1 | 6 | 2 | 5 | 7 | 180 | ",
     ONE_OVER, "equipment.txt:28: column 'description': does not fit the weapon windows"},
    // A name shows in the found box's "Found a <name>!" on a line of 26 characters.
    {"weapon name of seventeen", "equipment.txt", "9 |", "9 | Seventeen Letters | melee | Normal | 1 | 6 | 2 | 5 | 7 | 180 | ",
     "Heavy.", nullptr},
    {"weapon name of eighteen", "equipment.txt", "9 |", "9 | Eighteen Letters!! | melee | Normal | 1 | 6 | 2 | 5 | 7 | 180 | ",
     "Heavy.", "equipment.txt:28: column 'name': is 18 characters long; at most 17 fit"},
    {"kind page of seven full lines", "followers.txt", "9 |",
     "9 | Meadow Hare | Small | Normal | Neutral | Martial | no | Kick | Evade | Headbutt | Nothing | 1 | 1 | 7 | 0 | 7 | 5 | ",
     pageLines(7), nullptr},
    {"kind page one line over", "followers.txt", "9 |",
     "9 | Meadow Hare | Small | Normal | Neutral | Martial | no | Kick | Evade | Headbutt | Nothing | 1 | 1 | 7 | 0 | 7 | 5 | ",
     pageLines(8), "followers.txt:32: column 'description': does not fit the kind pages (7 lines of 16 characters"},
};

class DatacTextFit : public ::testing::TestWithParam<FitCase> {};

} // namespace

TEST_P(DatacTextFit, RefusesOnlyWhatAWindowWouldCutOff) {
    const FitCase& c = GetParam();
    datatest::DataFixture data;
    data.replaceLine(c.table, c.linePrefix, c.rowHead + c.description);
    const int status = data.compile();
    if (!c.expected) {
        EXPECT_EQ(status, 0) << data.messages();
        EXPECT_TRUE(data.messages().empty()) << data.messages();
        return;
    }
    EXPECT_EQ(status, 1);
    EXPECT_NE(data.messages().find(c.expected), std::string::npos) << data.messages();
    EXPECT_FALSE(std::filesystem::exists(data.output()));
}

INSTANTIATE_TEST_SUITE_P(Descriptions, DatacTextFit, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return test_names::fromWords(info.param.what); });
