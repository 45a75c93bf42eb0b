// The type table, the battle log viewer and the battle key through real clicks and drags.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "battlescreen/BattleKey.h"
#include "battlescreen/BattleLogViewer.h"
#include "kit/RichTextField.h"
#include "model/EType.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "skill/BattleLog.h"
#include "ui/DialogBox.h"
#include "ui/followers/TypeTable.h"

namespace {

class BattleWindowsTest : public menus_test::MenuTest {
protected:
    // Drags the list's content up by dy, then releases.
    void dragList(ui::ScrollList& w, double dy) {
        // Global coordinates are twice those that press, move and release take, hence the halving.
        auto p = w.localToGlobal({140, 150});
        double x = p.x / 2, y = p.y / 2;
        ui->press(x, y);
        ui->step();
        // Moves in four equal parts with a step after each, so the list sees a gradual drag: for
        // dy = 60 the pointer is 15, 30, 45, then 60 above its start.
        for (int k = 1; k <= 4; ++k) {
            ui->move(x, y - dy * k / 4);
            ui->step();
        }
        ui->release(x, y - dy);
        ui->step();
    }
};

TEST_F(BattleWindowsTest, TheTableMarksCellsAndExplainsThem) {
    auto w = openWindow(std::make_shared<ui::TypeTable>());
    int effective = 0, ineffective = 0;
    for (int r = 0; r < 17; ++r)
        for (int c = 0; c < 17; ++c) {
            double m = EType::damage_table[r][c];
            int mark = ui::TypeTable::markFor(r, c);
            EXPECT_EQ(mark, m > 1.1 ? 14 : m < 0.9 ? 13 : -1) << r << "," << c;
            // Keeps the first cell of each mark as its flat index plus one, so that 0 can mean
            // none found: row 2, column 5 is stored as 40, and 39 / 17 and 39 % 17 give them back.
            if (mark == 14 && !effective) effective = r * 17 + c + 1;
            if (mark == 13 && !ineffective) ineffective = r * 17 + c + 1;
        }
    ASSERT_TRUE(effective && ineffective);
    shot("type-table");
    // Cells are 16 wide and high and start 16 in, after the icon column, so y = 72 is the middle
    // of row 3.
    tapAt(w->content(), 8, 16 + 16 * 3 + 8);
    auto name = showNext<ui::DialogBox>();
    ASSERT_NE(name, nullptr) << "a row icon names its type";
    EXPECT_NE(name->getText().find(EType::type_names[3]), std::string::npos);
    // The dialog has to be gone before the next tap, which must reach the table and open a new
    // box.
    Main::closeLast();
    ui->step(menus_test::SETTLE * 2);
    int r = (effective - 1) / 17, c = (effective - 1) % 17;
    // Only rows 0 to 9 pass, row 9 having its middle at 168; if the first effective cell lies
    // lower, the tap on a cell is skipped.
    if (16 + 16 * r + 8 < 170) {
        tapAt(w->content(), 16 + 16 * c + 8, 16 + 16 * r + 8);
        auto box = showNext<ui::DialogBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_NE(box->getText().find("effective"), std::string::npos);
        EXPECT_NE(box->getText().find(EType::type_names[r]), std::string::npos);
    }
}

TEST_F(BattleWindowsTest, TheHeaderNamesTypesAndStaysWhileTheGridScrolls) {
    auto w = openWindow(std::make_shared<ui::TypeTable>());
    tapAt(w->header(), 8, 8);
    EXPECT_EQ(Main::open_menu, nullptr) << "the X corner names nothing";
    // x = 284 is 4 right of the middle of column 16, towards the edge of the last icon.
    tapAt(w->header(), 16 + 16 * 16 + 12, 8);
    EXPECT_FALSE(w->isClosing()) << "the last column's icon lies clear of the close button";
    auto box = showNext<ui::DialogBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->getText().find(EType::type_names[16]), std::string::npos);
    // Closes both the dialog and the table, so the drag below starts on a fresh, unscrolled
    // window.
    Main::closeAll();
    ui->step(menus_test::SETTLE * 2);
    w = openWindow(std::make_shared<ui::TypeTable>());
    double headerY = w->header().y;
    dragList(*w, 60);
    EXPECT_LT(w->content().y, 0);
    EXPECT_EQ(w->header().y, headerY);
    EXPECT_EQ(Main::open_menu, nullptr) << "a release that ends a drag opens nothing";
}

TEST_F(BattleWindowsTest, AnEmptyLogSaysSo) {
    // The log is shared static state, so it is started anew before the window reads it; entries
    // left by another test would otherwise show.
    skill::BattleLog::newLog();
    auto w = openWindow(std::make_shared<ui::BattleLogViewer>());
    EXPECT_EQ(w->lines().numChildren(), 1);
    EXPECT_TRUE(w->links().empty());
    EXPECT_EQ(w->winHeight(), 184);
    auto* line = dynamic_cast<kit::RichTextField*>(w->lines().getChildAt(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text().text(), "Nothing logged yet.");
}

TEST_F(BattleWindowsTest, AnEntryUnfoldsAndFoldsUnderItsLineAndTheListGrows) {
    skill::BattleLog::newLog();
    // The name holds markup characters on purpose: the viewer must print them and not take them as
    // bold text.
    auto a = mine("<b>Aster&</b>"), b = mine("Brin");
    // These take indices 0 to 13, which puts the entry added next at 14, the index used throughout
    // below.
    for (int i = 0; i < 14; ++i) skill::BattleLog::addString("Turn " + std::to_string(i));
    skill::BattleLog::addEntry(*a, skill::Skill::list.at(core_test::STRIKE), b.get(), nullptr);
    // Items belong to the entry before them and stay hidden until it is unfolded, so the list
    // first shows 15 lines and not 17.
    skill::BattleLog::addItem("Brin took a hit.");
    skill::BattleLog::addItem("Brin was stunned.");
    auto w = openWindow(std::make_shared<ui::BattleLogViewer>());
    ASSERT_EQ(w->lines().numChildren(), 15);
    ASSERT_EQ(w->links().size(), 1u);
    EXPECT_EQ(w->winHeight(), 184) << "15 lines fit the least height";
    auto* entry = dynamic_cast<kit::RichTextField*>(w->lines().getChildAt(14));
    EXPECT_NE(entry->text().text().find("<b>Aster&</b>"), std::string::npos) << "a typed name shows as typed";
    shot("battle-log");

    tapAt(*w->links()[0], 20, 22 + 10 * 14 + 4);
    EXPECT_TRUE((*skill::BattleLog::log)[14].expanded);
    ASSERT_EQ(w->lines().numChildren(), 17);
    // Two more lines of 10 take the window past its least height: 17 lines need 198, while 15
    // would need only 178 and so stay at 184.
    EXPECT_EQ(w->winHeight(), 198);
    auto* detail = dynamic_cast<kit::RichTextField*>(w->lines().getChildAt(15));
    EXPECT_EQ(detail->text().text(), "      Brin took a hit.");
    ui->step(2);
    shot("battle-log-open");
    // The same spot works again because the details open below the entry and leave its own line in
    // place. The link is fetched anew, not kept from before the first tap.
    tapAt(*w->links()[0], 20, 22 + 10 * 14 + 4);
    EXPECT_EQ(w->lines().numChildren(), 15);
}

TEST_F(BattleWindowsTest, TheKeyRunsItsFunctionOnceAfterItHasGoneHoweverItCloses) {
    // Round 0 closes with the button and round 1 by a tap outside. Each round has its own counter
    // and window.
    for (int how = 0; how < 2; ++how) {
        int ran = 0;
        auto w = openWindow(std::make_shared<ui::BattleKey>([&] { ++ran; }));
        EXPECT_EQ(w->winHeight(), 306);
        if (how == 0) {
            shot("battle-key");
            closeByButton(*w);
        } else {
            ui->tap(4, 4);  // outside the window
            ui->step(menus_test::SETTLE * 2);
        }
        EXPECT_TRUE(w->isClosing());
        EXPECT_EQ(ran, 1) << how;
        // Waits once more so that a second, late call of the function would be counted.
        ui->step(menus_test::SETTLE);
        EXPECT_EQ(ran, 1) << how;
    }
}

}  // namespace
