// The map tests' running game: a new game started past the title, the markers of the
// map points found and clicked, and the map dragged as a player's mouse would.
#include "MapFixture.h"

#include "map/MapPoint.h"

namespace map_test {

void MapGame::SetUp() {
    shell.toTitle();
    Main::SHOW_HELP = 999;
    newGame();
}

void MapGame::newGame(int alignment, int gender) {
    Main::instance->initPlayer("Orla", gender, alignment, FIRST_KIND);
    shell.pastMosaic();
}

map::PointRenderer* MapGame::marker(int index) {
    auto point = map::MapPoint::at(index);
    auto& v = view();
    for (int i = 0; i < v.numChildren(); ++i)
        if (auto* m = dynamic_cast<map::PointRenderer*>(v.getChildAt(i)); m && m->point == point) return m;
    return nullptr;
}

void MapGame::clickMarker(int index) {
    auto* m = marker(index);
    ASSERT_NE(m, nullptr) << "point " << index << " has a marker";
    shell.clickAt(*m, 0, 0);
}

ui::Button* MapGame::button(ui::Window& w, int nth) {
    int seen = 0;
    for (int i = 0; i < w.numChildren(); ++i)
        if (auto* b = dynamic_cast<ui::Button*>(w.getChildAt(i)); b && seen++ == nth) return b;
    return nullptr;
}

void MapGame::drag(double x, double y, double dx, double dy, int moves) {
    auto at = [&](double lx, double ly) { return inner().localToGlobal({lx, ly}); };
    auto p = at(x, y);
    shell.headless->mouseDown(p.x, p.y);
    step();
    for (int i = 1; i <= moves; ++i) {
        auto q = at(x + dx * i / moves, y + dy * i / moves);
        shell.headless->mouseMove(q.x, q.y);
        step();
    }
    auto q = at(x + dx, y + dy);
    shell.headless->mouseUp(q.x, q.y);
    step();
}

} // namespace map_test
