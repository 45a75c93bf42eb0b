// The quest tests' event sets, their map checks and the running game that plays a quest.
#include "quest/QuestFixture.h"

#include <algorithm>
#include <deque>

#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/MapViewer.h"
#include "world/MiniMap.h"
#include "world/WalkFixture.h"
#include "world/quest/Quest.h"

namespace quest_test {

// Counts calls, raising the number before the base class does the placing. A quest that fills its
// area again shows up as a second placement.
void QuestEvents::placeEvents(world::Area& area) {
    ++placements;
    Events::placeEvents(area);
}

// Each group is its own object, so changing one leaves the others alone. With followers,
// FollowerType::list must already hold at least seven kinds, as entry 6 is read.
std::shared_ptr<QuestEvents> eventsWithGroups(int n, bool withFollowers) {
    auto events = std::make_shared<QuestEvents>();
    for (int g = 0; g < n; ++g) {
        auto group = std::make_shared<EnemyGroup>();
        if (withFollowers) group->team = {std::make_shared<Follower>(nullptr, FollowerType::list[6], 1)};
        events->enemy_groups.push_back(group);
    }
    return events;
}

// Cells store the event code plus one, so an empty cell gives -1, which lies below the first misc
// code. If misc codes began at 10, a stored 13 would be code 12 and misc object 2.
int miscAt(const world::Area& area, int x, int y) {
    int code = Tile::unpackEvent(area.getTile(x, y)) - 1;
    return code < area.layout().firstMisc() ? -1 : code - area.layout().firstMisc();
}

// Cells are gathered row by row, so the first one listed for an object is the leftmost of its top
// row. An object that isn't on the map has no entry at all.
std::map<int, Cells> miscCells(const world::Area& area) {
    std::map<int, Cells> found;
    for (int y = 0; y < area.getTileHeight(); ++y)
        for (int x = 0; x < area.getTileWidth(); ++x)
            if (int m = miscAt(area, x, y); m >= 0) found[m].emplace_back(x, y);
    return found;
}

// Blocking objects are never in the reached set themselves, so a neighbour on one of the four
// sides is enough; diagonals don't count. Reached::has answers false off the map, so border cells
// need no extra test.
bool touchable(const Reached& reached, int x, int y) {
    if (reached.has(x, y)) return true;
    for (auto [dx, dy] : {std::pair{-1, 0}, {0, -1}, {1, 0}, {0, 1}})
        if (reached.has(x + dx, y + dy)) return true;
    return false;
}

Reached reachedFromStart(const world::Area& area, const std::function<bool(int, int)>& avoid) {
    // Tiles are tested first, then blocking misc objects, then the caller's own test if one was
    // given. The misc index must be checked for -1 before miscBlocking is asked about it.
    auto passable = [&](int x, int y) {
        int32_t cell = area.getTile(x, y);
        if (Tile::isBlocking(cell, area, true)) return false;
        int m = miscAt(area, x, y);
        if (m >= 0 && area.miscBlocking(m)) return false;
        return !avoid || !avoid(x, y);
    };
    Reached seen(area.getTileWidth(), area.getTileHeight());
    // The start is taken as reached without asking passable, so it counts even when avoid would
    // refuse it.
    seen.add(area.startX(), area.startY());
    std::deque<std::pair<int, int>> open{{area.startX(), area.startY()}};
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop_front();
        for (auto [dx, dy] : {std::pair{-1, 0}, {0, -1}, {1, 0}, {0, 1}}) {
            int nx = x + dx, ny = y + dy;
            // The border test guards both passable's getTile and Reached::add, which does no range
            // check of its own.
            if (!area.contains(nx, ny) || seen.has(nx, ny) || !passable(nx, ny)) continue;
            seen.add(nx, ny);
            open.emplace_back(nx, ny);
        }
    }
    return seen;
}

void QuestRun::SetUp() {
    // Reaching the title comes first because it loads the tile table. The new game must then exist
    // before strong is called, since each follower is built with Main::player.
    shell.toTitle();
    ASSERT_GT(Tile::list.size(), 200u) << "the title screen loads the shipped tile table";
    Main::newGame("Orla", 0, 1, 3);
    Main::player->gainExp(Main::player->experienceToNextLevel(STRONG - 1));
    Main::player_team = {strong(3), strong(4), strong(5)};
    Main::SHOW_HELP = 999;
}

void QuestRun::finishQuestAt(int point) {
    // Answers complete without being played, so tests can open what depends on a finished quest.
    struct DoneQuest : world::quest::Quest {
        DoneQuest() : Quest(0, nullptr) {}
        bool isComplete() const override { return true; }
    };
    auto location = std::dynamic_pointer_cast<map::MapLocation>(map::MapPoint::at(point));
    // A failed assertion leaves only this helper, not the calling test, which goes on with the
    // location unchanged.
    ASSERT_NE(location, nullptr) << "point " << point << " is a location";
    location->area = std::make_shared<DoneQuest>();
}

std::shared_ptr<Follower> QuestRun::strong(int kind) {
    return std::make_shared<Follower>(Main::player, FollowerType::list[kind], STRONG - 1);
}

void QuestRun::enter(std::shared_ptr<world::Area> a, int x, int y) {
    area = std::move(a);
    // Uses the member, as the parameter has been moved from by now. The frame after it lets the
    // stage run once before the caller looks.
    Main::instance->enterArea(area, x, y, false);
    shell.headless->step();
}

void QuestRun::travelTo(int point, std::shared_ptr<world::Area> a) {
    auto location = std::dynamic_pointer_cast<map::MapLocation>(map::MapPoint::at(point));
    ASSERT_NE(location, nullptr) << "point " << point << " is a location";
    // Copied here and moved on the next line; the other way round, the location would be given an
    // empty pointer.
    location->area = a;
    area = std::move(a);
    if (Main::isArea()) {  // out to the world map first, without a save
        Main::instance->leaveArea(false);
        shell.pastMosaic();
    }
    location->enter();
    // Waits until the area on screen is the very one passed in, so the view of some other area
    // doesn't count as arrival.
    ASSERT_TRUE(stepUntil([this] { return Main::isArea() && Main::getArea().area == area; }));
}

world::AreaRenderer& QuestRun::view() { return Main::getArea(); }

world::Followers& QuestRun::party() { return *view().party(); }

std::pair<int, int> QuestRun::leaderCell() { return {party().tileX(), party().tileY()}; }

size_t QuestRun::popupCount() { return world_test::WalkTest::popups().size(); }

void QuestRun::readAll() {
    // Limited to 40 rounds so that a window that won't close can't hang the test. A queued box
    // also keeps the loop going, and the step at the top of the round gives it a frame to open.
    for (int i = 0; i < 40 && (!Main::menus.empty() || Main::open_menu); ++i) {
        shell.headless->step();
        // Checked again because the step above may have emptied the stack or left a null entry on
        // top.
        if (!Main::menus.empty() && Main::menus.back()) shell.escape();
        shell.headless->step(8);
    }
    shell.headless->step(2);
}

ui::MapViewer* QuestRun::openAreaMap() {
    const auto at = view().minimap->localToGlobal({world::MiniMap::SIZE * 1.5, world::MiniMap::SIZE * 1.5});
    shell.headless->click(at.x, at.y);
    shell.headless->step(2);
    // The cast gives null when the top child is something other than a map viewer, so callers
    // should test the result before using it.
    return dynamic_cast<ui::MapViewer*>(Main::peekLast());
}

std::optional<QuestRun::GoalMark> QuestRun::goalMark(const ui::MapViewer& viewer) {
    const auto& content = viewer.content();
    for (int i = 0; i < content.numChildren(); ++i)
        if (auto* text = dynamic_cast<const ui::Text*>(content.getChildAt(i))) {
            // The first text among the children is taken as the goal's name. Its glyph list has
            // three entries for each character, so 12 entries are read as 4 characters. The
            // position is the text's own, within the viewer's content.
            std::string name;
            for (size_t k = 0; k < text->glyphs().size() / 3; ++k) name += static_cast<char>(text->charAt(static_cast<int>(k)));
            return GoalMark{name, text->x, text->y};
        }
    return std::nullopt;
}

std::string QuestRun::topText() {
    // A queued box takes precedence over the one on screen. Anything that isn't a dialog box gives
    // an empty string.
    auto* box = dynamic_cast<ui::DialogBox*>(Main::open_menu ? Main::open_menu.get() : Main::peekLast());
    return box ? flat(box->getText()) : "";
}

std::string QuestRun::flat(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Stops at the first change, so the key isn't held into the new window or view. Close open windows
// before calling: one already open makes the first frame answer true.
bool QuestRun::pushAgainst(int key, int frames) {
    shell.headless->keyDown(key);
    bool happened = false;
    for (int i = 0; i < frames && !happened; ++i) {
        shell.headless->step();
        happened = !Main::isArea() || !Main::menus.empty() || Main::open_menu;
    }
    // Released whether or not something happened, with one more frame to take it in, so the key
    // doesn't stay down for the next step of the test.
    shell.headless->keyUp(key);
    shell.headless->step();
    return happened;
}

int QuestRun::fightOut() {
    auto battle = Main::getBattle().battle;
    // Runs the battle's own frames directly, without stepping the stage. The limit ends a battle
    // that never settles, and the caller then gets IN_PROGRESS back.
    for (int i = 0; i < 200000 && battle->result == Battle::IN_PROGRESS; ++i) battle->handleFrame();
    // Read before onEnd, which hands the screen back.
    int result = battle->result;
    Main::getBattle().onEnd();
    return result;
}

} // namespace quest_test
