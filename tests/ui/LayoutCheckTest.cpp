// The layout check itself, on small screens built to show each rule: a text outside its
// frame, past the screen, over another text (of its window or of a layer beneath) or under
// a close button is reported by what it says, and so are a list's rows showing outside its
// band or cut by it at the frame's border, a frame that scrolls with them, a hint over the
// frame and a window or close button past the screen; what a mask, a list, an opaque bar
// or a named scrolling layer hides is not.
#include <gtest/gtest.h>

#include "UiStage.h"
#include "fixtures/LayoutCheck.h"
#include "kit/Shape.h"
#include "ui/Button.h"
#include "ui/Frame.h"
#include "ui/ScrollList.h"
#include "ui/Text.h"
#include "ui/Window.h"

using ui_test::UiStage;

namespace {

class LayoutCheck : public ::testing::Test {
protected:
    UiStage ui;

    // A centred 200 x 100 window standing still, at (60, 62) on the screen.
    std::shared_ptr<ui::Window> window(bool closeButton = false) {
        auto w = ui.show(std::make_shared<ui::Window>(
            200, 100, ui::WindowOptions{.align = ui::WindowAlign::Centre, .closeButton = closeButton}));
        ui.step(6);
        return w;
    }
    static std::shared_ptr<ui::Text> text(kit::DisplayObjectContainer& in, const std::string& s, double x, double y) {
        auto t = std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0, s);
        t->x = x;
        t->y = y;
        in.addChild(t);
        return t;
    }
    std::vector<std::string> faults(const layout_check::Options& o = {}) { return layout_check::faults(*ui.screen, o); }
    static std::string joined(const std::vector<std::string>& v) {
        std::string s;
        for (const auto& f : v) s += f + "\n";
        return s;
    }
};

} // namespace

TEST_F(LayoutCheck, ReportsATextOutsideItsWindowOrTheScreenByWhatItSays) {
    auto w = window();
    text(*w, "Fits", 10, 10);
    EXPECT_TRUE(layout_check::clean(*ui.screen));

    text(*w, "Hangs below", 10, 95);  // the window's frame ends 1 pixel below its content
    auto found = faults();
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_NE(found[0].find("\"Hangs below\" [70,157 .. 180,167]"), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("ui::Window lies outside its frame [59,61 .. 261,163]"), std::string::npos) << found[0];

    auto view = ui.show(std::make_shared<kit::Sprite>());
    text(*view, "Far too wide for the screen, cut at its edge", 0, 200);
    found = faults();
    ASSERT_EQ(found.size(), 2u) << joined(found);
    EXPECT_NE(found[1].find("\"Far too wide for the screen, cut at its edge\""), std::string::npos) << found[1];
    EXPECT_NE(found[1].find("the view (kit::Sprite) reaches past the screen"), std::string::npos) << found[1];
}

TEST_F(LayoutCheck, ReportsOverlapsWithinOneWindowAndTextsUnderItsCloseButton) {
    auto w = window(true);
    text(*w, "First", 10, 40);
    text(*w, "Second", 30, 35);  // over "First"
    text(*w, "Third", 10, 50);   // touches "First" from below: no overlap
    text(*w, "Under the X", 80, 2);  // the close button covers x 184..216 of the window
    // Outside windows, the view and an overlay above it (a map's objective line) are held apart.
    auto view = ui.show(std::make_shared<kit::Sprite>());
    text(*view, "A place", 10, 210);
    auto overlay = ui.show(std::make_shared<kit::Sprite>());
    text(*overlay, "The objective", 0, 210);
    auto found = faults();
    ASSERT_EQ(found.size(), 2u) << joined(found);
    EXPECT_NE(found[0].find("\"First\" [70,102 .. 120,112] and \"Second\" [90,97 .. 150,107] overlap in ui::Window"),
              std::string::npos) << found[0];
    EXPECT_NE(found[1].find("\"Under the X\" [140,64 .. 250,74] in ui::Window lies under the close button"),
              std::string::npos) << found[1];
}

// Beside a close button a text keeps a pixel clear of its square: one that touches its side
// reads as running under it.
TEST_F(LayoutCheck, ATextKeepsAPixelClearOfACloseButtonsSide) {
    auto w = window(true);
    struct Case {
        const char* what;
        double x;  // the close button's square starts at 184 in the window
        bool reported;
    } cases[] = {{"touching its left side", 134, true}, {"a pixel clear of it", 133, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = text(*w, "Touch", c.x, 2);
        auto found = faults();
        ASSERT_EQ(found.size(), c.reported ? 1u : 0u) << joined(found);
        if (c.reported)
            EXPECT_NE(found[0].find("\"Touch\" [194,64 .. 244,74] in ui::Window lies under the close button"),
                      std::string::npos) << found[0];
        w->removeChild(t.get());
    }
}

TEST_F(LayoutCheck, ATextIsJudgedByWhatShows) {
    auto w = window();
    auto hidden = text(*w, "Hidden far below", 0, 300);
    hidden->visible = false;
    auto faded = text(*w, "Faded far below", 0, 300);
    faded->alpha = 0;
    // A strip of the window that shows only its own inside: the long line is cut by its mask.
    auto strip = std::make_shared<kit::Sprite>();
    auto mask = std::make_shared<kit::Sprite>();
    mask->graphics().beginFill(0);
    mask->graphics().drawRect(0, 0, 100, 40);
    mask->graphics().endFill();
    strip->addChild(mask);
    strip->setMask(mask);
    w->addChild(strip);
    text(*strip, "A line much longer than its strip", 0, 10);
    text(*strip, "Wholly masked", 0, 60);
    EXPECT_TRUE(layout_check::clean(*ui.screen));
}

TEST_F(LayoutCheck, ListsClipTheirRowsAndNamedLayersScrollPastTheScreenEdgeButStayInsideAcross) {
    auto list = ui.show(std::make_shared<ui::ScrollList>(200, 400));
    ui.step(6);
    for (int row = 0; row < 12; ++row) text(list->content(), "Row " + std::to_string(row), 10, 4 + 32 * row);
    EXPECT_TRUE(layout_check::clean(*ui.screen)) << "rows below the list's band are clipped out of sight";
    text(list->content(), "A row wider than its list", 0, 116);
    auto found = faults();
    ASSERT_EQ(found.size(), 2u) << joined(found);
    EXPECT_NE(joined(found).find("\"A row wider than its list\" [60,136 .. 310,146] in ui::ScrollList lies outside "
                                 "its list's band [59,"),
              std::string::npos)
        << "cut by the list's side, not scrolled: " << joined(found);
    EXPECT_NE(joined(found).find("Drag To Scroll"), std::string::npos) << "the hint beside the list covers it";
    list->content().removeChildAt(list->content().numChildren() - 1);

    auto layer = ui.show(std::make_shared<kit::Sprite>());
    layer->y = -5;
    text(*layer, "Rising past the top", 0, 0);
    text(*layer, "Waiting below", 0, 300);
    EXPECT_EQ(faults().size(), 1u) << "cut by the screen's edge where the view does not expect it (the text wholly "
                                      "below the screen is not seen)";
    EXPECT_TRUE(layout_check::clean(*ui.screen, {.scrolling = {{layer.get()}}}));
    text(*layer, "Far too wide for the screen, cut at both of its edges", -100, 100);
    EXPECT_EQ(faults({.scrolling = {{layer.get()}}}).size(), 1u) << "a scrolling layer is not clipped across";
    EXPECT_TRUE(layout_check::clean(*ui.screen, {.scrolling = {{layer.get(), true, true}}})) << "a map scrolls both ways";
}

TEST_F(LayoutCheck, AButtonsLabelStaysInsideTheButtonAndTheButtonInsideItsWindow) {
    auto w = window();
    auto ok = std::make_shared<ui::Button>("Fine", [] {});
    ok->x = ok->y = 10;
    w->addChild(ok);
    EXPECT_TRUE(layout_check::clean(*ui.screen));
    ok->setText("Far longer");  // the frame keeps the width of the first label
    auto low = std::make_shared<ui::Button>("Low", [] {});
    low->x = 10;
    low->y = 90;
    w->addChild(low);
    auto found = faults();
    ASSERT_EQ(found.size(), 2u) << joined(found);
    EXPECT_NE(found[0].find("\"Far longer\""), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("lies outside its button"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("\"Low\""), std::string::npos) << found[1];
    EXPECT_NE(found[1].find("lies outside its frame"), std::string::npos) << found[1];
}

TEST_F(LayoutCheck, ACaptionOverACaptionOfAWindowBeneathIsAFaultUnlessSomethingOpaqueHidesIt) {
    auto beneath = window();
    text(*beneath, "Title beneath", 10, 10);
    auto above = window();
    auto caption = text(*above, "Caption", 30, 12);  // over "Title beneath", through a see-through backdrop
    auto found = faults();
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_NE(found[0].find("\"Caption\" [90,74 .. 160,84] in ui::Window stands over \"Title beneath\""),
              std::string::npos)
        << found[0];
    // The caption on a bar of its own: the bar's opaque fill hides the title beneath.
    auto bar = std::make_shared<kit::Sprite>();
    bar->graphics().beginFill(0x203040);
    bar->graphics().drawRect(0, 0, 200, 30);
    bar->graphics().endFill();
    above->addChildAt(bar, 0);
    EXPECT_TRUE(layout_check::clean(*ui.screen));
    bar->alpha = 0.5;
    EXPECT_EQ(faults().size(), 1u) << "a see-through bar hides nothing";
    // The view shows through every window's backdrop: its texts are not judged.
    bar->alpha = 1;
    text(*beneath, "Lower line", 10, 60);
    auto view = std::make_shared<kit::Sprite>();
    ui.screen->addChildAt(view, 0);
    text(*view, "A place", 100, 124);  // under "Lower line"
    EXPECT_TRUE(layout_check::clean(*ui.screen));
}

TEST_F(LayoutCheck, AListsRowsShowInItsBandAloneUnderAFrameThatStandsStillBesideItsHint) {
    auto list = ui.show(std::make_shared<ui::ScrollList>(200, 400));  // rests at (60, 20), shows 184
    ui.step(6);
    for (int row = 0; row < 12; ++row) text(list->content(), "Row " + std::to_string(row), 10, 4 + 32 * row);
    ASSERT_TRUE(layout_check::clean(*ui.screen));

    // A header the window keeps over the top of the band: the rows show under it.
    auto header = std::make_shared<kit::Sprite>();
    header->graphics().beginFill(0x203040);
    header->graphics().drawRect(0, 0, 200, 16);
    header->graphics().endFill();
    list->addChildAt(header, 1);
    auto found = faults();
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_NE(found[0].find("the rows of ui::ScrollList show in [59,20 .. 261,204], under its panel"), std::string::npos)
        << found[0];
    list->removeChild(header.get());

    // A band that reaches the frame's border: the row it cuts there seems to lie on the border.
    auto& clip = static_cast<kit::Sprite&>(*list->content().mask());
    clip.graphics().clear();
    clip.graphics().beginFill(0x000000);
    clip.graphics().drawRect(-1, -1, 202, 186);
    clip.graphics().endFill();
    list->content().y = -10;  // scrolled: the first row passes the top of the band
    found = faults();
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_NE(found[0].find("\"Row 0\""), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("is cut by its list's band right at the frame's border"), std::string::npos) << found[0];
    list->resize(400);  // fits the clip again
    EXPECT_TRUE(layout_check::clean(*ui.screen)) << "a pixel clear of the border, the row passes under the frame";
    list->content().y = 0;

    // A frame painted into the content scrolls with the rows: the band cuts its edges.
    ui::Frame::drawFrame(list->content().graphics(), -4, -4, 208, 408);
    found = faults();
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_NE(found[0].find("scrolls with its rows"), std::string::npos) << found[0];
    list->content().graphics().clear();

    // The hint over the frame's right edge.
    list->hint().x -= 4;
    found = faults();
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_NE(found[0].find("the hint of ui::ScrollList"), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("covers its frame"), std::string::npos) << found[0];
}

TEST_F(LayoutCheck, AWindowThatRunsPastTheScreenIsAFault) {
    auto w = window(true);
    w->getCloseButton()->x += 50;  // the window keeps it inside the screen: moved past it afterwards
    auto found = faults();
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_NE(found[0].find("the close button of ui::Window [294,46 .. 326,78] runs past the screen"), std::string::npos)
        << found[0];
    w->getCloseButton()->visible = false;
    auto panel = std::make_shared<kit::Sprite>();  // a title bar raised too high
    ui::Frame::drawFrame(panel->graphics(), 0, 0, 200, 22);
    panel->y = -70;
    w->addChild(panel);
    found = faults();
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_NE(found[0].find("a panel of ui::Window [60.5,-7.5 .. 260.5,14.5]"), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("runs past the screen"), std::string::npos) << found[0];
    w->removeChild(panel.get());
    // A textured window too high for the screen, centred: its frame's edges lie off it.
    auto tall = ui.show(std::make_shared<ui::Window>(
        200, 230, ui::WindowOptions{.align = ui::WindowAlign::Centre, .frame = ui::FrameStyle::Textured}));
    ui.step(6);
    found = faults();
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_NE(found[0].find("the frame of ui::Window"), std::string::npos) << found[0];
}
