#pragma once
// A player at the controls of a headless game: it finds buttons, rows, markers and map
// cells by what they show, clicks, drags and presses keys on the stage, and steps frames
// until what it waits for appears. Every wait is bounded and fails with the name of what
// was awaited. It reads the game's state to find things and to check them, never to
// drive the game: everything it does goes through the stage's input. Every window and
// view it awaits is checked for its layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "AreaMap.h"
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/FollowerRenderer.h"
#include "cutscenes/MagicBattle.h"
#include "cutscenes/SceneStage.h"
#include "cutscenes/SpellTypes.h"
#include "cutscenes/TypeButton.h"
#include "fixtures/LayoutCheck.h"
#include "kit/Keyboard.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "map/PointRenderer.h"
#include "model/EType.h"
#include "shell/Main.h"
#include "transition/Mosaic.h"
#include "ui/Button.h"
#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "ui/ScrollList.h"
#include "ui/Text.h"
#include "ui/Window.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"

namespace playthrough {

using Result = ::testing::AssertionResult;

class Driver {
public:
    // The title screen, nothing open.
    SceneStage scene;

    kit::HeadlessStage& stage() { return scene.stage(); }
    void step(int frames = 1) { scene.step(frames); }

    // ---- Waiting ----

    // Steps until done() holds, at most `frames` frames.
    template <class F>
    Result await(const std::string& what, F done, int frames = 400) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return ::testing::AssertionSuccess();
            step();
        }
        if (done()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "waited " << frames << " frames for " << what << "; " << whereAmI();
    }
    // The top window as a W once it has slid in, or null (with what was awaited recorded);
    // `options` name what the window places beside its frame by design.
    template <class W>
    std::shared_ptr<W> awaitWindow(const std::string& what, int frames = 120, layout_check::Options options = {}) {
        if (!await(what, [] { return topWindow<W>() && topWindow<W>()->stage(); }, frames)) {
            ADD_FAILURE() << "waited " << frames << " frames for " << what << "; " << whereAmI();
            return nullptr;
        }
        step(SLIDE_FRAMES);
        checkLayout(what, std::move(options), false);
        return topWindow<W>();
    }
    // The view as a V once the change of view has played, or null.
    template <class V>
    V* awaitView(const std::string& what, int frames = 600) {
        if (!await(what, [] { return dynamic_cast<V*>(Main::instance->getView()) != nullptr; }, frames)) {
            ADD_FAILURE() << "waited " << frames << " frames for " << what << "; " << whereAmI();
            return nullptr;
        }
        scene.shell.pastMosaic();
        checkLayout(what);
        return dynamic_cast<V*>(Main::instance->getView());
    }
    // What the player sees now is laid out whole: every text inside its frame and the
    // screen, none over another (fixtures/LayoutCheck.h); with `rest`, once what moves has
    // come to rest (the windows of a new view sliding in; what never rests is checked as it
    // stands). The battle screen's own views are its tests' to check.
    void checkLayout(const std::string& where, layout_check::Options options = {}, bool rest = true) {
        if (Main::isBattle()) return;
        // The world map and the areas are dragged or walked about under the screen.
        if (Main::isMap() || Main::isArea()) options.scrolling.push_back({Main::instance->getView(), true, true});
        auto boxes = [&] {
            std::vector<double> out;
            for (const auto& t : layout_check::texts(*Main::instance->inner, options))
                out.insert(out.end(), {t.box.x, t.box.y, t.box.width, t.box.height});
            return out;
        };
        auto before = boxes();
        for (int i = 0; rest && i < REST_FRAMES; ++i) {
            step();
            auto now = boxes();
            if (now == before) break;
            before = std::move(now);
        }
        EXPECT_TRUE(layout_check::clean(*Main::instance->inner, options)) << "on " << where;
    }
    static constexpr int REST_FRAMES = 60;

    // Drags a list's content a little at a time, as a player does, until the object's top
    // `height` pixels stand in the band that the list shows (the rest is clipped, out of
    // reach of a click). Each drag passes the drag threshold, so its release selects nothing.
    void bringIntoView(ui::ScrollList& list, kit::DisplayObject& object, double height) {
        constexpr double NUDGE = 6;  // logical pixels a move
        constexpr int MOVES = 3;
        for (int i = 0; i < 30; ++i) {
            double top = list.globalToLocal(object.localToGlobal({0, 0})).y;
            if (top >= 0 && top + height <= list.getBottom()) return;
            auto p = list.localToGlobal({list.winWidth() / 2.0, list.getBottom() / 2.0});
            auto to = Main::instance->inner->localToGlobal({0, (top < 0 ? 1 : -1) * NUDGE * MOVES});
            auto origin = Main::instance->inner->localToGlobal({0, 0});
            double dy = to.y - origin.y;
            stage().mouseMove(p.x, p.y);
            stage().mouseDown(p.x, p.y);
            step();
            for (int k = 1; k <= MOVES; ++k) {
                stage().mouseMove(p.x, p.y + dy * k / MOVES);
                step();
            }
            stage().mouseUp(p.x, p.y + dy);
            step(20);
        }
    }
    // Whether nothing is open or queued.
    static bool nothingOpen() { return Main::menus.empty() && !Main::open_menu; }

    // What the screen shows, for failure messages.
    static std::string whereAmI() {
        auto* v = Main::instance ? Main::instance->getView() : nullptr;
        std::string s = "the view is ";
        s += Main::isMap() ? "the world map" : Main::isArea() ? "an area" : Main::isBattle() ? "a battle" : v ? typeid(*v).name() : "none";
        s += ", " + std::to_string(Main::menus.size()) + " window(s) open";
        if (auto* top = Main::peekLast()) s += std::string(", the top one a ") + typeid(*top).name();
        if (auto* box = dynamic_cast<ui::DialogBox*>(Main::peekLast())) s += " saying \"" + box->getText() + "\"";
        return s;
    }

    template <class W>
    static std::shared_ptr<W> topWindow() {
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<W>(Main::menus.back());
    }

    // ---- Reading what is shown ----

    // The characters a text shows, blanks left out (the font keeps none).
    static std::string shown(const ui::Text& t) {
        std::string s;
        for (int k = 0; k < static_cast<int>(t.glyphs().size() / 3); ++k)
            if (int c = t.charAt(k); c > ' ' && c < 127) s += static_cast<char>(c);
        return s;
    }
    static std::string noBlanks(const std::string& s) {
        std::string out;
        for (char c : s)
            if (c != ' ' && c != '\n') out += c;
        return out;
    }
    // The first text under `in` (searched depth first) that starts with the label.
    static ui::Text* findText(kit::DisplayObject& in, const std::string& label) {
        if (auto* t = dynamic_cast<ui::Text*>(&in); t && shown(*t).rfind(noBlanks(label), 0) == 0) return t;
        if (auto* c = dynamic_cast<kit::DisplayObjectContainer*>(&in))
            for (int i = 0; i < c->numChildren(); ++i)
                if (auto* found = findText(*c->getChildAt(i), label)) return found;
        return nullptr;
    }
    // The first button under `in` whose label starts with the given one.
    static ui::Button* findButton(kit::DisplayObject& in, const std::string& label) {
        if (auto* b = dynamic_cast<ui::Button*>(&in); b && findText(*b, label)) return b;
        if (auto* c = dynamic_cast<kit::DisplayObjectContainer*>(&in))
            for (int i = 0; i < c->numChildren(); ++i)
                if (auto* found = findButton(*c->getChildAt(i), label)) return found;
        return nullptr;
    }

    // ---- Input ----

    // A press and release at a point of an object (in its own coordinates), then a frame.
    void clickOn(kit::DisplayObject& object, double x = 6, double y = 6) { scene.clickOn(object, x, y); }
    void key(int code) { scene.key(code); }
    void type(const std::string& text) { scene.type(text); }
    void escape() {
        scene.shell.escape();
        step();
    }
    // A press at the first point, moves through the others (a few a leg, a frame each),
    // and a release at the last.
    void dragThrough(const std::vector<kit::Point>& points, int movesPerLeg = 8) {
        stage().mouseMove(points.front().x, points.front().y);
        stage().mouseDown(points.front().x, points.front().y);
        step();
        for (size_t leg = 1; leg < points.size(); ++leg) {
            auto a = points[leg - 1], b = points[leg];
            for (int k = 1; k <= movesPerLeg; ++k) {
                stage().mouseMove(a.x + (b.x - a.x) * k / movesPerLeg, a.y + (b.y - a.y) * k / movesPerLeg);
                step();
            }
        }
        stage().mouseUp(points.back().x, points.back().y);
        step();
    }
    void drag(kit::Point from, kit::Point to, int moves = 4) { dragThrough({from, to}, moves); }
    static kit::Point global(kit::DisplayObject& object, double x = 0, double y = 0) { return object.localToGlobal({x, y}); }
    // A logical screen point in stage pixels.
    static kit::Point screen(double x, double y) { return Main::instance->inner->localToGlobal({x, y}); }

    // Clicks the button of the top window (or, with none, of the view) labelled so.
    Result clickButton(const std::string& label) {
        kit::DisplayObject* in = Main::peekLast();
        if (!in) in = Main::instance->getView();
        ui::Button* b = in ? findButton(*in, label) : nullptr;
        if (!b) return ::testing::AssertionFailure() << "no button \"" << label << "\"; " << whereAmI();
        clickOn(*b, 10, 8);
        return ::testing::AssertionSuccess();
    }
    // Picks the entry of the top choice window labelled so.
    Result choose(const std::string& label) {
        auto dialog = awaitWindow<ui::ChoiceDialog>("a choice offering \"" + label + "\"");
        if (!dialog) return ::testing::AssertionFailure() << "no choice window";
        for (int i = 0; i < dialog->entryCount(); ++i)
            if (shown(dialog->entryText(i)) == noBlanks(label)) {
                clickOn(dialog->entryText(i), 5, 5);
                step(SLIDE_FRAMES);
                return ::testing::AssertionSuccess();
            }
        return ::testing::AssertionFailure() << "the choice window has no entry \"" << label << "\"";
    }
    // Opens the pause menu with Escape and picks its entry labelled so.
    Result pauseMenu(const std::string& label) {
        if (auto r = await("nothing open, to open the pause menu", nothingOpen); !r) return r;
        escape();
        return choose(label);
    }
    // Dismisses every dialogue box that comes, as a player clicks through pages; the
    // pages read.
    std::vector<SceneStage::Page> readBoxes() { return scene.playThrough(); }
    // The same with clicks quicker than a frame (pressed and released between two frames),
    // as a fast player clicks: one completes a typing page, the next dismisses it. A page
    // that four such clicks leave standing is a failure.
    std::vector<SceneStage::Page> readBoxesWithQuickClicks(int maxPages = 200) {
        std::vector<SceneStage::Page> seen;
        while (static_cast<int>(seen.size()) < maxPages && scene.waitForBox()) {
            std::weak_ptr<ui::DialogBox> box = SceneStage::topBox();
            seen.push_back({SceneStage::plateName(*box.lock()), box.lock()->getText()});
            auto samePage = [&] {
                auto b = box.lock();
                return b && b == SceneStage::topBox() && b->getText() == seen.back().text;
            };
            for (int tries = 0; tries < 4 && samePage(); ++tries) {
                auto at = screen(Main::WIDTH / 2, Main::HEIGHT * 2 / 3);
                stage().click(at.x, at.y);
                step(2);
            }
            if (samePage()) {
                ADD_FAILURE() << "four quick clicks left the page \"" << seen.back().text << "\" standing";
                break;
            }
        }
        return seen;
    }
    // Closes whatever opens (boxes by clicks, other windows by Escape) until nothing has
    // been open or queued for a while (a box may follow a change of view) and done() holds.
    template <class F>
    Result settle(const std::string& what, F done, int rounds = 60) {
        for (int i = 0, quiet = 0; i < rounds * QUIET_FRAMES; ++i) {
            step();
            if (nothingOpen() && !mosaicRunning() && done()) {
                if (++quiet >= QUIET_FRAMES) return ::testing::AssertionSuccess();
                continue;
            }
            quiet = 0;
            if (dynamic_cast<ui::DialogBox*>(Main::peekLast())) readBoxes();
            else if (!Main::menus.empty() && Main::menus.back() && Main::menus.back()->stage()) {
                step(SLIDE_FRAMES);
                escape();
            }
        }
        return ::testing::AssertionFailure() << "could not get back to " << what << "; " << whereAmI();
    }
    static constexpr int QUIET_FRAMES = 30;
    // Whether a change of view's mosaic is playing (the view takes no input meanwhile).
    static bool mosaicRunning() {
        auto* m = Main::instance->numChildren() > 0 ? dynamic_cast<transition::Mosaic*>(Main::instance->getChildAt(0)) : nullptr;
        return m && m->running();
    }

    // ---- The title screen ----

    Result titleChoice(const std::string& label) {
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

    // ---- The world map ----

    static int pointIndex(const std::string& name) {
        for (size_t i = 0; i < map::MapPoint::list.size(); ++i)
            if (map::MapPoint::list[i]->name == name) return static_cast<int>(i);
        return -1;
    }
    static map::PointRenderer* marker(const std::string& name) {
        int index = pointIndex(name);
        if (index < 0 || !Main::isMap()) return nullptr;
        auto& v = Main::getMap();
        for (int i = 0; i < v.numChildren(); ++i)
            if (auto* m = dynamic_cast<map::PointRenderer*>(v.getChildAt(i)); m && m->point == map::MapPoint::list[index]) return m;
        return nullptr;
    }
    // Drags the map until the point's marker stands well inside the screen, then clicks it.
    Result openPoint(const std::string& name) {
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
            double dx = W / 2 - at.x, dy = H / 2 - at.y;
            if (std::abs(dx) < W / 2 - 40 && std::abs(dy) < H / 2 - 40) break;
            // The map glides on after the release, about twice as far as it was dragged.
            double mx = std::clamp(dx / 2, -W / 3, W / 3), my = std::clamp(dy / 2, -H / 3, H / 3);
            drag(screen(W / 2 - mx / 2, H / 2 - my / 2), screen(W / 2 + mx / 2, H / 2 + my / 2), 1);
            if (auto r = await("the map to stop gliding", [] { return !Main::getMap().isMoving(); }, 200); !r) return r;
            // A release over a marker opens its window: close it and go on.
            if (!Main::menus.empty() || Main::open_menu) settle("the world map", [] { return true; });
        }
        clickOn(*m, 0, 0);
        return ::testing::AssertionSuccess();
    }
    // The marker, then "Travel" in its window.
    Result enterPoint(const std::string& name) {
        if (auto r = openPoint(name); !r) return r;
        if (!awaitWindow<ui::Window>("the window of \"" + name + "\"")) return ::testing::AssertionFailure();
        return clickButton("Travel");
    }
    // The point entered, and the change of view.
    Result travelTo(const std::string& name) {
        if (auto r = enterPoint(name); !r) return r;
        return await("leaving the map for \"" + name + "\"", [] { return !Main::isMap(); }, 200);
    }

    // ---- Areas ----

    static world::Area& area() { return AreaMap::area(); }
    static world::Followers& party() { return AreaMap::party(); }
    static std::pair<int, int> partyCell() { return AreaMap::partyCell(); }

    // The middle of a cell of the area, in stage pixels.
    static kit::Point cellPoint(std::pair<int, int> cell) {
        return Main::getArea().localToGlobal({(cell.first + 0.5) * Main::TILE_SIZE, (cell.second + 0.5) * Main::TILE_SIZE});
    }
    // Whether something laid over the view (the mini-map, the menu button) takes a click there.
    static bool covered(kit::Point at) {
        auto& inner = *Main::instance->inner;
        for (int i = 0; i < inner.numChildren(); ++i) {
            auto* child = inner.getChildAt(i);
            if (child != Main::instance->getView() && child->visible && child->hitTestPoint(at.x, at.y)) return true;
        }
        return false;
    }
    // A click on a cell of the area (the party walks there, or beside it and bumps it).
    void clickCell(std::pair<int, int> cell) {
        auto at = cellPoint(cell);
        stage().click(at.x, at.y);
        step();
    }
    // Walks by clicks on the way to the goal and bumps into it; answers once the party
    // stands beside it (or the view changed, or a window opened).
    Result walkTo(std::pair<int, int> goal, int maxClicks = 80) {
        for (int clicks = 0; clicks < maxClicks; ++clicks) {
            if (!Main::isArea() || !nothingOpen()) return ::testing::AssertionSuccess();
            auto route = AreaMap::routeTo(goal);
            if (route.empty())
                return ::testing::AssertionFailure() << "no way from (" << partyCell().first << ", " << partyCell().second
                                                     << ") to (" << goal.first << ", " << goal.second << ")";
            auto here = partyCell();
            size_t k = 0;
            // The farthest cell of the way within a click's reach, up to the first one that
            // holds something to bump into.
            for (size_t i = 0; i < route.size() && std::abs(route[i].first - here.first) <= REACH_X &&
                               std::abs(route[i].second - here.second) <= REACH_Y;
                 ++i) {
                if (!covered(cellPoint(route[i]))) k = i;
                if (!world::Followers::canMove(route[i].first, route[i].second, area())) break;
            }
            auto target = route[k];
            bool last = k + 1 == route.size();
            bool bump = !world::Followers::canMove(target.first, target.second, area());
            clickCell(target);
            await("the party to reach a clicked cell", [&] {
                return !Main::isArea() || !nothingOpen() || (party().standing() && (partyCell() == target || bump));
            }, 200);
            if (last && Main::isArea() && nothingOpen() && party().standing()) {
                // Bumped: the goal was touched (a chest opened, say) without a window.
                auto now = partyCell();
                if (std::abs(now.first - goal.first) + std::abs(now.second - goal.second) <= 1)
                    return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure() << "the party never reached (" << goal.first << ", " << goal.second << ")";
    }
    // Cells from the leader a click may aim at: the view, centred on the leader, shows
    // ten cells across and seven down.
    static constexpr int REACH_X = 4, REACH_Y = 2;

    // ---- Battles ----

    static BattleRenderer& battle() { return Main::getBattle(); }
    // The middle of hotbar slot i of the battle screen, in stage pixels.
    static kit::Point hotbarSlot(int i) { return screen(40.0 + 32 * i + 16, 204); }
    // Drags the spell of hotbar slot i onto the enemy follower k.
    void castOnEnemy(int slot, int k) {
        auto& side = *battle().team2;
        if (k >= side.numChildren()) return;
        drag(hotbarSlot(slot), global(*side.getChildAt(k)));
    }

    // ---- The magic trial ----

    // Drags onto the trial's enemy the offered spell type that hits it hardest; false
    // when the panel offers none.
    bool castBestType(cutscenes::MagicBattle& trial) {
        using cutscenes::MagicBattle;
        using cutscenes::_MagicBattle::TypeButton;
        TypeButton* best = nullptr;
        auto points = [&](int type) { return MagicBattle::_logI(EType::getMod(type, *trial.type)); };
        for (int i = 0; i < trial.spells->numChildren(); ++i)
            if (auto* b = dynamic_cast<TypeButton*>(trial.spells->getChildAt(i)); b && (!best || points(b->type) > points(best->type)))
                best = b;
        if (!best) return false;
        drag(global(*best, 16, 16), global(trial, MagicBattle::REST_X, MagicBattle::ENEMY_Y), 2);
        return true;
    }

    static constexpr int SLIDE_FRAMES = SceneStage::SLIDE_FRAMES + 3;
};

} // namespace playthrough
