// The party screen through real presses, moves and releases: followers dragged between
// the active team, the reserves and the others, the refusals, and the commit on close.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MenuFixture.h"
#include "draw/FollowerFigure.h"
#include "kit/BitmapData.h"
#include "fixtures/LayoutCheck.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"
#include "ui/followers/DragFollower.h"
#include "ui/followers/FollowerInfo.h"
#include "ui/followers/FollowerManager.h"

namespace {

using menus_test::Followers;
using Group = ui::FollowerManager::Group;

class FollowerManagerTest : public menus_test::MenuTest {
protected:
    std::shared_ptr<ui::FollowerManager> w;

    void open(Followers team, Followers reserves, Followers others, ui::FollowerManagerOptions o = {.accessList = true}) {
        Main::player_team = team;
        Main::player_reserves = reserves;
        Main::player_list = others;
        w = std::make_shared<ui::FollowerManager>(team, reserves, others, std::move(o));
        Main::openMenuLater(w);
        ui->showQueued();
        ui->step(menus_test::SETTLE);
    }
    // The middle of a portrait, in logical screen pixels.
    kit::Point centre(Group g, int i) {
        auto p = w->container(g).getChildAt(i)->localToGlobal({16, 16});
        return {p.x / 2, p.y / 2};
    }
    // Where the pointer must be for a portrait held at its middle to cover a column slot.
    static kit::Point columnSlot(Group g, int i) {
        double x = g == Group::Active ? ui::FollowerManager::ACTIVE_X : ui::FollowerManager::RESERVE_X;
        return {x + 16, 7 + 35.0 * i + 16};
    }
    // Presses at from, lifts the portrait (the drag starts after a short travel; the
    // portrait then keeps the place where it was taken hold of) and carries it through the
    // points.
    void drag(kit::Point from, std::vector<kit::Point> path) {
        constexpr double LIFT = 9;
        constexpr int STEPS = 8;
        ui->press(from.x, from.y);
        ui->step();
        kit::Point at{from.x, from.y + LIFT};
        ui->move(at.x, at.y);
        ui->step();
        for (auto to : path) {
            for (int k = 1; k <= STEPS; ++k) {
                ui->move(at.x + (to.x - at.x) * k / STEPS, at.y + (to.y - at.y) * k / STEPS);
                ui->step();
            }
            at = to;
        }
        ui->move(at.x, at.y);
        ui->step();
        ui->release(at.x, at.y);
        ui->step();
    }
    void drag(kit::Point from, kit::Point to) { drag(from, std::vector<kit::Point>{to}); }
    void closeWindow() { closeByButton(*w); }
};

// The columns' rotated headers start clear of the panel's top border: their first
// letters read as letters, not as part of the border.
TEST_F(FollowerManagerTest, TheColumnHeadersStartClearOfThePanelsTopBorder) {
    constexpr double CLEAR = 2;
    open({mine("a")}, {mine("b")}, {mine("c")});
    int headers = 0;
    for (const auto& t : layout_check::texts(*ui->screen)) {
        if (t.text != "Active Followers:" && t.text != "Reserve Followers:") continue;
        ++headers;
        ASSERT_FALSE(t.frames.empty()) << t.text;
        const auto& panel = t.frames.back().second;
        EXPECT_GE(t.box.y, panel.y + CLEAR) << t.text << " " << layout_check::detail::describe(t.box) << " in "
                                            << layout_check::detail::describe(panel);
    }
    EXPECT_EQ(headers, 2);
    EXPECT_TRUE(layout_check::clean(*ui->screen, {.beside = {"Other Followers:"}}));
}

TEST_F(FollowerManagerTest, TheListGrowsARowForEveryFiveFollowersBeyondTheKeptOne) {
    struct Case { int count; bool ownCommit; int height; };
    for (auto c : {Case{1, false, 49}, Case{10, false, 84}, Case{10, true, 84}, Case{11, true, 119}}) {
        SCOPED_TRACE(c.count);
        ui::FollowerManagerOptions o;
        if (c.ownCommit) o.updateActive = [](const Followers&) { return true; };
        auto all = several("F", c.count);
        ui::FollowerManager m({all[0]}, {}, Followers(all.begin() + 1, all.end()), std::move(o));
        EXPECT_EQ(m.winHeight(), c.height);
        Main::menus.clear();
    }
}

TEST_F(FollowerManagerTest, AReserveDraggedIntoAFullTeamTradesPlacesAndTheCloseCommits) {
    auto team = several("A", 6);
    auto reserves = several("R", 3);
    auto others = several("O", 2);
    int completed = 0;
    open(team, reserves, others, {.accessList = true, .onComplete = [&] { ++completed; }});
    shot("follower-manager");

    drag(centre(Group::Reserve, 2), columnSlot(Group::Active, 2));
    auto active = w->followersOf(Group::Active);
    ASSERT_EQ(active.size(), 6u);
    EXPECT_EQ(active[2], reserves[2]);
    EXPECT_EQ(w->followersOf(Group::Reserve), (Followers{reserves[0], reserves[1], team[2]}));
    EXPECT_EQ(Main::player_team, team) << "nothing is written while the window is open";

    closeWindow();
    EXPECT_EQ(Main::player_team[2], reserves[2]);
    EXPECT_EQ(Main::player_reserves, (Followers{reserves[0], reserves[1], team[2]}));
    EXPECT_EQ(Main::player_list, others);
    EXPECT_EQ(completed, 1);
}

// Quick hands: the first move the window hears comes far from the press, or the release
// comes away from the last move. The portrait lands in the slot under the pointer where it
// is let go (the empty sixth place of five, the third of two), held as it was taken.
TEST_F(FollowerManagerTest, AFollowerFlungQuicklyLandsWhereItIsLetGo) {
    struct Case { int team; int slot; bool farFirstMove; double lastMoveAbove; };
    for (auto c : {Case{5, 5, true, 0}, Case{2, 2, false, 20}}) {
        SCOPED_TRACE(c.slot + 1);
        auto team = several("A", c.team);
        auto reserves = several("R", 1);
        open(team, reserves, {});
        const kit::Point from = centre(Group::Reserve, 0), to = columnSlot(Group::Active, c.slot);
        ui->press(from.x, from.y);
        ui->step();
        if (c.farFirstMove) {
            ui->move((from.x + to.x) / 2, (from.y + to.y) / 2);
            ui->step();
        } else {
            for (int k = 1; k <= 8; ++k) {
                ui->move(from.x + (to.x - from.x) * k / 8, from.y + (to.y - c.lastMoveAbove - from.y) * k / 8);
                ui->step();
            }
        }
        ui->move(to.x, to.y - c.lastMoveAbove);
        ui->step();
        ui->release(to.x, to.y);
        ui->step();
        auto active = w->followersOf(Group::Active);
        ASSERT_EQ(active.size(), size_t(c.team + 1));
        EXPECT_EQ(active[c.slot]->name, reserves[0]->name);
        EXPECT_TRUE(std::equal(team.begin(), team.end(), active.begin())) << "the others keep their places";
        closeWindow();
    }
}

TEST_F(FollowerManagerTest, AnOtherFollowerDroppedIntoTheFullReservesSendsTheDisplacedOneToItsPlace) {
    auto team = several("A", 2);
    auto reserves = several("R", 6);
    auto others = several("O", 3);
    open(team, reserves, others);
    // Down the list first, then left into the column at slot 5.
    auto start = centre(Group::Other, 2);
    auto slot = columnSlot(Group::Reserve, 4);
    drag(start, {{start.x, slot.y}, slot});
    EXPECT_EQ(w->followersOf(Group::Reserve)[4], others[2]);
    EXPECT_EQ(w->followersOf(Group::Other), (Followers{others[0], others[1], reserves[4]}));
}

TEST_F(FollowerManagerTest, TheLastActiveFollowerStaysWithTheDefaultCommit) {
    auto team = several("A", 1);
    auto others = several("O", 2);
    open(team, {}, others);
    drag(centre(Group::Active, 0), centre(Group::Other, 1));
    EXPECT_EQ(w->followersOf(Group::Active), team);
    EXPECT_EQ(w->followersOf(Group::Other), others);
    closeWindow();
    EXPECT_EQ(Main::player_team, team);
}

TEST_F(FollowerManagerTest, ACallerCommitMayTakeTheLastActiveFollowerAway) {
    auto team = several("A", 1);
    Followers committed = team;
    open(team, {}, {}, {.accessList = true, .updateActive = [&](Followers f) { committed = f; return true; }});
    drag(centre(Group::Active, 0), {118 + 60, w->y + 20});
    EXPECT_TRUE(w->followersOf(Group::Active).empty());
    closeWindow();
    EXPECT_TRUE(committed.empty());
    EXPECT_EQ(Main::player_list, team);
}

TEST_F(FollowerManagerTest, ATeamLeftWithOnlyTheFallenTradesPlacesWithTheReserves) {
    auto living = mine("Living");
    auto fallen = mine("Fallen", 0);
    open({living, fallen}, {}, {});
    drag(centre(Group::Active, 0), columnSlot(Group::Reserve, 0));
    EXPECT_EQ(w->followersOf(Group::Active), (Followers{fallen}));
    closeWindow();
    EXPECT_EQ(Main::player_team, (Followers{living})) << "the reserves take the field";
    EXPECT_EQ(Main::player_reserves, (Followers{fallen}));
}

TEST_F(FollowerManagerTest, InALocationTheOthersStayAndANoticeSaysWhyOncePerPress) {
    auto team = several("A", 2);
    auto others = several("O", 1);
    open(team, {}, others, {.accessList = false});
    drag(centre(Group::Other, 0), columnSlot(Group::Active, 1));
    EXPECT_EQ(w->followersOf(Group::Other), others);
    auto* box = dynamic_cast<ui::DialogBox*>(Main::open_menu.get());
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->getText().find("Other Followers"), std::string::npos);

    // One moved there during the visit can be taken out again.
    ui->showQueued();
    ui->step(menus_test::SETTLE);
    for (int i = 0; i < 3 && Main::menus.size() > 1; ++i) {  // clicks show the whole notice, then close it
        ui->tap(160, 112);
        ui->step(menus_test::SETTLE * 2);
    }
    ASSERT_EQ(Main::menus.size(), 1u);
    drag(centre(Group::Active, 1), centre(Group::Other, 0));
    ASSERT_EQ(w->followersOf(Group::Other), (Followers{team[1], others[0]}));
    drag(centre(Group::Other, 0), columnSlot(Group::Active, 1));
    EXPECT_EQ(w->followersOf(Group::Active), team);
}

TEST_F(FollowerManagerTest, AClickOpensTheFollowersInformation) {
    auto team = several("A", 2);
    open(team, {}, {});
    auto p = centre(Group::Active, 1);
    ui->tap(p.x, p.y);
    auto* info = dynamic_cast<ui::FollowerInfo*>(Main::open_menu.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->follower, team[1]);
    EXPECT_NE(info->fname, nullptr) << "the player's own follower may be renamed";
    EXPECT_FALSE(w->isClosing()) << "a click on the panel is inside the window";
}

// The portraits show a follower above its deity's level, which will not fight for it, with
// its level on a red plate: the player sees it while choosing the team, not when a fight has
// begun. Every label stands on a plate, so that it reads on a white robe too.
TEST_F(FollowerManagerTest, AFollowerAboveTheDeitysLevelHasItsLevelOnARedPlate) {
    auto even = mine("Even"), above = mine("Above");
    even->level = Main::player->level;
    above->level = Main::player->level + 1;
    open({even, above}, {}, {});
    const kit::BitmapData& screen = ui->headless->render();
    // The plate's left edge, beside the label's first glyph, halfway down.
    const int size = FollowerFigure::levelSize();
    const kit::Point edge{std::ceil(18 - 1.5 * size) - 0.5, 35 - size / 2.0};
    auto red = [&](int slot) {
        auto p = w->container(Group::Active).getChildAt(slot)->localToGlobal(edge);
        return int((screen.getPixel32(int(p.x), int(p.y)) >> 16) & 0xFF);
    };
    EXPECT_GT(red(1) - red(0), 80) << "the same picture under a red plate and a dark one";
}

// The Active column's big slot numbers stand on its free slots only: seen through a
// follower's picture they muddled it. A slot freed by a drag shows its number again.
TEST_F(FollowerManagerTest, SlotNumbersShowOnlyOnFreeSlots) {
    auto team = several("A", 2);
    open(team, {}, {});
    auto shown = [&] {
        std::vector<bool> out;
        for (const auto& d : w->slotNumbers()) out.push_back(d->visible);
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, true, true, true}));
    drag(centre(Group::Active, 1), {columnSlot(Group::Reserve, 0)});
    ASSERT_EQ(w->followersOf(Group::Active).size(), 1u);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, true, true, true}));
}

}  // namespace
