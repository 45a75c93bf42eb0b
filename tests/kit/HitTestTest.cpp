// Which object a press lands on: the topmost visible, mouse-enabled drawing
// under the point, through mirrors, rotations, masks and the mouse flags.
#include <gtest/gtest.h>

#include <functional>

#include "DisplayTestNode.h"
#include "kit/Bitmap.h"
#include "kit/HeadlessStage.h"
#include "kit/Shape.h"

namespace {

// The rectangle is drawn in the sprite's own coordinates, while the sprite itself stays at (0, 0).
// A case that later mirrors or turns it therefore pivots about that origin, not about the
// rectangle's corner. The name is what targetName() reports.
std::shared_ptr<kit::Sprite> filled(const char* name, double x, double y, double w, double h, double alpha = 1) {
    auto s = std::make_shared<kit::Sprite>();
    s->name = name;
    s->graphics().beginFill(0xFF0000, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// The name is kept in a static string so that the returned pointer outlives the call; the next
// call overwrites it, so compare one answer before asking for another. The stage is told apart by
// address, and a target of any other kind is read for its name, so mouseTarget() has to answer an
// object here.
const char* targetName(kit::HeadlessStage& hs, double x, double y) {
    static std::string name;
    auto* t = hs.stage().mouseTarget(x, y);
    name = t == &hs.stage() ? "stage" : t->name;
    return name.c_str();
}

// A container with both mouse flags off holding one piece of content over (0, 0)-(10, 10).
std::shared_ptr<kit::Sprite> sealed(std::shared_ptr<kit::DisplayObject> content) {
    auto box = std::make_shared<kit::Sprite>();
    // Only the case that switches mouseEnabled back on expects this name. In the other cases,
    // seeing it would mean the box itself took the press.
    box->name = "sealed";
    box->mouseEnabled = false;
    box->mouseChildren = false;
    box->addChild(std::move(content));
    return box;
}

// Every kind covers the same square, so the sealed cases differ only in the class of the content.
// A word other than "shape" or "bitmap" gives the sprite, whose own mouse flags are left alone:
// only the container's flags can keep it from being the target.
std::shared_ptr<kit::DisplayObject> squareOf(const char* kind) {
    std::string k = kind;
    if (k == "shape") {
        auto shape = std::make_shared<kit::Shape>();
        shape->graphics().beginFill(0);
        shape->graphics().drawRect(0, 0, 10, 10);
        return shape;
    }
    if (k == "bitmap") return std::make_shared<kit::Bitmap>(kit::BitmapData::create(10, 10));
    return filled("inner", 0, 0, 10, 10);
}

struct HitCase {
    const char* name;
    std::function<void(kit::Stage&)> build;
    // The pressed point, in stage coordinates.
    double x, y;
    const char* expected;
    // Lets gtest print a failing case as its sentence instead of as the raw bytes of the struct.
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

const HitCase hitCases[] = {
    {"a nearly transparent fill still catches the press",
     [](kit::Stage& s) { s.addChild(filled("veil", 0, 0, 100, 100, 0.01)); }, 50, 50, "veil"},
    {"the later sibling is on top",
     [](kit::Stage& s) {
         s.addChild(filled("under", 0, 0, 100, 100));
         // Covers 50 to 150 both ways, so (60, 60) lies in both squares and only the order of
         // adding decides.
         s.addChild(filled("over", 50, 50, 100, 100));
     },
     60, 60, "over"},
    {"an invisible object is not hit: the press reaches beneath",
     [](kit::Stage& s) {
         s.addChild(filled("under", 0, 0, 100, 100));
         // addChild() hands back the child it was given, so the flag is set on the sprite just
         // added and not on the stage.
         s.addChild(filled("over", 0, 0, 100, 100))->visible = false;
     },
     10, 10, "under"},
    {"a child of an invisible container is not hit",
     [](kit::Stage& s) {
         auto box = s.addChild(std::make_shared<kit::Sprite>());
         box->addChild(filled("inside", 0, 0, 10, 10));
         box->visible = false;
     },
     5, 5, "stage"},
    {"a mouse-disabled drawing lets the press through",
     [](kit::Stage& s) {
         s.addChild(filled("under", 0, 0, 100, 100));
         s.addChild(filled("label", 0, 0, 100, 100))->mouseEnabled = false;
     },
     10, 10, "under"},
    {"the children of a mouse-disabled container stay targets",
     [](kit::Stage& s) {
         auto box = s.addChild(filled("box", 0, 0, 100, 100));
         box->mouseEnabled = false;
         box->addChild(filled("button", 10, 10, 10, 10));
     },
     15, 15, "button"},
    {"a container hiding its children takes their presses",
     [](kit::Stage& s) {
         auto row = s.addChild(std::make_shared<kit::Sprite>());
         row->name = "row";
         row->mouseChildren = false;
         // The row draws nothing itself: the text's fill catches the press, and the row is
         // reported in its place.
         row->addChild(filled("text", 0, 0, 10, 10));
     },
     5, 5, "row"},
    {"a sealed container of a shape lets the press through to what lies beneath",
     [](kit::Stage& s) {
         s.addChild(filled("under", 0, 0, 100, 100));
         s.addChild(sealed(squareOf("shape")));
     },
     5, 5, "under"},
    {"a sealed container of a bitmap lets the press through to what lies beneath",
     [](kit::Stage& s) {
         s.addChild(filled("under", 0, 0, 100, 100));
         s.addChild(sealed(squareOf("bitmap")));
     },
     5, 5, "under"},
    {"a sealed container of a sprite lets the press through to what lies beneath",
     [](kit::Stage& s) {
         s.addChild(filled("under", 0, 0, 100, 100));
         s.addChild(sealed(squareOf("sprite")));
     },
     5, 5, "under"},
    {"a sealed container does not hand the press to its enabled parent",
     [](kit::Stage& s) {
         auto holder = s.addChild(std::make_shared<kit::Sprite>());
         holder->name = "holder";
         holder->addChild(filled("under", 0, 0, 100, 100));
         // Both children lie under the point. An answer of "holder" would mean that the search
         // stopped at the sealed box and climbed to its parent instead of going on to the earlier
         // sibling.
         holder->addChild(sealed(squareOf("shape")));
     },
     5, 5, "under"},
    {"a sealed container with nothing beneath leaves the press to the stage",
     [](kit::Stage& s) {
         auto holder = s.addChild(std::make_shared<kit::Sprite>());
         holder->name = "holder";
         holder->addChild(sealed(squareOf("sprite")));
     },
     5, 5, "stage"},
    {"a container that takes presses but hides its children still takes their presses",
     [](kit::Stage& s) {
         s.addChild(filled("under", 0, 0, 100, 100));
         auto box = s.addChild(sealed(squareOf("bitmap")));
         // mouseChildren stays off, so the bitmap's square now counts as the box's own and wins
         // over the sprite beneath.
         box->mouseEnabled = true;
     },
     5, 5, "sealed"},
    {"a shape is no target: its container is",
     [](kit::Stage& s) {
         auto holder = s.addChild(std::make_shared<kit::Sprite>());
         holder->name = "holder";
         auto shape = holder->addChild(std::make_shared<kit::Shape>());
         shape->graphics().beginFill(0);
         shape->graphics().drawRect(0, 0, 10, 10);
     },
     5, 5, "holder"},
    {"a bitmap is no target: its container is",
     [](kit::Stage& s) {
         auto holder = s.addChild(std::make_shared<kit::Sprite>());
         holder->name = "holder";
         // The x belongs to the bitmap, not to the holder: its square spans 100 to 108 across and
         // 0 to 8 down, with the press at its centre.
         holder->addChild(std::make_shared<kit::Bitmap>(kit::BitmapData::create(8, 8)))->x = 100;
     },
     104, 4, "holder"},
    {"a mirrored child covers the other side of its origin",
     [](kit::Stage& s) {
         auto m = s.addChild(filled("mirrored", 0, 0, 20, 10));
         m->x = 100;
         // Stage x is 100 minus local x, so the drawing spans 80 to 100 and a press at 85 is local
         // 15.
         m->scaleX = -1;
     },
     85, 5, "mirrored"},
    {"nothing of a mirrored child lies right of its origin",
     [](kit::Stage& s) {
         auto m = s.addChild(filled("mirrored", 0, 0, 20, 10));
         m->x = 100;
         // A press at 105 is local -5, outside the drawing. Were the mirroring ignored, the
         // drawing would span 100 to 120 and be hit.
         m->scaleX = -1;
     },
     105, 5, "stage"},
    {"a child rotated a quarter turn clockwise hangs below its origin",
     [](kit::Stage& s) {
         auto r = s.addChild(filled("rotated", 0, 0, 40, 10));
         r->x = 100;
         r->y = 100;
         // With y pointing down, local (x, y) goes to stage (100 - y, 100 + x). The drawing then
         // spans 90 to 100 across and 100 to 140 down, and the press at (95, 130) is local (30,
         // 5).
         r->rotation = 90;
     },
     95, 130, "rotated"},
    {"a child scaled to nothing catches no press at its origin",
     [](kit::Stage& s) {
         s.addChild(filled("under", 0, 0, 100, 100));
         auto flat = s.addChild(filled("flat", 0, 0, 10, 10));
         flat->x = 50;
         flat->y = 50;
         flat->scaleX = 0;
     },
     75, 75, "under"},
    {"inside a scaled container the drawing scales with it",
     [](kit::Stage& s) {
         auto inner = s.addChild(std::make_shared<kit::Sprite>());
         inner->scaleX = inner->scaleY = 2;
         // Doubled, the cell spans 20 to 30 both ways; 29 is local 14.5, while an unscaled cell
         // would end at 15.
         inner->addChild(filled("cell", 10, 10, 5, 5));
     },
     29, 29, "cell"},
    {"a mask cuts what can be hit",
     [](kit::Stage& s) {
         auto lights = s.addChild(filled("lights", 0, 0, 100, 100));
         auto mask = s.addChild(filled("mask", 0, 0, 20, 20));
         // The point is inside the lights' fill but past the mask's 20 pixels, and nothing else
         // lies there.
         lights->setMask(mask);
     },
     50, 50, "stage"},
    {"inside its mask an object is hit, and the mask itself never is",
     [](kit::Stage& s) {
         auto lights = s.addChild(filled("lights", 0, 0, 100, 100));
         auto mask = s.addChild(filled("mask", 0, 0, 20, 20));
         // The mask was added later and also covers (10, 10), so by order alone it would be the
         // topmost drawing.
         lights->setMask(mask);
     },
     10, 10, "lights"},
};

class HitCaseTest : public testing::TestWithParam<HitCase> {};


TEST_P(HitCaseTest, FindsTheExpectedTarget) {
    // Each case gets a stage of its own, so no object left by another case can catch the press.
    kit::HeadlessStage hs(200, 200);
    GetParam().build(hs.stage());
    // Compares the characters; a plain equality check would compare two pointers.
    EXPECT_STREQ(targetName(hs, GetParam().x, GetParam().y), GetParam().expected);
}

// A gtest test name cannot hold spaces or punctuation, so the cases are named by their index in
// the table. Inserting a case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(HitTest, HitCaseTest, testing::ValuesIn(hitCases),
                         [](const testing::TestParamInfo<HitCase>& i) { return "case" + std::to_string(i.index); });

TEST(HitTest, PointTestFollowsTheWholeChain) {
    kit::HeadlessStage hs(200, 200);
    auto outer = hs.stage().addChild(std::make_shared<kit::Sprite>());
    outer->x = 10;
    // Stage x is 10 minus twice local x, so the dot's 0 to 5 runs from stage 10 down to 0; y is
    // unchanged. The point at 15 would be local -2.5.
    outer->scaleX = -2;
    auto dot = outer->addChild(filled("dot", 0, 0, 5, 5));
    EXPECT_TRUE(dot->hitTestPoint(5, 2));   // local (2.5, 2) mirrored and doubled to stage (5, 2)
    EXPECT_FALSE(dot->hitTestPoint(15, 2)); // right of the mirror's origin
}

} // namespace
