// The bestiary and the pages of follower kinds through real clicks, keys and drags:
// paging with none, some and all kinds seen, the slide and its drag threshold, the new
// kinds window and its continuation, the numbered list and the revealed skills.
#include <gtest/gtest.h>

#include <functional>

#include "MenuFixture.h"
#include "fixtures/LayoutCheck.h"
#include "kit/BitmapData.h"
#include "kit/Keyboard.h"
#include "model/Follower.h"
#include "model/StatChart.h"
#include "shell/Main.h"
#include "ui/SlideList.h"
#include "ui/Text.h"
#include "ui/TextLines.h"
#include "ui/followers/ConvertedInfo.h"
#include "ui/followers/FollowerTypeInfo.h"
#include "ui/followers/FollowerTypeList.h"
#include "ui/followers/ShowTypeSkills.h"
#include "ui/followers/TypeTable.h"
#include "ui/newgame/SelectAlignment.h"

namespace {

using ui::FollowerTypeInfo;

// Checks the sliding windows that page through follower kinds, and the numbered list, with input
// sent to a headless screen. SetUp empties the records of seen and owned kinds, so a test first
// calls see for the kinds that paging may reach. Paging changes cur at once, while the slide runs
// on for some frames and ignores further clicks; settle must run before the slider's resting state
// is checked or the next page is asked for. The KindPainters tests cover the text rules alone,
// without a window.
class KindPagesTest : public menus_test::MenuTest {
protected:
    void SetUp() override {
        // The base goes first, and the records are emptied after it, so that nothing it sets up
        // can count as a seen or owned kind.
        MenuTest::SetUp();
        Main::known_follower.clear();
        Main::own_follower.clear();
    }
    void see(std::initializer_list<int> kinds) {
        for (int k : kinds) Main::_viewFollower(k, 1);
    }
    // Lets a slide finish.
    void settle() { ui->step(menus_test::SETTLE + 2); }
    // Drags the page sideways by dx logical pixels, in small moves.
    void dragPage(ui::SlideList& w, double dx) {
        // Global coordinates are in screen pixels, two to a logical pixel, while press and move
        // take logical ones; hence the halves below.
        auto p = w.localToGlobal({140, 100});
        double x = p.x / 2, y = p.y / 2;
        ui->press(x, y);
        ui->step();
        // Leaves the button down at the end, so a caller can look at the page in mid-drag and must
        // send the release itself if it wants one. A dx of -16 moves through -4, -8, -12 and -16.
        for (int k = 1; k <= 4; ++k) {
            ui->move(x + dx * k / 4, y);
            ui->step();
        }
    }
};

// The page arrows beside a sliding window are white: each stands on a dark plate, so that
// it reads over the white clouds of the new game's screens, where it was lost.
TEST_F(KindPagesTest, ThePageArrowsStandOnDarkPlatesOverAWhiteScreen) {
    auto white = std::make_shared<kit::Sprite>();
    white->graphics().beginFill(0xFFFFFF);
    // Twice the logical size, since the rendered picture has two pixels to each logical one.
    white->graphics().drawRect(0, 0, 2 * Main::WIDTH, 2 * Main::HEIGHT);
    white->graphics().endFill();
    ui->show(white);
    auto w = openWindow(std::make_shared<ui::SelectAlignment>([](int) {}));
    ASSERT_NE(w, nullptr);
    const kit::BitmapData& screen = ui->headless->render();
    for (auto* arrow : {&w->leftArrow(), &w->rightArrow()}) {
        // A corner of the arrow's cell, where the glyph leaves the plate bare.
        auto p = arrow->localToGlobal({3, 1});
        const uint32_t pixel = screen.getPixel32(int(p.x), int(p.y));
        // Green alone is enough to tell: the bare white behind would read 0xFF.
        EXPECT_LT((pixel >> 8) & 0xFF, 0xC0u) << "the white screen shows bare beside the arrow";
    }
}

TEST_F(KindPagesTest, WithNoKindSeenPagingEndsAndStaysOnTheFirstPage) {
    auto w = openWindow(std::make_shared<FollowerTypeInfo>(5));
    EXPECT_FALSE(w->next());
    EXPECT_FALSE(w->prev());
    EXPECT_EQ(w->cur, 5) << "the page opened first is shown even unseen";
    ui->keyDown(kit::Keyboard::RIGHT);
    // Three frames with the key held are enough for a slide to begin if one were going to. A
    // second page in the slider would show it.
    ui->step(3);
    ui->keyUp(kit::Keyboard::RIGHT);
    EXPECT_EQ(w->slider().numChildren(), 1);
    EXPECT_EQ(w->cur, 5);
}

TEST_F(KindPagesTest, PagingSkipsUnseenKindsAndWrapsBothWays) {
    see({2, 40, 130});
    auto w = openWindow(std::make_shared<FollowerTypeInfo>(2));
    struct Step {
        bool forward;
        int expected;
    };
    // The steps follow on from each other in the same window: 2, 40, 130, round to 2, then back
    // round to 130.
    for (auto s : {Step{true, 40}, Step{true, 130}, Step{true, 2}, Step{false, 130}}) {
        tapText(s.forward ? w->rightArrow() : w->leftArrow());
        EXPECT_EQ(w->cur, s.expected);
        EXPECT_TRUE(w->isMoving());
        // Sent in the middle of the slide. A click kept for later would also carry the next round
        // of the loop to the wrong kind.
        tapText(w->rightArrow());
        EXPECT_EQ(w->cur, s.expected) << "a click during a slide is not queued";
        settle();
        // Once at rest, the page that slid out has been removed and the slider is back at zero,
        // ready for the next slide.
        EXPECT_EQ(w->slider().numChildren(), 1);
        EXPECT_EQ(w->slider().x, 0);
    }
}

TEST_F(KindPagesTest, WithEveryKindSeenAHeldKeyPagesOnceEveryNineFrames) {
    // With no gaps between seen kinds, cur rises by one for each page and so counts the pages
    // turned.
    for (int k = 0; k < static_cast<int>(FollowerType::list.size()); ++k) see({k});
    auto w = openWindow(std::make_shared<FollowerTypeInfo>(0));
    ui->keyDown(kit::Keyboard::RIGHT);
    // Two rounds of nine frames take the page from 0 to 1 and then to 2.
    ui->step(18);
    EXPECT_EQ(w->cur, 2) << "a slide of eight frames, then a frame at rest";
    // The key must be up before settling, or the held key would go on paging.
    ui->keyUp(kit::Keyboard::RIGHT);
    settle();
    shot("kind-page");
}

TEST_F(KindPagesTest, ADragPagesOnlyPastSixteenPixels) {
    see({1, 2, 3});
    auto w = openWindow(std::make_shared<FollowerTypeInfo>(2));
    // Exactly sixteen pixels is still a short drag: the page follows the pointer but does not turn
    // on release.
    dragPage(*w, -16);
    EXPECT_EQ(w->slider().x, -16);
    // The release comes where the drag ended, sixteen pixels left of where it began, so it adds no
    // travel of its own.
    auto p = w->localToGlobal({140 - 16, 100});
    ui->release(p.x / 2, p.y / 2);
    ui->step();
    EXPECT_EQ(w->slider().x, 0) << "a short drag springs back";
    EXPECT_EQ(w->cur, 2);

    // The moves reach 5, 10, 15 and 20, so only the last one passes sixteen. The page turns on
    // that move, with the button still down and no release sent.
    dragPage(*w, 20);
    EXPECT_EQ(w->cur, 1) << "dragging right brings the previous page";
    EXPECT_TRUE(w->isMoving());
    settle();
    EXPECT_EQ(w->slider().x, 0);
}

TEST_F(KindPagesTest, TheLinksOpenTheKindsSkillsAndTheTypeTable) {
    see({3});
    auto w = openWindow(std::make_shared<FollowerTypeInfo>(3));
    tapText(*w->skills);
    auto skills = showNext<ui::ShowTypeSkills>();
    ASSERT_NE(skills, nullptr);
    shot("kind-skills");
    // The skills window lies over the page and has to go before the page's other link can be
    // tapped.
    closeByButton(*skills);
    tapText(*w->types, 0);
    EXPECT_NE(showNext<ui::TypeTable>(), nullptr);
}

TEST_F(KindPagesTest, TheNewKindsWindowRunsItsContinuationOnceAfterItHasGone) {
    int ran = 0;
    auto a = mine("A"), b = std::make_shared<Follower>(Main::player, FollowerType::list.at(7), 1);
    auto w = openWindow(std::make_shared<ui::ConvertedInfo>(menus_test::Followers{a, b}, [&] { ++ran; }));
    shot("new-kinds");
    tapText(w->rightArrow());
    settle();
    // Here cur is the position in the list of followers handed in, not a kind: the second page
    // shows kind 7 and has cur 1.
    EXPECT_EQ(w->cur, 1);
    tapText(w->rightArrow());
    settle();
    EXPECT_EQ(w->cur, 0) << "paging wraps";
    tapText(*w->skills);
    auto skills = showNext<ui::ShowTypeSkills>();
    ASSERT_NE(skills, nullptr);
    closeByButton(*skills);
    EXPECT_EQ(ran, 0) << "closing a window opened from a link is not closing this one";
    closeByButton(*w);
    EXPECT_EQ(ran, 1);
    // More frames pass after the window has gone, to show that the continuation does not run a
    // second time.
    ui->step(menus_test::SETTLE);
    EXPECT_EQ(ran, 1);
}

TEST_F(KindPagesTest, TheFirstPageHasTheFrameOfEveryLaterPage) {
    // Both windows frame their pages taller than the base does.
    std::vector<std::pair<const char*, std::shared_ptr<ui::SlideList>>> windows{
        {"new kinds", std::make_shared<ui::ConvertedInfo>(menus_test::Followers{mine("A"), mine("B")})},
        {"alignment", std::make_shared<ui::SelectAlignment>([](int) {})},
    };
    for (auto& [name, made] : windows) {
        auto w = openWindow(made);
        auto first = w->page()->graphics().bounds();
        // Shows that the first page has the taller frame from the start. Comparing it with a later
        // page alone would also pass if both had the base's frame.
        EXPECT_GT(first.bottom(), w->winHeight() + ui::Window::PAD) << name;
        w->next();
        settle();
        // After the slide, page() gives the new page, so these bounds belong to a different sprite
        // from the first ones.
        auto later = w->page()->graphics().bounds();
        EXPECT_EQ(first.y, later.y) << name;
        EXPECT_EQ(first.bottom(), later.bottom()) << name;
        closeByButton(*w);
    }
}

// A description's longest lines (sixteen letters) end five pixels short of the stat
// chart's frame beside them.
TEST_F(KindPagesTest, TheDescriptionKeepsClearOfTheStatChart) {
    constexpr double CLEAR = 5;
    // Each word is sixteen letters, a full line, so the three words must come out as three lines
    // of the greatest length.
    FollowerType::list.at(5)->desc = "Abcdefghijklmnop Abcdefghijklmnop Abcdefghijklmnop";
    auto w = openWindow(std::make_shared<FollowerTypeInfo>(5));
    const kit::Sprite* chart = nullptr;
    std::function<void(const kit::DisplayObject&)> find = [&](const kit::DisplayObject& o) {
        if (auto* s = dynamic_cast<const kit::Sprite*>(&o)) {
            const auto b = s->graphics().bounds();
            // The chart's frame has no name to look it up by, so it is known by its size: larger
            // than the chart by less than twenty pixels each way.
            if (b.width > StatChart::WIDTH && b.width < StatChart::WIDTH + 20 && b.height > StatChart::HEIGHT &&
                b.height < StatChart::HEIGHT + 20)
                chart = s;
        }
        if (auto* c = dynamic_cast<const kit::DisplayObjectContainer*>(&o))
            for (const auto& child : c->children()) find(*child);
    };
    find(*w->page());
    ASSERT_NE(chart, nullptr);
    // Measured against the screen, so that the frame and the text boxes below share the same
    // coordinates.
    const auto frame = chart->getBounds(ui->screen.get());
    int lines = 0;
    for (const auto& t : layout_check::texts(*ui->screen))
        if (t.text == "Abcdefghijklmnop") {
            ++lines;
            EXPECT_LE(t.box.right(), frame.x - CLEAR) << layout_check::detail::describe(t.box) << " beside "
                                                      << layout_check::detail::describe(frame);
        }
    // Without this count the test would pass if the lines were never found.
    EXPECT_EQ(lines, 3);
}

TEST_F(KindPagesTest, TheListNumbersTheKindsHidesUnseenOnesAndCountsThoseOwned) {
    see({0, 127});
    Main::own_follower.assign(128, 0);
    Main::own_follower[127] = 7;
    auto w = openWindow(std::make_shared<ui::FollowerTypeList>());
    EXPECT_EQ(ui::FollowerTypeList::rowCount(), 128);
    EXPECT_EQ(ui::FollowerTypeList::kindOfRow(127), 127);
    // Rows count from zero, so row 128 is the 129th number. It belongs to kind 131, because kinds
    // 128 to 130 are left out of the numbering.
    EXPECT_EQ(ui::FollowerTypeList::kindOfRow(128), 131);
    // Sixteen pixels for each of the 128 rows and two more: 2050.
    EXPECT_EQ(w->winHeight(), 16 * 128 + 2);
    shot("bestiary");
    // Row 2 is unseen: a click there opens nothing.
    tapAt(w->content(), 200, 4 + 16 + 5);
    EXPECT_EQ(Main::open_menu, nullptr);
    // The rows start at 4 and are 16 high, so y = 9 falls in the first row, and the earlier tap at
    // 25 in the second.
    tapAt(w->content(), 200, 4 + 5);
    auto page = showNext<FollowerTypeInfo>();
    ASSERT_NE(page, nullptr) << "the whole band of a seen row is a link";
    EXPECT_EQ(page->cur, 0);
}

TEST_F(KindPagesTest, AKindRevealsOneSkillMoreThanItsRecord) {
    // The count is the record plus one, up to four: a record of 3 already shows four skills, and 9
    // shows no more.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {3, 4}, {9, 4}};
    for (auto [record, shown] : cases) {
        Main::known_follower.assign(10, 0);
        Main::known_follower[4] = record;
        EXPECT_EQ(ui::ShowTypeSkills::revealed(*FollowerType::list.at(4)), shown) << record;
    }
}

TEST(KindPainters, TitlesAndDescriptions) {
    auto kind = core_test::makeKind(0, "Imp", {});
    // The number is the id plus one up to 127. Kind 131 follows straight after as #129, the same
    // numbering as the list's rows.
    const std::pair<int, std::string> titles[] = {{0, "#001 Imp"}, {127, "#128 Imp"}, {131, "#129 Imp"}};
    for (const auto& [id, title] : titles) {
        kind->id = id;
        EXPECT_EQ(FollowerTypeInfo::getTypeName(*kind), title);
    }
    kind->desc = "Swarmsofunstoppablemidges bite hard";
    // Lines hold sixteen letters. The first word is cut there, its rest joins "bite" for fourteen,
    // and "hard" would make nineteen, so it starts a new line.
    auto lines = FollowerTypeInfo::descriptionLines(*kind);
    EXPECT_EQ(lines, (std::vector<std::string>{"Swarmsofunstoppa", "blemidges bite", "hard"}))
        << "a word longer than the line is cut, and the wrap ends";
    kind->image = CustomFollower();
    // Twenty letters would fill only two lines of sixteen, so the seven rows do not come from
    // wrapping the text at that width.
    kind->desc = std::string(20, 'x');
    EXPECT_EQ(FollowerTypeInfo::descriptionLines(*kind).size(), 7u) << "a designed kind's text is seven rows";
}

TEST(KindPainters, TwoLineRule) {
    using ui::TextLines;
    const std::string exact(24, 'a');
    EXPECT_EQ(TextLines::twoLines(exact, 24), (std::pair<std::string, std::string>{exact, ""}));
    EXPECT_EQ(TextLines::twoLines(exact + " b", 24), (std::pair<std::string, std::string>{exact, "b"}));
    // With no blank to break at, the first line stays empty and the second takes the first 24
    // letters; the last six are dropped.
    EXPECT_EQ(TextLines::twoLines(std::string(30, 'c'), 24),
              (std::pair<std::string, std::string>{"", std::string(24, 'c')}));
    // "This skill is unknown" has 21 letters, and " until" would make 27, past the limit of 24, so
    // the break comes before it.
    EXPECT_EQ(TextLines::twoLines("This skill is unknown until you unlock it.", 24),
              (std::pair<std::string, std::string>{"This skill is unknown", "until you unlock it."}));
}

}  // namespace
