// When a person breaks a charge from the bag: while a spell of the hotbar costs more than
// the deity's pool holds, whatever else shows lit; never for the Convert slot or an item's.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DimmedSpells.h"

namespace {

// Spells by entry: Convert (dearer than the curse), a cheap curse, a strong storm.
const std::vector<int> MANA{6, 4, 12};
constexpr int32_t CONVERT = 0, CURSE = 1, STORM = 2, APPLE = -1, UNKNOWN = 9;

TEST(DimmedSpellsTest, ASpellDimmedForWantOfManaCallsForACharge) {
    struct Case {
        const char* what;
        std::vector<int32_t> hotbar;
        int pool;
        bool dimmed;
    };
    const Case cases[] = {
        {"the storm dimmed while the curse shows lit", {CONVERT, APPLE, CURSE, STORM}, 9, true},
        {"both dimmed", {CURSE, STORM}, 2, true},
        {"every spell lit", {CONVERT, CURSE, STORM}, 12, false},
        {"only Convert dimmed", {CONVERT, APPLE, CURSE}, 5, false},
        {"an item's slot and an entry past the list", {APPLE, UNKNOWN}, 0, false},
        {"an empty hotbar", {}, 0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(dimmed_spells::anyDimmed(c.hotbar, MANA, c.pool), c.dimmed) << c.what;
}

}  // namespace
