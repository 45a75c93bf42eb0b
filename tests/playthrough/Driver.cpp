// The driver's ways about the game that are no templates: finding what is shown, clicking,
// dragging, walking and waiting, compiled once for every part of the playthrough.
#include "Driver.h"

using cutscenes_test::SceneStage;

namespace playthrough {

// The options are taken by value, so the scrolling entry added for a map or an area lasts for this
// call alone.
void Driver::checkLayout(const std::string& where, layout_check::Options options, bool rest) {
    if (Main::isBattle()) return;
    // The world map and the areas are dragged or walked about under the screen.
    if (Main::isMap() || Main::isArea()) options.scrolling.push_back({Main::instance->getView(), true, true});
    // At rest when neither the texts nor the windows that hold them move any more (a box
    // sliding in from below the screen shows no text yet).
    auto boxes = [&] {
        // Four numbers a text, then two for each direct child of the inner screen. Vectors of
        // different lengths compare unequal, so a text that appears or goes between two frames
        // also counts as movement.
        std::vector<double> out;
        for (const auto& t : layout_check::texts(*Main::instance->inner, options))
            out.insert(out.end(), {t.box.x, t.box.y, t.box.width, t.box.height});
        const auto& inner = *Main::instance->inner;
        for (int i = 0; i < inner.numChildren(); ++i) out.insert(out.end(), {inner.getChildAt(i)->x, inner.getChildAt(i)->y});
        return out;
    };
    auto before = boxes();
    // With `rest` false the loop is skipped and the layout is checked in the current frame.
    // Otherwise it ends at the first frame that changes nothing, or after REST_FRAMES, and the
    // check runs either way.
    for (int i = 0; rest && i < REST_FRAMES; ++i) {
        step();
        auto now = boxes();
        if (now == before) break;
        before = std::move(now);
    }
    EXPECT_TRUE(layout_check::clean(*Main::instance->inner, options)) << "on " << where;
}

// Measures, drags by 18 logical pixels and measures again, at most thirty times. It reports
// nothing when the tries run out, so a caller learns of that only from what its next click does.
void Driver::bringIntoView(ui::ScrollList& list, kit::DisplayObject& object, double height) {
    constexpr double NUDGE = 6;  // logical pixels a move
    constexpr int MOVES = 3;
    for (int i = 0; i < 30; ++i) {
        double top = list.globalToLocal(object.localToGlobal({0, 0})).y;
        // Both ends must fit: with a bottom of 190 and a height of 26, a top of 170 ends at 196
        // and calls for another drag upwards.
        if (top >= 0 && top + height <= list.getBottom()) return;
        auto p = list.localToGlobal({list.winWidth() / 2.0, list.getBottom() / 2.0});
        auto to = Main::instance->inner->localToGlobal({0, (top < 0 ? 1 : -1) * NUDGE * MOVES});
        auto origin = Main::instance->inner->localToGlobal({0, 0});
        // Subtracting the converted origin leaves a pure distance. The converted point alone would
        // also carry the offset of the inner screen on the stage.
        double dy = to.y - origin.y;
        stage().mouseMove(p.x, p.y);
        stage().mouseDown(p.x, p.y);
        step();
        for (int k = 1; k <= MOVES; ++k) {
            stage().mouseMove(p.x, p.y + dy * k / MOVES);
            step();
        }
        stage().mouseUp(p.x, p.y + dy);
        // These frames let the list come to rest, so that the next round measures a settled
        // position.
        step(20);
    }
}

// Copes with a missing instance, view or window, since it is called when a wait has failed and any
// of them may be absent.
std::string Driver::whereAmI() {
    auto* v = Main::instance ? Main::instance->getView() : nullptr;
    std::string s = "the view is ";
    s += Main::isMap() ? "the world map" : Main::isArea() ? "an area" : Main::isBattle() ? "a battle" : v ? typeid(*v).name() : "none";
    s += ", " + std::to_string(Main::menus.size()) + " window(s) open";
    if (auto* top = Main::peekLast()) s += std::string(", the top one a ") + typeid(*top).name();
    if (auto* box = dynamic_cast<ui::DialogBox*>(Main::peekLast())) s += " saying \"" + box->getText() + "\"";
    return s;
}

std::string Driver::shown(const ui::Text& t) {
    std::string s;
    // The glyph list holds three entries for each character, hence the division. Only printable
    // ASCII above the blank is kept.
    for (int k = 0; k < static_cast<int>(t.glyphs().size() / 3); ++k)
        if (int c = t.charAt(k); c > ' ' && c < 127) s += static_cast<char>(c);
    return s;
}

// Brings a label to the form that shown() returns, so the two can be compared: "Food Stand"
// becomes "FoodStand".
std::string Driver::noBlanks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\n') out += c;
    return out;
}

// rfind with position 0 tests for a prefix, so "Buy" also finds a text showing "Buy 10". An object
// is tested before its children and these in index order, which decides between several matches.
ui::Text* Driver::findText(kit::DisplayObject& in, const std::string& label) {
    if (auto* t = dynamic_cast<ui::Text*>(&in); t && shown(*t).rfind(noBlanks(label), 0) == 0) return t;
    if (auto* c = dynamic_cast<kit::DisplayObjectContainer*>(&in))
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto* found = findText(*c->getChildAt(i), label)) return found;
    return nullptr;
}

ui::Button* Driver::findButton(kit::DisplayObject& in, const std::string& label) {
    if (auto* b = dynamic_cast<ui::Button*>(&in); b && findText(*b, label)) return b;
    if (auto* c = dynamic_cast<kit::DisplayObjectContainer*>(&in))
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto* found = findButton(*c->getChildAt(i), label)) return found;
    return nullptr;
}

void Driver::escape() {
    scene.shell.escape();
    step();
}

// Needs at least one point, as front() and back() are read unchecked. A single point gives a press
// and a release with no moves between.
void Driver::dragThrough(const std::vector<kit::Point>& points, int movesPerLeg) {
    stage().mouseMove(points.front().x, points.front().y);
    stage().mouseDown(points.front().x, points.front().y);
    step();
    for (size_t leg = 1; leg < points.size(); ++leg) {
        auto a = points[leg - 1], b = points[leg];
        // Counting up to and including movesPerLeg lands exactly on b: a leg from 0 to 80 in 8
        // moves goes 10, 20, up to 80. The next leg and the release then start without a jump.
        for (int k = 1; k <= movesPerLeg; ++k) {
            stage().mouseMove(a.x + (b.x - a.x) * k / movesPerLeg, a.y + (b.y - a.y) * k / movesPerLeg);
            step();
        }
    }
    stage().mouseUp(points.back().x, points.back().y);
    step();
}

// An open window hides the view from the search: a button that only the view holds is not found
// until the window is closed.
Result Driver::clickButton(const std::string& label) {
    kit::DisplayObject* in = Main::peekLast();
    if (!in) in = Main::instance->getView();
    ui::Button* b = in ? findButton(*in, label) : nullptr;
    if (!b) return ::testing::AssertionFailure() << "no button \"" << label << "\"; " << whereAmI();
    clickOn(*b, 10, 8);
    return ::testing::AssertionSuccess();
}

Result Driver::choose(const std::string& label) {
    auto dialog = awaitWindow<ui::ChoiceDialog>("a choice offering \"" + label + "\"");
    if (!dialog) return ::testing::AssertionFailure() << "no choice window";
    // The whole entry must match here, unlike the prefix that findButton accepts, so an entry that
    // merely begins with the label is passed over.
    for (int i = 0; i < dialog->entryCount(); ++i)
        if (shown(dialog->entryText(i)) == noBlanks(label)) {
            clickOn(dialog->entryText(i), 5, 5);
            step(SLIDE_FRAMES);
            return ::testing::AssertionSuccess();
        }
    return ::testing::AssertionFailure() << "the choice window has no entry \"" << label << "\"";
}

Result Driver::pauseMenu(const std::string& label) {
    // Escape also closes windows, so pressing it while one is open would not bring up the pause
    // menu.
    if (auto r = await("nothing open, to open the pause menu", nothingOpen); !r) return r;
    escape();
    return choose(label);
}

std::vector<SceneStage::Page> Driver::readBoxesWithQuickClicks(int maxPages) {
    std::vector<SceneStage::Page> seen;
    while (static_cast<int>(seen.size()) < maxPages && scene.waitForBox()) {
        // Held weakly so that the driver does not keep a dismissed box alive; a failed lock then
        // tells samePage that the box has gone.
        std::weak_ptr<ui::DialogBox> box = SceneStage::topBox();
        seen.push_back({SceneStage::plateName(*box.lock()), box.lock()->getText()});
        auto samePage = [&] {
            auto b = box.lock();
            return b && b == SceneStage::topBox() && b->getText() == seen.back().text;
        };
        // The page is compared again before each click, so no further click is sent once the text
        // has changed or another box is on top.
        for (int tries = 0; tries < 4 && samePage(); ++tries) {
            auto at = screen(Main::WIDTH / 2, Main::HEIGHT * 2 / 3);
            stage().click(at.x, at.y);
            step(2);
        }
        // Without leaving the outer loop, the same standing page would be read again and again
        // until maxPages.
        if (samePage()) {
            ADD_FAILURE() << "four quick clicks left the page \"" << seen.back().text << "\" standing";
            break;
        }
    }
    return seen;
}

bool Driver::mosaicRunning() {
    auto* m = Main::instance->numChildren() > 0 ? dynamic_cast<transition::Mosaic*>(Main::instance->getChildAt(0)) : nullptr;
    return m && m->running();
}

// Looks only among the direct children of the view, not in the open windows, and does not wait. A
// null view or one that is no container falls through to the failure.
Result Driver::titleChoice(const std::string& label) {
    auto* title = Main::instance->getView();
    auto* container = dynamic_cast<kit::DisplayObjectContainer*>(title);
    for (int i = 0; container && i < container->numChildren(); ++i)
        if (auto* choices = dynamic_cast<ui::ChoiceDialog*>(container->getChildAt(i)))
            for (int k = 0; k < choices->entryCount(); ++k)
                if (shown(choices->entryText(k)) == noBlanks(label)) {
                    clickOn(choices->entryText(k), 5, 5);
                    return ::testing::AssertionSuccess();
                }
    return ::testing::AssertionFailure() << "the title screen offers no \"" << label << "\"; " << whereAmI();
}

int Driver::pointIndex(const std::string& name) {
    for (size_t i = 0; i < map::MapPoint::list.size(); ++i)
        if (map::MapPoint::list[i]->name == name) return static_cast<int>(i);
    return -1;
}

map::PointRenderer* Driver::marker(const std::string& name) {
    int index = pointIndex(name);
    // The map test comes before getMap() is used, and an unknown name never reaches the list with
    // index -1.
    if (index < 0 || !Main::isMap()) return nullptr;
    auto& v = Main::getMap();
    for (int i = 0; i < v.numChildren(); ++i)
        if (auto* m = dynamic_cast<map::PointRenderer*>(v.getChildAt(i)); m && m->point == map::MapPoint::list[index]) return m;
    return nullptr;
}

Result Driver::openPoint(const std::string& name) {
    if (auto r = await("the world map, free", [] { return Main::isMap() && nothingOpen(); }, 200); !r) return r;
    auto* m = marker(name);
    if (!m) {
        auto f = ::testing::AssertionFailure() << "no marker for \"" << name << "\" on the map; it shows";
        auto& v = Main::getMap();
        for (int i = 0; i < v.numChildren(); ++i)
            if (auto* p = dynamic_cast<map::PointRenderer*>(v.getChildAt(i))) f << " \"" << p->point->name << "\"";
        return f;
    }
    const double W = Main::WIDTH, H = Main::HEIGHT;
    for (int tries = 0; tries < 30; ++tries) {
        auto at = Main::instance->inner->globalToLocal(global(*m));
        // The shift, in logical pixels, that would bring the marker to the middle of the screen;
        // positive dx means that the map must move right.
        double dx = W / 2 - at.x, dy = H / 2 - at.y;
        if (std::abs(dx) < W / 2 - 40 && std::abs(dy) < H / 2 - 40) break;
        // The map glides on after the release, about twice as far as it was dragged.
        double mx = std::clamp(dx / 2, -W / 3, W / 3), my = std::clamp(dy / 2, -H / 3, H / 3);
        // The drag is centred on the screen, and the clamp keeps both ends in its middle third. A
        // marker 90 pixels left of the middle gives mx = 45, from 22.5 left of it to 22.5 right,
        // and the glide does the rest.
        drag(screen(W / 2 - mx / 2, H / 2 - my / 2), screen(W / 2 + mx / 2, H / 2 + my / 2), 1);
        // The marker's place is read again in the next round, which is of use only once the map
        // stands still.
        if (auto r = await("the map to stop gliding", [] { return !Main::getMap().isMoving(); }, 200); !r) return r;
        // A release over a marker opens its window: close it and go on.
        if (!Main::menus.empty() || Main::open_menu) settle("the world map", [] { return true; });
    }
    clickOn(*m, 0, 0);
    return ::testing::AssertionSuccess();
}

Result Driver::enterPoint(const std::string& name) {
    if (auto r = openPoint(name); !r) return r;
    // awaitWindow has already recorded what was missing, so the failure returned here carries no
    // message.
    if (!awaitWindow<ui::Window>("the window of \"" + name + "\"")) return ::testing::AssertionFailure();
    return clickButton("Travel");
}

Result Driver::travelTo(const std::string& name) {
    if (auto r = enterPoint(name); !r) return r;
    // Waits only until the map is gone; the caller still has to await the view that follows.
    return await("leaving the map for \"" + name + "\"", [] { return !Main::isMap(); }, 200);
}

kit::Point Driver::cellPoint(std::pair<int, int> cell) {
    return Main::getArea().localToGlobal({(cell.first + 0.5) * Main::TILE_SIZE, (cell.second + 0.5) * Main::TILE_SIZE});
}

bool Driver::covered(kit::Point at) {
    auto& inner = *Main::instance->inner;
    for (int i = 0; i < inner.numChildren(); ++i) {
        auto* child = inner.getChildAt(i);
        if (child != Main::instance->getView() && child->visible && child->hitTestPoint(at.x, at.y)) return true;
    }
    return false;
}

void Driver::clickCell(std::pair<int, int> cell) {
    auto at = cellPoint(cell);
    stage().click(at.x, at.y);
    step();
}

Result Driver::walkTo(std::pair<int, int> goal, int maxClicks) {
    for (int clicks = 0; clicks < maxClicks; ++clicks) {
        // Tested before every click, so an area left or a window opened counts as success even far
        // from the goal. The caller must check which of these happened.
        if (!Main::isArea() || !nothingOpen()) return ::testing::AssertionSuccess();
        // Planned afresh each round from where the party now stands, since a click may have taken
        // it only part of the way.
        auto route = AreaMap::routeTo(goal);
        if (route.empty())
            return ::testing::AssertionFailure() << "no way from (" << partyCell().first << ", " << partyCell().second
                                                 << ") to (" << goal.first << ", " << goal.second << ")";
        auto here = partyCell();
        // Stays at the first cell when every cell within reach is covered, so a click is still
        // made.
        size_t k = 0;
        // The farthest cell of the way within a click's reach, up to the first one that
        // holds something to bump into.
        for (size_t i = 0; i < route.size() && std::abs(route[i].first - here.first) <= REACH_X &&
                           std::abs(route[i].second - here.second) <= REACH_Y;
             ++i) {
            // A covered cell is skipped but the scan goes on, so a free cell beyond it can still
            // be chosen. The blocking test comes afterwards, which lets the blocked cell itself be
            // the target but nothing past it.
            if (!covered(cellPoint(route[i]))) k = i;
            if (!world::Followers::canMove(route[i].first, route[i].second, area())) break;
        }
        auto target = route[k];
        bool last = k + 1 == route.size();
        // The party cannot stand on such a cell, so the wait below takes its standing still as the
        // end of the move instead of waiting for it to arrive.
        bool bump = !world::Followers::canMove(target.first, target.second, area());
        clickCell(target);
        // The result is dropped on purpose of the loop: after a timeout the next round plans and
        // clicks again, within maxClicks.
        await("the party to reach a clicked cell", [&] {
            return !Main::isArea() || !nothingOpen() || (party().standing() && (partyCell() == target || bump));
        }, 200);
        if (last && Main::isArea() && nothingOpen() && party().standing()) {
            // Bumped: the goal was touched (a chest opened, say) without a window.
            auto now = partyCell();
            // Counts steps along the two axes: for a goal at (5, 3), (5, 4) is beside it, while
            // the diagonal (4, 4) is two away and leads to another round.
            if (std::abs(now.first - goal.first) + std::abs(now.second - goal.second) <= 1)
                return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "the party never reached (" << goal.first << ", " << goal.second << ")";
}

void Driver::castOnEnemy(int slot, int k) {
    auto& side = *battle().team2;
    // A number past the last enemy does nothing and is not reported, so callers may try slots of
    // followers that are no longer there.
    if (k >= side.numChildren()) return;
    drag(hotbarSlot(slot), global(*side.getChildAt(k)));
}

bool Driver::castBestType(cutscenes::MagicBattle& trial) {
    using cutscenes::MagicBattle;
    using cutscenes::_MagicBattle::TypeButton;
    TypeButton* best = nullptr;
    // Scores a type by its modifier against the trial's own type. The strict comparison below
    // keeps the first button among equals.
    auto points = [&](int type) { return MagicBattle::_logI(EType::getMod(type, *trial.type)); };
    for (int i = 0; i < trial.spells->numChildren(); ++i)
        if (auto* b = dynamic_cast<TypeButton*>(trial.spells->getChildAt(i)); b && (!best || points(b->type) > points(best->type)))
            best = b;
    if (!best) return false;
    drag(global(*best, 16, 16), global(trial, MagicBattle::REST_X, MagicBattle::ENEMY_Y), 2);
    return true;
}

} // namespace playthrough
