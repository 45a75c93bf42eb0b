// Writes the game's main views, as a player sees them in the game's window (640 x 448),
// into a folder as PNG files: the title screen, a new game's world map, an area of the
// shipped tables with the party on it, a battle after its first attacks and the same
// battle at its end. Run it from the build folder, where the game's data lies:
//
//   ./screenshots <folder> [view ...]     (every view when none is named)
//
// Each view is made by the game's own calls on a headless stage with a fixed seed, so
// the pictures change only when the game does. Exits with 1 when a view never came.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "ShotRun.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/SkillIcon.h"
#include "kit/System.h"
#include "map/MapLocation.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "transition/Mosaic.h"
#include "ui/BounceWriter.h"
#include "world/Area.h"

namespace {

constexpr int GOOD = 2, FIRST_KIND = 12, LEVEL = 12;
constexpr int TEAM[] = {3, 2, 4}, FOES[] = {9, 8, 6};
constexpr int SETTLE = 30;  // frames for a view's arrival and first movements
constexpr int BATTLE_FRAMES = 40000;  // a whole battle at the quickest speed, with room to spare

bool title(ShotRun& run) {
    return run.until([] { return Main::instance && dynamic_cast<MainMenu*>(Main::instance->getView()); }) &&
           (run.steps(transition::Mosaic::FRAMES + 1), true);
}

// A new game of a Good deity, the tutorial off, on its world map.
bool worldMap(ShotRun& run) {
    if (!title(run)) return false;
    Main::SHOW_HELP = 999;
    Main::instance->initPlayer("Orla", 0, GOOD, FIRST_KIND);
    return run.until(Main::isMap) && (run.steps(SETTLE), true);
}

// An area of the first terrain with its event set, generated as a visit makes it, the
// party at its start.
bool area(ShotRun& run) {
    if (!worldMap(run)) return false;
    Main::player_team.push_back(std::make_shared<Follower>(Main::player, FollowerType::list.at(TEAM[0]), LEVEL));
    auto place = std::make_shared<map::MapLocation>("", "", 0, 0, 0, 0);
    auto ground = map::MapLocation::newArea(0, place->makeEvents());
    Main::instance->enterArea(ground, ground->startX(), ground->startY(), false);
    return run.until(Main::isArea) && (run.steps(SETTLE), true);
}

// Three of the player's followers against three, in a bog, at the quickest speed.
bool battleStart(ShotRun& run, std::shared_ptr<Battle>& battle) {
    if (!title(run)) return false;
    Main::SHOW_HELP = 999;
    BattleRenderer::FRAME_RATE = BattleRenderer::MIN_FR;
    Main::newGame("Orla", 0, GOOD, TEAM[0]);
    Main::player->level = LEVEL;  // followers above their deity's level would not fight
    auto enemy = std::make_shared<Deity>(0, LEVEL);
    battle = std::make_shared<Battle>(Main::player, enemy);
    for (int kind : TEAM) battle->team1.push_back(std::make_shared<Follower>(Main::player, FollowerType::list.at(kind), LEVEL));
    for (int kind : FOES) battle->team2.push_back(std::make_shared<Follower>(enemy, FollowerType::list.at(kind), 2));
    Main::player_team = battle->team1;
    Main::instance->startBattle(battle, BattleRenderer::BOG, [] {}, false);
    return run.until(Main::isBattle);
}

bool attackShown() {
    auto& screen = Main::getBattle();
    for (int i = 0; i < screen.numChildren(); ++i)
        if (dynamic_cast<_FollowerRenderer::SkillIcon*>(screen.getChildAt(i))) return true;
    return false;
}

// The battle once a skill's icon shows over its user.
bool battle(ShotRun& run) {
    std::shared_ptr<Battle> fight;
    return battleStart(run, fight) && run.until(attackShown) && (run.steps(4), true);
}

// The same battle at its end, its caption on the screen.
bool battleEnd(ShotRun& run) {
    std::shared_ptr<Battle> fight;
    return battleStart(run, fight) && run.until([] { return Main::getBattle().writer != nullptr; }, BATTLE_FRAMES) &&
           (run.steps(12), true);
}

struct View {
    const char* name;
    std::function<bool(ShotRun&)> lead;
};

const std::vector<View> VIEWS{{"title", title}, {"world-map", worldMap}, {"area", area}, {"battle", battle},
                              {"battle-end", battleEnd}};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: screenshots <folder> [view ...]\nviews:";
        for (const auto& v : VIEWS) std::cerr << " " << v.name;
        std::cerr << "\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path folder = fs::absolute(argv[1]);
    fs::create_directories(folder);
    std::vector<std::string> wanted(argv + 2, argv + argc);
    for (const auto& name : wanted)
        if (std::none_of(VIEWS.begin(), VIEWS.end(), [&](const View& v) { return name == v.name; })) {
            std::cerr << "no view named " << name << "\n";
            return 2;
        }
    kit::System::setWorkingFolder(kit::System::executableFolder());  // where the game's data lies
    const fs::path settings = fs::temp_directory_path() / ("quorveld-screenshots-" + std::to_string(::getpid()));
    int failed = 0;
    for (const auto& view : VIEWS) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), view.name) == wanted.end()) continue;
        ShotRun run(settings);
        if (!view.lead(run)) {
            std::cerr << view.name << ": the view never came\n";
            ++failed;
            continue;
        }
        run.save(folder, view.name);
        std::cout << (folder / (std::string(view.name) + ".png")).string() << "\n";
    }
    fs::remove_all(settings);
    return failed ? 1 : 0;
}
