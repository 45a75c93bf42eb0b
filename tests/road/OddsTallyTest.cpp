// The many roads' odds program weighs what its copies report: the lines of roads and cells
// it reads back, the spread of the shares won per fight and save over the roads, and the
// cells it names short of the goal, on a small fixed case.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "OddsTally.h"

using namespace odds_tally;

namespace {

Cell cell(const std::string& road, const std::string& fight, From from, int won, int drawn = 0, int played = 100) {
    return {.road = road, .fight = fight, .from = from, .won = won, .drawn = drawn, .played = played};
}

std::string printed(const OddsTally& tally) {
    std::FILE* f = std::tmpfile();
    tally.print(f);
    std::rewind(f);
    std::string out;
    for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
    std::fclose(f);
    return out;
}

} // namespace

// Ten roads' Lindi's Stand from the low save, with the middle save's and another fight's
// cells between them: each fight and save is weighed apart, in the order it first came.
TEST(OddsTally, SpreadsEachFightAndSaveOverTheRoads) {
    OddsTally tally;
    const int lowWon[] = {50, 8, 90, 41, 33, 60, 12, 75, 44, 70};  // sorted: 8 12 33 41 44 50 60 70 75 90
    for (int i = 0; i < 10; ++i) {
        const std::string road = "Neutral Swamp Shaman seed " + std::to_string(i);
        tally.add(cell(road, "Amber Isle", From::Low, 80));
        tally.add(cell(road, "Lindi's Stand", From::Low, lowWon[i], i == 3 ? 7 : 1));
        tally.add(cell(road, "Lindi's Stand", From::Middle, 100 - i));
    }
    tally.add(cell("Evil Tusked Raider seed 1", "Lindi's Stand", From::Low, 0, 0, 0));  // not fought: no share
    const auto spreads = tally.spreads();
    ASSERT_EQ(spreads.size(), 3u);
    EXPECT_EQ(spreads[0].fight, "Amber Isle");
    const Spread& low = spreads[1];
    EXPECT_EQ(low.fight, "Lindi's Stand");
    EXPECT_EQ(low.from, From::Low);
    EXPECT_EQ(low.roads, 10);
    EXPECT_DOUBLE_EQ(low.lowest, 0.08);
    EXPECT_DOUBLE_EQ(low.tenth, 0.08);  // the nearest rank of ten: the first
    EXPECT_DOUBLE_EQ(low.median, (0.44 + 0.50) / 2);
    EXPECT_DOUBLE_EQ(low.mostDrawn, 0.07);
    const Spread& middle = spreads[2];
    EXPECT_EQ(middle.from, From::Middle);
    EXPECT_DOUBLE_EQ(middle.lowest, 0.91);
    EXPECT_DOUBLE_EQ(middle.median, (0.95 + 0.96) / 2);
}

// The goal: one in three from the low save, one in two from the middle and the woods' first
// visit, one in two for the tournament's two rounds from any save, at most one in twenty drawn.
TEST(OddsTally, NamesTheCellsShortOfTheGoal) {
    struct Case {
        Cell cell;
        bool isShort;
    };
    const Case cases[] = {
        {cell("r", "Lindi's Stand", From::Low, 33), true},
        {cell("r", "Lindi's Stand", From::Low, 34), false},
        {cell("r", "Lindi's Stand", From::Low, 20, 0, 60), false},
        {cell("r", "Lindi's Stand", From::Middle, 49), true},
        {cell("r", "Lindi's Stand", From::Middle, 50), false},
        {cell("r", "Aia's duel", From::FirstVisit, 49), true},
        {cell("r", BOTH_ROUNDS, From::Low, 40), true},
        {cell("r", BOTH_ROUNDS, From::Middle, 50), false},
        {cell("r", "Keirwood Dell", From::Middle, 90, 5), false},
        {cell("r", "Keirwood Dell", From::Middle, 90, 6), true},
        {cell("r", "Keirwood Dell", From::Low, 0, 0, 0), true},
    };
    OddsTally tally;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.fight + " from " + fromName(c.cell.from) + ": won " + std::to_string(c.cell.won) + ", drawn " +
                     std::to_string(c.cell.drawn) + " of " + std::to_string(c.cell.played));
        EXPECT_EQ(shortfall(c.cell).has_value(), c.isShort);
        tally.add(c.cell);
    }
    EXPECT_EQ(tally.shortCells().size(), 6u);
    EXPECT_EQ(*shortfall(cell("r", "Lindi's Stand", From::Low, 8, 9)), "won 8 of 100, short of 1 in 3; drawn 9 of 100, more than 1 in 20");
}

// The copies' lines read back as they were written; other lines are left alone; the closing
// line counts the roads that reached the credits and the cells short of the goal.
TEST(OddsTally, ReadsBackTheCopiesLinesAndCountsTheRoads) {
    const Cell c = cell("Good Frost Acolyte seed 7", "Tournament's first round", From::Middle, 61, 2, 80);
    const Road stopped{"Evil Tusked Raider seed 7", false, "step 8: Naga Swamp not finished"};
    const Road through{"Good Frost Acolyte seed 7", true, ""};
    OddsTally tally;
    for (const std::string& text : {line(c), line(stopped), line(through)}) EXPECT_TRUE(tally.add(text)) << text;
    for (const std::string& text : {std::string("  step  1 Tak's Pass at 0:48"), std::string("@cell\tr\tAmber Isle\tlow\t3\t0"),
                                    std::string("@cell\tr\tAmber Isle\tsomewhere\t3\t0\t10")})
        EXPECT_FALSE(tally.add(text)) << text;
    ASSERT_EQ(tally.cells().size(), 1u);
    EXPECT_EQ(tally.cells()[0].road, c.road);
    EXPECT_EQ(tally.cells()[0].fight, c.fight);
    EXPECT_EQ(tally.cells()[0].from, c.from);
    EXPECT_EQ(tally.cells()[0].won, 61);
    EXPECT_EQ(tally.cells()[0].drawn, 2);
    EXPECT_EQ(tally.cells()[0].played, 80);
    ASSERT_EQ(tally.roads().size(), 2u);
    EXPECT_FALSE(tally.roads()[0].credits);
    EXPECT_EQ(tally.roads()[0].why, stopped.why);
    EXPECT_TRUE(tally.roads()[1].credits);
    const std::string report = printed(tally);
    EXPECT_NE(report.find("Evil Tusked Raider seed 7 stopped: step 8: Naga Swamp not finished"), std::string::npos) << report;
    EXPECT_NE(report.find("1 of 2 roads reached the credits; 0 of 1 cells short of the goal"), std::string::npos) << report;
}
