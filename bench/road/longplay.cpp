// An hour of play at the game's frame rate, headless, to watch the process's memory:
// over and over, a place is entered from the world map, the party walks about, a group
// of its enemies is fought to the end, the place is left, the game is saved through the
// save screen and, every other round, loaded again through the title's load screen.
// Windows that open on the way (found items, results, level-ups) are dismissed with
// Escape as a player would. Resident memory is printed at the start, every five minutes
// of game time and at the end, with the peak. Run from the build folder, where the
// game's data lies; not part of the test suite.
//
//   ./longplay [minutes of game time, 60 by default]
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "SaveScreens.h"
#include "WindowDismisser.h"
#include "battle/Battle.h"
#include "controller/GameOver.h"
#include "frame/FrameHarness.h"
#include "kit/Keyboard.h"
#include "kit/Random.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/Window.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/Tile.h"

namespace {

constexpr int FPS = 24;
constexpr long REPORT_EVERY = 5L * 60 * FPS;  // five minutes of game time
constexpr int PLACES = 4;                     // the places visited in turn
constexpr int TEAM_LEVEL = 45;                // strong enough to win the early places' fights
constexpr int WALK_FRAMES = 10 * FPS;
constexpr int BATTLE_LIMIT = 6 * 60 * FPS;    // a fight that runs longer counts as stuck
constexpr int LEAD_LIMIT = 30 * FPS;          // for a view to come
constexpr int DISMISS_EVERY = 6;              // frames between two presses of Escape
const char* const SLOT = "longplay";

double residentMB() {
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

class LongPlay {
public:
    explicit LongPlay(long frames) : end_(frames) {}

    int run() {
        kit::Random::seed(11);
        if (!harness_.toMap()) return fail("the world map never came");
        strengthen();
        places_ = findPlaces();
        if (places_.empty()) return fail("no place to visit on the map");
        start_ = residentMB();
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        std::printf("start: %.1f MB resident\n", start_);
        for (int round = 0; frame_ < end_; ++round) {
            if (!visit(places_[static_cast<size_t>(round) % places_.size()])) return fail("a visit went wrong");
            if (!saveGame()) return fail("the save screen failed");
            if (round % 2 == 1 && !loadGame()) return fail("the load screen failed");
        }
        std::printf("end after %ld frames (%.0f minutes): %.1f MB resident, peak %.1f MB, growth %+.1f MB "
                    "(%+.1f MB since the first five minutes)\n",
                    frame_, frame_ / (60.0 * FPS), residentMB(), peakMB(), residentMB() - start_,
                    warm_ > 0 ? residentMB() - warm_ : 0.0);
        std::printf("areas entered %d, battles %d (lost %d, stuck %d), saves %d, loads %d, windows forced shut %d\n",
                    entered_, battles_, lost_, stuck_, saves_, loads_, forced_);
        return 0;
    }

private:
    FrameHarness harness_{640, 448};
    long end_, frame_ = 0;
    double start_ = 0, warm_ = 0;  // at the start, and once the places have all been made
    int entered_ = 0, battles_ = 0, lost_ = 0, stuck_ = 0, saves_ = 0, loads_ = 0, forced_ = 0;
    std::vector<int> places_;
    WindowDismisser dismisser_{harness_, {.every = DISMISS_EVERY, .stuckAfter = LEAD_LIMIT}};
    SaveScreens screens_{harness_, [this](bool dismiss) { frame(dismiss); }};

    int fail(const char* what) const {
        std::fprintf(stderr, "longplay: %s (frame %ld)\n", what, frame_);
        return 1;
    }

    // The first places of the map that have event sets and are no quests.
    static std::vector<int> findPlaces() {
        std::vector<int> out;
        for (size_t i = 0; i < map::MapPoint::list.size() && out.size() < PLACES; ++i) {
            auto* place = dynamic_cast<map::MapLocation*>(map::MapPoint::list[i].get());
            if (place && place->type == map::MapPoint::LOCATION && place->hasEvents()) out.push_back(static_cast<int>(i));
        }
        return out;
    }

    void strengthen() {
        Main::player_team.clear();
        for (int kind : {2, 7, 30, 12})
            Main::player_team.push_back(std::make_shared<Follower>(Main::player, FollowerType::list.at(kind), TEAM_LEVEL));
    }

    // One frame of play; windows the game opened on its own are dismissed as they come.
    void frame(bool dismiss = true) {
        harness_.frame();
        ++frame_;
        if (frame_ % REPORT_EVERY == 0) {
            if (frame_ == REPORT_EVERY) warm_ = residentMB();
            std::printf("%3ld min: %.1f MB resident (peak %.1f MB)\n", frame_ / (60L * FPS), residentMB(), peakMB());
        }
        if (dismiss) dismissWindows();
        if (dynamic_cast<GameOver*>(Main::instance->getView())) {
            ++lost_;
            GameOver::returnToLastCheckpoint();
            strengthen();
        }
    }

    void dismissWindows() {
        if (dismisser_.next() == WindowDismisser::Act::Closed) ++forced_;  // a window Escape does not close
    }

    template <class Done>
    bool until(Done done, int limit, bool dismiss = true) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame(dismiss);
        }
        return done();
    }

    bool visit(int point) {
        map::MapPoint::list[static_cast<size_t>(point)]->enter();
        if (!until(Main::isArea, LEAD_LIMIT)) return false;
        ++entered_;
        walk();
        if (!fight()) return false;
        if (!until([] { return Main::isArea() && Main::menus.empty(); }, LEAD_LIMIT)) return false;
        Main::instance->leaveArea(true);
        return until([] { return Main::isMap() && Main::menus.empty(); }, LEAD_LIMIT);
    }

    // Holds the arrow keys in turn, a few seconds each way.
    void walk() {
        for (int key : {kit::Keyboard::RIGHT, kit::Keyboard::DOWN, kit::Keyboard::LEFT, kit::Keyboard::UP}) {
            harness_.headless->keyDown(key);
            for (int i = 0; i < WALK_FRAMES / 4 && Main::isArea(); ++i) frame();
            harness_.headless->keyUp(key);
        }
        until(Main::isArea, BATTLE_LIMIT);  // a fight the walk ran into plays out
    }

    // The party touches the nearest enemy on the area, as walking into it would, and the
    // battle plays to its end and back to the area.
    bool fight() {
        auto& view = Main::getArea();
        auto* party = view.party();
        auto& area = *view.area;
        int best = -1, bx = 0, by = 0;
        for (int y = 0; party && y < area.getTileHeight(); ++y)
            for (int x = 0; x < area.getTileWidth(); ++x) {
                if (!area.isEnemy(area.getTile(x, y))) continue;
                int d = std::abs(x - party->tileX()) + std::abs(y - party->tileY());
                if (best < 0 || d < best) best = d, bx = x, by = y;
            }
        if (best < 0) return true;  // nothing left to fight here
        area.hitEvent(world::Tile::unpackEvent(area.getTile(bx, by)) - 1, *party, bx, by);
        if (!until(Main::isBattle, LEAD_LIMIT)) return false;
        ++battles_;
        if (!until([] { return !Main::isBattle(); }, BATTLE_LIMIT)) {
            ++stuck_;
            return false;
        }
        return true;
    }

    bool saveGame() {
        if (!screens_.save(SLOT)) return false;
        ++saves_;
        return true;
    }

    // Back to the title, and the saved slot chosen on its load screen.
    bool loadGame() {
        if (!screens_.load(SLOT)) return false;
        ++loads_;
        return true;
    }
};

} // namespace

int main(int argc, char** argv) {
    long minutes = argc > 1 ? std::atol(argv[1]) : 60;
    if (minutes <= 0) {
        std::fprintf(stderr, "usage: longplay [minutes of game time]\n");
        return 2;
    }
    return LongPlay(minutes * 60 * FPS).run();
}
