// The follower's window through real clicks and keys: renaming (also with text a player
// should not be able to break things with), switching skills with the range following,
// the view-only window of another deity's follower, the kind link, weapon changes, and the
// experience figure over its bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "MenuFixture.h"
#include "fixtures/LayoutCheck.h"
#include "kit/BitmapData.h"
#include "kit/Keyboard.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "ui/Text.h"
#include "ui/TextField.h"
#include "ui/followers/ChangeEquipment.h"
#include "ui/followers/FollowerInfo.h"
#include "ui/followers/FollowerTypeInfo.h"
#include "ui/followers/HiddenFollowerTypeInfo.h"
#include "ui/followers/RenameFollower.h"
#include "ui/followers/ShowSkills.h"

namespace {

// Drives the follower's window and the windows opened from it on a headless screen, then checks
// both the model and what is drawn. A test usually makes a follower, opens its window, taps a link
// or row, and takes the window this queued with showNext before sending it further input. Keys go
// to the headless screen and not to a named window, so the rename window must be up before type or
// enter is called. The FollowerPainters tests call static functions directly and need no window.
class FollowerInfoTest : public menus_test::MenuTest {
protected:
    void type(const std::string& s) {
        // A small letter is sent with the key code of its capital and its own character code: 'a'
        // goes out as key 65 with character 97. Other characters use their own code for both.
        for (char c : s) ui->headless->keyDown(c >= 'a' && c <= 'z' ? c - 32 : c, c);
    }
    void enter() { ui->headless->keyDown(kit::Keyboard::ENTER, 13); }
};

TEST_F(FollowerInfoTest, RenamingStoresTheTypedNameAndKeepsTheOldOneForAnEmptyField) {
    struct Case {
        std::string typed, expected;
    };
    const Case cases[] = {
        {"<b>&amp;</b>", "<b>&amp;</b>"},   // markup is only text
        {"$name $rival", "$name $rival"},    // so are the story's stand-ins
        {"   ", "Aster"},                    // blanks alone leave the field empty: the old name stays
        {"  Brin  ", "  Brin"},              // the field keeps the blanks before the name
        {"abcdefghijklmnopqrst", "abcdefghijklmn"},  // the field stops at fourteen
    };
    // Each case gets a new follower named Aster and a new window, so the old name expected after
    // blanks alone does not depend on the case before.
    for (const auto& c : cases) {
        auto f = mine("Aster");
        auto info = openWindow(std::make_shared<ui::FollowerInfo>(f));
        tapText(*info->fname);
        // The tap only queues the rename window. It has to be shown before typing, or the keys
        // would not reach its field.
        auto rename = showNext<ui::RenameFollower>();
        ASSERT_NE(rename, nullptr) << c.typed;
        type(c.typed);
        enter();
        ui->step(menus_test::SETTLE);
        EXPECT_EQ(f->name, c.expected) << c.typed;
        EXPECT_TRUE(rename->isClosing());
        std::string shown;
        // The glyph list is flat, three numbers to a letter, and the third is the letter's place
        // in a font that starts at '!' (33). A stored 32 therefore reads back as 65, 'A'.
        for (size_t i = 0; i < info->fname->glyphs().size(); i += 3)
            shown += static_cast<char>(static_cast<int>(info->fname->glyphs()[i + 2]) + 33);
        std::string expected = c.expected;
        // Blanks have no glyph to read back, so they are taken out of the expected text as well: "
        // Brin" is compared as "Brin".
        std::erase(expected, ' ');
        EXPECT_EQ(shown, expected) << "the window shows the new name at once";
        // Clears the closing rename window and the info window behind it, so that the next case
        // opens on an empty screen.
        Main::closeAll();
        ui->step(menus_test::SETTLE * 2);
    }
}

TEST_F(FollowerInfoTest, CloseLeavesTheNameAlone) {
    auto f = mine("Aster");
    auto rename = openWindow(std::make_shared<ui::RenameFollower>(f, nullptr));
    type("zed");
    shot("rename-follower");
    // The close button is found by its position, last child but one. A child added after it in the
    // window would shift the index, and the tap would land on something else.
    auto* close = rename->getChildAt(rename->numChildren() - 2);
    tapAt(*close, 10, 8);
    EXPECT_TRUE(rename->isClosing());
    EXPECT_EQ(f->name, "Aster");
}

TEST_F(FollowerInfoTest, SwitchingSkillsDimsTheRowAndTheRangeFollowsOnReturn) {
    auto f = mine("Aster");
    f->skills = {core_test::STRIKE, core_test::SHOOT, core_test::EVADE, core_test::FIREBALL};
    auto info = openWindow(std::make_shared<ui::FollowerInfo>(f));
    ASSERT_NE(info->range, nullptr);
    tapText(*info->skills);
    auto skills = showNext<ui::ShowSkills>();
    ASSERT_NE(skills, nullptr);
    // The rows' click areas lie 34 pixels apart in the rows' own coordinates, so the taps fall at
    // 30, 64, 98 and 132. Each tap flips one bit of skills_enabled, taking it from 15 down to 0.
    for (int i = 0; i < 4; ++i) {
        tapAt(skills->row(i), 10, 30 + 34 * i);
    }
    EXPECT_EQ(f->skills_enabled, 0) << "every skill may be switched off";
    EXPECT_DOUBLE_EQ(skills->row(1).colorTransform.redMultiplier, ui::ShowSkills::DIM);
    tapAt(skills->row(1), 10, 30 + 34);
    // Bit i stands for row i, so row 1 alone gives 1 << 1 = 2.
    EXPECT_EQ(f->skills_enabled, 2) << "a second click switches it back on";
    EXPECT_DOUBLE_EQ(skills->row(1).colorTransform.redMultiplier, 1.0);
    closeByButton(*skills);
    EXPECT_TRUE(shows(*info, "CurrentRange:" + std::to_string(f->getRange())));
    // At this point the ranged skill in row 1 is the only one on, so switching it off must change
    // the range.
    int before = f->getRange();
    auto again = openWindow(std::make_shared<ui::ShowSkills>(f));
    tapAt(again->row(1), 10, 30 + 34);  // the ranged skill off
    // Without a real change of range the last check would pass even if the info window had kept
    // its old text.
    ASSERT_NE(f->getRange(), before) << "the fixture's ranged skill sets the range";
    closeByButton(*again);
    EXPECT_TRUE(shows(*info, "CurrentRange:" + std::to_string(f->getRange()))) << "rewritten on return";
}

TEST_F(FollowerInfoTest, AnotherDeitysFollowerIsOnlyShown) {
    auto enemy = std::make_shared<Deity>(FollowerType::EVIL, 3);
    auto f = std::make_shared<Follower>(enemy, FollowerType::list.at(2), 2);
    // The false makes the window view-only. It then has no fname at all, so code that reaches for
    // the name must allow for null.
    auto info = openWindow(std::make_shared<ui::FollowerInfo>(f, false));
    EXPECT_EQ(info->fname, nullptr);
    tapText(*info->skills);
    auto skills = showNext<ui::ShowSkills>();
    ASSERT_NE(skills, nullptr);
    tapAt(skills->row(0), 10, 30);
    // All four bits are still set (1 + 2 + 4 + 8). Had the tap on row 0 counted, the value would
    // be 14.
    EXPECT_EQ(f->skills_enabled, 15) << "a view-only list switches nothing";
    shot("follower-info-skills-view");
}

TEST_F(FollowerInfoTest, TheKindLinkOpensTheNumberedPagesOrTheSingleKindWindow) {
    auto f = mine("Aster");
    Main::_viewFollower(1, 1);
    auto info = openWindow(std::make_shared<ui::FollowerInfo>(f));
    shot("follower-info");
    tapText(*info->type);
    auto pages = showNext<ui::FollowerTypeInfo>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->cur, 1);
    Main::closeAll();
    ui->step(menus_test::SETTLE * 2);

    auto golem = std::make_shared<Follower>(Main::player, FollowerType::list.at(FollowerType::GOLEM), 1);
    // The height of 170 is less than the full one, which is why range is null here while the
    // window opened with the default height has it.
    auto other = openWindow(std::make_shared<ui::FollowerInfo>(golem, true, 170));
    EXPECT_EQ(other->range, nullptr) << "only the full-height window has a range line";
    tapText(*other->type);
    auto single = showNext<ui::HiddenFollowerTypeInfo>();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->type->id, FollowerType::GOLEM);
    shot("single-kind");
}

TEST_F(FollowerInfoTest, AWeaponRowOffersTheFollowersWeaponsAndShowsTheOneChosen) {
    auto f = mine("Aster");
    f->addMeleeWeapon(Equipment::list.at(core_test::SWORD));
    ASSERT_EQ(f->melee.size(), 2u);
    auto info = openWindow(std::make_shared<ui::FollowerInfo>(f));
    // Whether a melee weapon can be used depends on the kind the fixture supplies, so the test is
    // skipped where there would be no weapon row to tap.
    if (!f->canEquip(1, nullptr)) GTEST_SKIP() << "the fixture's kind uses no melee weapon";
    // The melee row's icon sits below the second divider.
    tapAt(*info, 4 + 16, 4 + 111 + 16);
    auto change = showNext<ui::ChangeEquipment>();
    ASSERT_NE(change, nullptr);
    ASSERT_EQ(f->sel_melee, 1) << "a weapon just added is the one in use";
    ASSERT_EQ(change->weaponRows().size(), 1u) << "the weapon in use is not offered again";
    // The first of the pair is the weapon's index in the follower's melee list, not its place on
    // the screen. The original weapon is 0 and the added sword 1, so the single row offered
    // carries 0.
    EXPECT_EQ(change->weaponRows()[0].first, 0);
    shot("change-equipment");
    tapAt(*change->weaponRows()[0].second, 36 + 8, 5);  // on its name
    ui->step(menus_test::SETTLE);
    EXPECT_EQ(f->sel_melee, 0);
    EXPECT_TRUE(change->isClosing()) << "choosing a weapon closes the list";
    shot("weapon-changed");
}

TEST(FollowerPainters, NumbersAndBackdrops) {
    const std::pair<int, std::string> two[] = {{0, "00"}, {7, "07"}, {9, "09"}, {12, "12"}, {100, "100"}};
    for (const auto& [n, text] : two) EXPECT_EQ(ui::FollowerInfo::padZero(n), text);
    const std::pair<int, std::string> three[] = {{0, "000"}, {7, "007"}, {42, "042"}, {123, "123"}};
    for (const auto& [n, text] : three) EXPECT_EQ(ui::FollowerTypeInfo::padZero(n), text);
    // Types 7 and 8 share offset 0 with type 0, and the later ones shown move down by two: 9 gives
    // 7 and 16 gives 14. The type -1 has an offset of its own, 15.
    const std::pair<int, int> backdrops[] = {{-1, 15}, {0, 0}, {7, 0}, {8, 0}, {3, 3}, {9, 7}, {16, 14}};
    for (const auto& [type, offset] : backdrops) EXPECT_EQ(ui::FollowerInfo::backdropOffset(type), offset) << type;
}

// The white experience figure reads over a nearly full bar, whose yellow is as pale as the
// letters: it stands on a dark band (with its letters hidden, its row is dark), and the
// rest of the bar shows its yellow as before.
TEST_F(FollowerInfoTest, TheExperienceFigureReadsOverANearlyFullBar) {
    auto f = mine("Ana");
    const int next = f->type->experienceToNextLevel(f->level, f->owner.get());
    // Level 0 has no level below it to ask about, so its span starts at zero.
    const int previous = f->level > 0 ? f->type->experienceToNextLevel(f->level - 1, f->owner.get()) : 0;
    // Leaves a sixth of the level's span to go: from 100 to 160 the experience is 150. The minimum
    // of one keeps it below the next level when the span is under six and the division gives zero.
    f->exp = next - std::max(1, (next - previous) / 6);
    const std::string figure = Main::addCommas(f->exp) + "/" + Main::addCommas(next);
    auto info = openWindow(std::make_shared<ui::FollowerInfo>(f, true));
    ui::Text* shown = nullptr;
    kit::Rectangle row;
    // Searches the window's tree for the text that reads exactly as the figure. It is a
    // std::function because a lambda held in auto could not call itself by name here.
    std::function<void(kit::DisplayObjectContainer&)> find = [&](kit::DisplayObjectContainer& c) {
        for (int i = 0; i < c.numChildren(); ++i) {
            auto* child = c.getChildAt(i);
            std::string said;
            if (auto* t = dynamic_cast<ui::Text*>(child); t && layout_check::detail::glyphRow(*t, row, said) && said == figure)
                shown = t;
            else if (auto* inner = dynamic_cast<kit::DisplayObjectContainer*>(child); inner && !shown)
                find(*inner);
            // Stops at the first match. Further calls to glyphRow would write over row, which must
            // stay the box of the text that was found.
            if (shown) return;
        }
    };
    find(*info);
    ASSERT_NE(shown, nullptr) << figure;
    shot("follower-info-experience");
    const kit::Point from = shown->localToGlobal({row.x, row.y}), to = shown->localToGlobal({row.right(), row.bottom()});
    // The letters are white themselves and would count as pale, so they are hidden before the
    // picture is rendered.
    shown->visible = false;
    const auto& fb = ui->headless->render();
    auto brightest = [&](int x, int y) {
        const uint32_t p = fb.getPixel32(x, y);
        return std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
    };
    int pale = 0;
    // Rounding the start up and the end down leaves out pixels the row covers only in part: from
    // 10.4 to 20.6 it reads 11 to 19.
    for (int y = int(std::ceil(from.y)); y < int(to.y); ++y)
        for (int x = int(std::ceil(from.x)); x < int(to.x); ++x) pale += brightest(x, y) > 80;
    EXPECT_EQ(pale, 0) << "the bar's yellow showing behind " << figure;
    // Guards the check above, which a bar that was never drawn would also pass.
    EXPECT_GT(brightest(int(from.x) - 4, int((from.y + to.y) / 2)), 150u) << "the bar's own yellow beside the figure";
}

TEST(FollowerPainters, BarsAtTheirEnds) {
    EXPECT_EQ(ui::FollowerInfo::hpColours(1).top, 0x60E000u);
    EXPECT_EQ(ui::FollowerInfo::hpColours(0).top, 0xFF0000u);
    EXPECT_EQ(ui::FollowerInfo::mpColours(0).top, 0x00004Du);
    // Blue 0x5F is 95, a quarter of a level of about 380. Red and green take that level too but
    // stop at 255.
    EXPECT_EQ(ui::FollowerInfo::expColours(1).top, 0xFFFF5Fu) << "the blue is a quarter of the unclamped level";
}

}  // namespace
