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
    cutscenes_test::SceneStage scene;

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
    void checkLayout(const std::string& where, layout_check::Options options = {}, bool rest = true);
    static constexpr int REST_FRAMES = 60;

    // Drags a list's content a little at a time, as a player does, until the object's top
    // `height` pixels stand in the band that the list shows (the rest is clipped, out of
    // reach of a click). Each drag passes the drag threshold, so its release selects nothing.
    void bringIntoView(ui::ScrollList& list, kit::DisplayObject& object, double height);
    // Whether nothing is open or queued.
    static bool nothingOpen() { return Main::menus.empty() && !Main::open_menu; }

    // What the screen shows, for failure messages.
    static std::string whereAmI();

    template <class W>
    static std::shared_ptr<W> topWindow() {
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<W>(Main::menus.back());
    }

    // ---- Reading what is shown ----

    // The characters a text shows, blanks left out (the font keeps none).
    static std::string shown(const ui::Text& t);
    static std::string noBlanks(const std::string& s);
    // The first text under `in` (searched depth first) that starts with the label.
    static ui::Text* findText(kit::DisplayObject& in, const std::string& label);
    // The first button under `in` whose label starts with the given one.
    static ui::Button* findButton(kit::DisplayObject& in, const std::string& label);

    // ---- Input ----

    // A press and release at a point of an object (in its own coordinates), then a frame.
    void clickOn(kit::DisplayObject& object, double x = 6, double y = 6) { scene.clickOn(object, x, y); }
    void key(int code) { scene.key(code); }
    void type(const std::string& text) { scene.type(text); }
    void escape();
    // A press at the first point, moves through the others (a few a leg, a frame each),
    // and a release at the last.
    void dragThrough(const std::vector<kit::Point>& points, int movesPerLeg = 8);
    void drag(kit::Point from, kit::Point to, int moves = 4) { dragThrough({from, to}, moves); }
    static kit::Point global(kit::DisplayObject& object, double x = 0, double y = 0) { return object.localToGlobal({x, y}); }
    // A logical screen point in stage pixels.
    static kit::Point screen(double x, double y) { return Main::instance->inner->localToGlobal({x, y}); }

    // Clicks the button of the top window (or, with none, of the view) labelled so.
    Result clickButton(const std::string& label);
    // Picks the entry of the top choice window labelled so.
    Result choose(const std::string& label);
    // Opens the pause menu with Escape and picks its entry labelled so.
    Result pauseMenu(const std::string& label);
    // Dismisses every dialogue box that comes, as a player clicks through pages; the
    // pages read.
    std::vector<cutscenes_test::SceneStage::Page> readBoxes() { return scene.playThrough(); }
    // The same with clicks quicker than a frame (pressed and released between two frames),
    // as a fast player clicks: one completes a typing page, the next dismisses it. A page
    // that four such clicks leave standing is a failure.
    std::vector<cutscenes_test::SceneStage::Page> readBoxesWithQuickClicks(int maxPages = 200);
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
    static bool mosaicRunning();

    // ---- The title screen ----

    Result titleChoice(const std::string& label);

    // ---- The world map ----

    static int pointIndex(const std::string& name);
    static map::PointRenderer* marker(const std::string& name);
    // Drags the map until the point's marker stands well inside the screen, then clicks it.
    Result openPoint(const std::string& name);
    // The marker, then "Travel" in its window.
    Result enterPoint(const std::string& name);
    // The point entered, and the change of view.
    Result travelTo(const std::string& name);

    // ---- Areas ----

    static world::Area& area() { return AreaMap::area(); }
    static world::Followers& party() { return AreaMap::party(); }
    static std::pair<int, int> partyCell() { return AreaMap::partyCell(); }

    // The middle of a cell of the area, in stage pixels.
    static kit::Point cellPoint(std::pair<int, int> cell);
    // Whether something laid over the view (the mini-map, the menu button) takes a click there.
    static bool covered(kit::Point at);
    // A click on a cell of the area (the party walks there, or beside it and bumps it).
    void clickCell(std::pair<int, int> cell);
    // Walks by clicks on the way to the goal and bumps into it; answers once the party
    // stands beside it (or the view changed, or a window opened).
    Result walkTo(std::pair<int, int> goal, int maxClicks = 80);
    // Cells from the leader a click may aim at: the view, centred on the leader, shows
    // ten cells across and seven down.
    static constexpr int REACH_X = 4, REACH_Y = 2;

    // ---- Battles ----

    static BattleRenderer& battle() { return Main::getBattle(); }
    // The middle of hotbar slot i of the battle screen, in stage pixels.
    static kit::Point hotbarSlot(int i) { return screen(40.0 + 32 * i + 16, 204); }
    // Drags the spell of hotbar slot i onto the enemy follower k.
    void castOnEnemy(int slot, int k);

    // ---- The magic trial ----

    // Drags onto the trial's enemy the offered spell type that hits it hardest; false
    // when the panel offers none.
    bool castBestType(cutscenes::MagicBattle& trial);

    static constexpr int SLIDE_FRAMES = cutscenes_test::SceneStage::SLIDE_FRAMES + 3;
};

} // namespace playthrough
