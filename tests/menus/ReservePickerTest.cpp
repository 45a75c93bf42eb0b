// The reserve picker through real clicks: only a living follower is picked, once, and
// closing without a pick hands nothing over.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "battlescreen/SelectReserves.h"
#include "shell/Main.h"

namespace {

using menus_test::Followers;

class ReservePickerTest : public menus_test::MenuTest {
protected:
    Followers picked;
    // The callback stores picks in the fixture, so a test reads in `picked` both who was handed
    // over and how often. The returned pointer keeps the window readable after it starts closing.
    std::shared_ptr<ui::SelectReserves> open(const Followers& reserves) {
        auto w = std::make_shared<ui::SelectReserves>(reserves, [this](const auto& f) { picked.push_back(f); });
        Main::openMenuLater(w);
        ui->showQueued();
        ui->step(menus_test::SETTLE);
        return w;
    }
    // Taps the middle of the i-th portrait, in logical screen pixels.
    void tapPortrait(ui::SelectReserves& w, int i) {
        // Portraits stand in the row in the order of the reserves, so i is also the index into the
        // list given to open. Global coordinates are halved for tap.
        auto p = w.row().getChildAt(i)->localToGlobal({16, 16});
        ui->tap(p.x / 2, p.y / 2);
        ui->step();
    }
};

TEST_F(ReservePickerTest, PicksALivingFollowerOnceAndSkipsTheFallen) {
    Followers reserves = {mine("Fallen", 0), mine("Ready"), mine("Spare")};
    auto w = open(reserves);
    ASSERT_EQ(w->row().numChildren(), 3);

    // The refused tap must also leave the picker open, or the next tap would prove nothing.
    tapPortrait(*w, 0);
    EXPECT_TRUE(picked.empty()) << "a follower with no hit points cannot be picked";
    EXPECT_FALSE(w->isClosing());

    tapPortrait(*w, 1);
    ASSERT_EQ(picked.size(), 1u);
    // Shared pointers are compared, so this must be the very follower offered, not an equal copy.
    EXPECT_EQ(picked[0], reserves[1]);
    EXPECT_TRUE(w->isClosing());

    // Spare is alive and would be accepted in an open picker; the closing state alone has to stop
    // this tap.
    tapPortrait(*w, 2);
    EXPECT_EQ(picked.size(), 1u) << "a closing picker takes no second pick";
}

TEST_F(ReservePickerTest, SixReservesFillTheRowAndClosingPicksNothing) {
    auto w = open(several("R", 6));
    // Portraits are 32 apart from x = 7, so the sixth starts at 7 + 32 * 5 = 167.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w->row().getChildAt(i)->x, 7 + 32 * i);
    shot("reserve-picker");
    closeByButton(*w);
    EXPECT_TRUE(w->isClosing());
    EXPECT_TRUE(picked.empty());
}

TEST_F(ReservePickerTest, NoReservesLeavesOnlyClosing) {
    auto w = open({});
    EXPECT_EQ(w->row().numChildren(), 0);
    // With no portrait to aim at, the point is taken from the window's own position, already in
    // logical pixels, so nothing is halved.
    ui->tap(w->x + 20, w->y + 35);
    ui->step();
    EXPECT_TRUE(picked.empty());
    EXPECT_FALSE(w->isClosing()) << "a click inside the empty box keeps the picker open";
}

}  // namespace
