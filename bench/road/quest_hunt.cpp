// How long a newcomer takes to find a quest's goal from what the game shows: a saved game
// loaded, the quest's point travelled to from the world map, and the quest walked by the
// quest's feet with sight (QuestWalk.h: only the explored cells and what stands on them,
// the guiding light while it is on the screen, and the place the area map marks, if it
// marks one), at an arrow key a frame, as a person holds the keys; a rock room is pushed
// through as the road's hands push it (RockPuzzle.h), and water that bars what is seen
// is crossed on planks (PlankHands.h), and a door that leads back to the world map is
// travelled in again. The area map is looked at as a person looks at it (where the quest
// shows one; the dark cave hides it): on arrival and every few minutes, each look taking a
// few seconds of the game's time. The battles on the way are fought by the road's story hands
// at the game's own speed, and the pages read at their pace. The hunt ends at the goal:
// Aia's marked cell in the woods, the ruler's door in the volcano, elsewhere the quest
// finished or its closing encounter begun. Run from a build's run folder; not part of
// the suite.
//
//   quest_hunt <saved game file> <quest point, e.g. "Lost Woods"> [runs, 3] [-first=<run>, 0]
//              [-limit=<minutes>, 60] [-v]
//
// Each run loads the save afresh and seeds the game's dice anew (run n with seed 7000 + n,
// so two builds meet the same quests), and a quest the save has not yet entered is
// generated anew each run. Prints a line a run: "<quest> run <n>: goal reached in <m:ss>
// of game time (walking <m:ss>, <b> battles in <m:ss>), <cells> of <all> cells explored,
// <steps> steps edge, <steps> steps light, <steps> steps mark" (what the steps followed)
// or "... not reached in <m:ss>: <why> (...)", then the runs' median. With -v, a line
// every half minute of the hunt with the party's cell, and what the hunt knows of the map
// when it finds nothing more to try; ROAD_TRACE=1 (=2) tells the feet's reasons (and each
// step after the light).
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "NewcomerWalk.h"
#include "PlankHands.h"
#include "QuestWalk.h"
#include "RockPuzzle.h"
#include "SavedGameFile.h"
#include "StoryHands.h"
#include "controller/GameOver.h"
#include "cutscenes/EncounterScene.h"
#include "kit/ByteArray.h"
#include "kit/Keyboard.h"
#include "kit/Random.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"
#include "world/MiniMap.h"
#include "world/Tile.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/Quest.h"
#include "world/quest/Volcano1.h"
#include "world/quest/Woods1.h"

namespace {

constexpr int FPS = 24;
constexpr int DEFAULT_RUNS = 3;
constexpr int DEFAULT_LIMIT_MINUTES = 60;
constexpr uint64_t FIRST_SEED = 7000;
constexpr int MAP_LOOK = 4 * FPS;             // frames a look at the area map takes
constexpr int MAP_LOOK_EVERY = 3 * 60 * FPS;  // frames of the hunt between two looks
constexpr int ARRIVAL_LIMIT = 60 * FPS;       // frames the travel and the opening lines may take

int fail(const std::string& why) {
    std::fprintf(stderr, "quest_hunt: %s\n", why.c_str());
    return 1;
}

std::string clock(long frames) {
    char s[24];
    const long seconds = frames / FPS;
    std::snprintf(s, sizeof s, "%ld:%02ld", seconds / 60, seconds % 60);
    return s;
}

// The place the area map marks as the goal, where it marks one.
std::optional<std::pair<int, int>> markOf(const world::Area& area) {
    if (auto goal = area.shownGoal()) return std::make_pair(goal->x, goal->y);
    return std::nullopt;
}

bool holdsMisc(const world::Area& area, int m) {
    const int event = area.layout().firstMisc() + m + 1;
    for (int y = 0; y < area.getTileHeight(); ++y)
        for (int x = 0; x < area.getTileWidth(); ++x)
            if (world::Tile::unpackEvent(area.getTile(x, y)) == event) return true;
    return false;
}

// Whether the quest's goal has been reached: the woods' trigger touched (it gives way to
// the exit), the volcano's door gone through, else the quest finished, the story moved on
// or the closing encounter begun.
bool goalReached(const world::quest::Quest& quest, int step) {
    if (dynamic_cast<const world::quest::Woods1*>(&quest)) return !holdsMisc(quest, world::quest::Woods1::TRIGGER);
    if (auto* volcano = dynamic_cast<const world::quest::Volcano1*>(&quest)) return volcano->isComplete();
    return quest.isComplete() || map::MapPoint::getPart() > step ||
           (Main::instance && dynamic_cast<cutscenes::EncounterScene*>(Main::instance->getView()));
}

size_t exploredCells(const world::Area& area) {
    size_t n = 0;
    for (int y = 0; y < area.getTileHeight(); ++y)
        for (int x = 0; x < area.getTileWidth(); ++x) n += !world::Tile::isHidden(area.getTile(x, y));
    return n;
}

std::shared_ptr<map::MapPoint> pointNamed(const std::string& name) {
    for (int i = 0;; ++i) {
        auto p = map::MapPoint::at(i);
        if (!p) return nullptr;
        if (p->name == name) return p;
    }
}

struct Hunt {
    bool reached = false;
    std::string why;
    long frames = 0, battleFrames = 0;
    int battles = 0;
    size_t explored = 0, cells = 0;
    std::map<std::string, long> followed;  // steps by what they followed
};

class Hunter {
public:
    Hunter(FrameHarness& harness, bool verbose) : harness_(harness), verbose_(verbose) {}

    Hunt run(map::MapPoint& point, long limit) {
        Hunt hunt;
        const int step = map::MapPoint::getPart();
        point.enter();
        if (!arrive()) return hunt.why = "the quest's area never came", hunt;
        auto area = Main::getArea().area;
        auto* quest = dynamic_cast<world::quest::Quest*>(area.get());
        if (!quest) return hunt.why = "the point is no quest", hunt;
        quest_walk::QuestWalk feet(harness_, [] {}, true);
        story_hands::StoryHands hands(harness_, [] { return size_t(0); });
        plank_hands::PlankHands planks(harness_);
        rock_puzzle::RockPuzzle puzzle(harness_);
        const long start = Main::ct;
        long nextLook = 0, nextTrace = 0;
        size_t battlesSeen = 0;
        while (Main::ct - start < limit) {
            if (goalReached(*quest, step)) {
                hunt.reached = true;
                break;
            }
            if (hands.defeats() > 0) {
                hunt.why = "a battle was lost";
                break;
            }
            // A door that led back to the world map: the quest is travelled to again, and the
            // door is not tried again.
            if (newcomer_walk::NewcomerWalk::quietOnMap()) {
                feet.leftBy();
                point.enter();
                if (!arrive()) {
                    hunt.why = "the quest's area never came back";
                    break;
                }
                continue;
            }
            const bool walking = Main::isArea() && newcomer_walk::NewcomerWalk::nothingOpen() &&
                                 !dynamic_cast<GameOver*>(Main::instance->getView());
            if (!walking) {
                if (Main::isBattle()) ++hunt.battleFrames;
                if (!planks.shop()) hands.frame(planks.choices());
                if (hands.battles().size() != battlesSeen) battlesSeen = hands.battles().size(), feet.fought();
                continue;
            }
            if (Main::ct - start >= nextLook) {
                feet.markedGoal(lookAtAreaMap());
                nextLook = Main::ct - start + MAP_LOOK_EVERY;
                continue;
            }
            auto* party = Main::getArea().party();
            if (auto* room = dynamic_cast<world::quest::BlockPuzzle*>(Main::getArea().area.get())) {
                if (!party || !party->standing()) harness_.steps(1);
                else if (!puzzle.step(*room, *party)) {
                    hunt.why = "no pushes solve the rock room as it stands";
                    break;
                }
                continue;
            }
            auto result = feet.step(true);
            if (result == quest_walk::QuestWalk::Step::Stuck && party && planks.step(*Main::getArea().area, *party))
                result = quest_walk::QuestWalk::Step::Moved;
            if (!feet.following().empty()) ++hunt.followed[feet.following()];
            if (verbose_ && Main::ct - start >= nextTrace) {
                nextTrace = Main::ct - start + 30 * FPS;
                auto* leader = Main::isArea() ? Main::getArea().party() : nullptr;
                std::printf("    %s at (%d, %d) after %s, %zu cells explored\n", clock(Main::ct - start).c_str(), leader ? leader->tileX() : -1,
                            leader ? leader->tileY() : -1, feet.following().c_str(), exploredCells(*area));
            }
            if (result == quest_walk::QuestWalk::Step::Stuck) {
                hunt.why = "nothing more seen to try";
                if (verbose_) dump(*area);
                break;
            }
        }
        hunt.frames = Main::ct - start;
        hunt.battles = static_cast<int>(hands.battles().size());
        hunt.explored = exploredCells(*area);
        hunt.cells = static_cast<size_t>(area->getTileWidth()) * area->getTileHeight();
        if (!hunt.reached && hunt.why.empty()) hunt.why = "time ran out";
        return hunt;
    }

private:
    FrameHarness& harness_;
    bool verbose_;

    // What the hunt knows of the area, around the party: blanks unexplored, # blocking,
    // e a group, digits and letters misc objects, @ the party, * the light, G the mark.
    static void dump(const world::Area& area) {
        auto* party = Main::getArea().party();
        const int px = party ? party->tileX() : 0, py = party ? party->tileY() : 0;
        const auto l = area.layout();
        const auto mark = markOf(area);
        for (int y = 0; y < area.getTileHeight(); ++y) {
            std::string row;
            for (int x = 0; x < area.getTileWidth(); ++x) {
                const int32_t cell = area.getTile(x, y);
                const int c = world::Tile::unpackEvent(cell) - 1;
                char ch = world::Tile::isHidden(cell) ? ' ' : world::Tile::isBlocking(cell, area) ? '#' : '.';
                if (c >= l.firstMisc()) ch = static_cast<char>('0' + std::min(c - l.firstMisc(), 9));
                else if (c >= 0 && c < l.firstItem()) ch = 'e';
                else if (c >= 0) ch = world::Tile::isHidden(cell) ? ch : 'c';
                if (mark && x == mark->first && y == mark->second) ch = 'G';
                if (x == px && y == py) ch = '@';
                row += ch;
            }
            std::printf("    %s\n", row.c_str());
        }
    }

    // The travel's mosaic and the quest's opening lines, read, until the party stands.
    bool arrive() {
        story_hands::StoryHands hands(harness_, [] { return size_t(0); });
        for (int frame = 0; frame < ARRIVAL_LIMIT; ++frame) {
            if (Main::isArea() && newcomer_walk::NewcomerWalk::nothingOpen() && frame > FPS) return true;
            hands.frame({});
        }
        return false;
    }

    // A click on the mini-map, a look at the area map, and Escape: the mark it shows, if any.
    std::optional<std::pair<int, int>> lookAtAreaMap() {
        auto& view = Main::getArea();
        if (!view.minimap || !view.minimap->visible) return std::nullopt;  // a dark cave hides it
        const auto at = view.minimap->localToGlobal({world::MiniMap::SIZE * 1.5, world::MiniMap::SIZE * 1.5});
        harness_.headless->click(at.x, at.y);
        harness_.steps(MAP_LOOK);
        const auto mark = Main::isArea() ? markOf(*Main::getArea().area) : std::nullopt;
        if (verbose_ && mark) std::printf("    the area map marks (%d, %d)\n", mark->first, mark->second);
        harness_.headless->typeKey(kit::Keyboard::ESCAPE);
        harness_.steps(FPS / 2);
        return mark;
    }
};

} // namespace

int main(int argc, char** argv) {
    constexpr const char* USAGE = "usage: quest_hunt <saved game file> <quest point> [runs] [-first=<run>] [-limit=<minutes>] [-v]";
    if (argc < 3) return fail(USAGE);
    int runs = DEFAULT_RUNS, limitMinutes = DEFAULT_LIMIT_MINUTES, firstRun = 0;
    bool verbose = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "-v") == 0) verbose = true;
        else if (std::strncmp(argv[i], "-limit=", 7) == 0) limitMinutes = std::atoi(argv[i] + 7);
        else if (std::strncmp(argv[i], "-first=", 7) == 0) firstRun = std::atoi(argv[i] + 7);
        else if (argv[i][0] == '-') return fail(USAGE);
        else runs = std::atoi(argv[i]);
    }
    kit::ByteArray file;
    if (std::string error; !saved_game_file::read(argv[1], file, error)) return fail(error);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    FrameHarness harness{640, 448};
    if (!harness.toTitle()) return fail("the title screen never came");
    Main::SHOW_HELP = 999;  // the tutorial turned off in the options
    const std::string name = argv[2];
    std::vector<long> times;
    for (int run = firstRun; run < firstRun + runs; ++run) {
        kit::ByteArray bytes = file;
        Main::uncompress(bytes);
        if (!newcomer_walk::loadOnMap(harness, bytes)) return fail("the saved game did not load");
        kit::Random::seed(FIRST_SEED + static_cast<uint64_t>(run));
        auto point = pointNamed(name);
        if (!point || !point->isVisible()) return fail(name + " is not on the map of this save");
        Hunter hunter(harness, verbose);
        const Hunt hunt = hunter.run(*point, static_cast<long>(limitMinutes) * 60 * FPS);
        std::printf("%s run %d: ", name.c_str(), run);
        if (hunt.reached) std::printf("goal reached in %s of game time", clock(hunt.frames).c_str());
        else std::printf("not reached in %s: %s", clock(hunt.frames).c_str(), hunt.why.c_str());
        std::printf(" (walking %s, %d battles in %s), %zu of %zu cells explored", clock(hunt.frames - hunt.battleFrames).c_str(),
                    hunt.battles, clock(hunt.battleFrames).c_str(), hunt.explored, hunt.cells);
        for (const auto& [what, steps] : hunt.followed) std::printf(", %ld steps %s", steps, what.c_str());
        std::printf("\n");
        times.push_back(hunt.reached ? hunt.frames : -1);
    }
    std::sort(times.begin(), times.end(), [](long a, long b) { return (a < 0 ? LONG_MAX : a) < (b < 0 ? LONG_MAX : b); });
    const long median = times[times.size() / 2];
    std::printf("%s: median %s\n", name.c_str(), median < 0 ? "not reached" : clock(median).c_str());
    return 0;
}
