// The layout tests' ways to a screen and their look at it, compiled once for every file.
#include "LayoutStage.h"

namespace layout_test {

void LayoutTest::SetUp() {
    shell.toTitle();
    shell.headless->step(CHANGE);
}

void LayoutTest::toMap() {
    Main::SHOW_HELP = 999;
    Main::instance->initPlayer("Orla", 0, 2, 12);
    step(CHANGE);
    screen_setup::fillParty();
    // Every kind seen, so that the bestiary shows every name.
    for (size_t k = 0; k < FollowerType::list.size(); ++k) Main::_viewFollower(static_cast<int>(k), 1);
}

void LayoutTest::drag(ui::ScrollList& list, double dy) {
    drag(list.localToGlobal({list.winWidth() / 2.0, list.getBottom() / 2.0}),
         list.localToGlobal({list.winWidth() / 2.0, list.getBottom() / 2.0 + dy}));
}

void LayoutTest::drag(ui::HorizScrollList& list, double dx) {
    const double x = list.frameRect().width / 2, y = list.winHeight() / 2.0;
    drag(list.localToGlobal({x, y}), list.localToGlobal({x + dx, y}));
}

void LayoutTest::drag(kit::Point from, kit::Point to) {
    constexpr int MOVES = 6, GLIDE = 30;
    shell.headless->mouseMove(from.x, from.y);
    shell.headless->mouseDown(from.x, from.y);
    step();
    for (int k = 1; k <= MOVES; ++k) {
        shell.headless->mouseMove(from.x + (to.x - from.x) * k / MOVES, from.y + (to.y - from.y) * k / MOVES);
        step();
    }
    shell.headless->mouseUp(to.x, to.y);
    step(GLIDE);
}

::testing::AssertionResult LayoutTest::looksRight(const std::string& name, layout_check::Options o) {
    shell.headless->savePng((test_shots::shotFolder("layout") / (name + ".png")).string());
    // The world map and the areas are dragged or walked about under the screen.
    if (Main::isMap() || Main::isArea()) o.scrolling.push_back({Main::instance->getView(), true, true});
    auto r = layout_check::clean(*Main::instance->inner, o);
    if (!r) r << "\n  (on " << name << ")";
    return r;
}

} // namespace layout_test
