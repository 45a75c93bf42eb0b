// What falls in a story fight before a person's first action: each fight against a deity
// begun again and again from the saves whole_road -keep=<folder> leaves, the moment the
// road's team first stood at the low end of the levels the fight's point announces (Aia's
// duel, which announces none, from the save before the woods' first visit), and run on
// the battle screen for the first 2.5 seconds of a new game's pace with nobody's hands on
// it (PersonsHands.h's FIRST_ACTION): the deity's opening cast and the strikes of those
// seconds. It counts the team's followers fallen by then. Lindi and Tak are fought from
// the save of their step whichever of the two the road met (the seed's parity picks), as
// are Ell and Vysara; the tournament's two rounds each from its save, the rival's with
// the team whole. Run from a build's run folder; not part of the suite.
//
//   story_fight_opening [rolls a save, 10 by default] [-dir=<folder of saves, "road-saves">]
//                       [fight ...: amber_isle, lindi, tak, mainland_road, ell, vysara,
//                       cooperation, case_closed, aia, boudri, rival] [-j<processes>, 3]
//                       [-v: the log of each save's worst opening]
//
// Prints a line a fight and save: "<fight> <road> (<team>): most fallen <n> of <team
// size>, on average <mean>, more than one in <k>/<rolls>", then a line a fight with the
// most fallen of every road.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "NewcomerWalk.h"
#include "PersonsHands.h"
#include "StoryBattle.h"
#include "WorkerProcesses.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "frame/FrameHarness.h"
#include "kit/ByteArray.h"
#include "kit/Keyboard.h"
#include "kit/Random.h"
#include "map/MapConfrontation.h"
#include "shell/Main.h"
#include "skill/BattleLog.h"

namespace {

constexpr int DEFAULT_ROLLS = 10;
constexpr int DEFAULT_PROCESSES = 3;
constexpr uint64_t FIRST_SEED = 9000;
constexpr int READ_FRAMES = 12;                     // a window in the way is closed this often
constexpr int SHOWN_WITHIN = 240;                   // frames the change of screen may take
constexpr const char* RESULT = "OPENING";           // a copy's line: OPENING|fight|road|team|size|most|sum|over|rolls
constexpr const char* DEFAULT_FOLDER = "road-saves";
constexpr const char* DIR = "-dir=";

using Fight = void (*)(map::MapConfrontation::Continuation);

struct Named {
    const char* name;
    Fight fight;
    const char* slot;  // the end of the kept save's name it is fought from
};

constexpr Named FIGHTS[] = {
    {"amber_isle", &map::MapConfrontation::amber_isle_fight, "-road-0-low"},
    {"lindi", &map::MapConfrontation::lindi_fight, "-road-1-low"},
    {"tak", &map::MapConfrontation::tak_fight, "-road-1-low"},
    {"mainland_road", &map::MapConfrontation::mainland_road_fight, "-road-3-low"},
    {"ell", &map::MapConfrontation::ell_fight, "-road-4-low"},
    {"vysara", &map::MapConfrontation::vysara_fight, "-road-4-low"},
    {"cooperation", &map::MapConfrontation::cooperation_fight, "-road-5-low"},
    {"case_closed", &map::MapConfrontation::case_closed_fight, "-road-9-low"},
    {"aia", &map::MapConfrontation::aia_fight, "-road-10-0"},
    {"boudri", &map::MapConfrontation::boudri_fight, "-road-13-low"},
    {"rival", &map::MapConfrontation::rival_fight, "-road-13-low"},
};

struct Options {
    int rolls = DEFAULT_ROLLS;
    int processes = DEFAULT_PROCESSES;
    std::string folder = DEFAULT_FOLDER;
    std::vector<std::string> only;
    bool verbose = false;
    WorkerProcesses::Part part;
    bool isCopy = false;
    std::vector<std::string> args;  // as given, for the copies
};

// One fight from one kept save.
struct Job {
    const Named* fight;
    std::filesystem::path save;
    std::string road;  // "<alignment>-<first follower>-<seed>"
};

int fail(const char* what) {
    std::fprintf(stderr, "story_fight_opening: %s\n", what);
    return 1;
}

bool ends(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Every asked fight with every save of its slot in the folder, in a fixed order.
std::vector<Job> jobs(const Options& o) {
    std::vector<std::filesystem::path> saves;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(o.folder, ec))
        saves.push_back(entry.path());
    std::sort(saves.begin(), saves.end());
    std::vector<Job> all;
    for (const Named& f : FIGHTS) {
        if (!o.only.empty() && std::find(o.only.begin(), o.only.end(), f.name) == o.only.end()) continue;
        for (const auto& save : saves) {
            const std::string name = save.filename().string();
            if (ends(name, f.slot)) all.push_back({&f, save, name.substr(0, name.size() - std::strlen(f.slot))});
        }
    }
    return all;
}

// The team as it goes in: its kinds in line with their levels, and the deity's.
std::string teamTold(const FollowerList& team) {
    std::ostringstream out;
    const char* sep = "";
    for (const auto& f : team) {
        out << sep << f->type->name << " L" << f->level + 1;
        sep = ", ";
    }
    out << "; deity L" << Main::player->level + 1;
    return out.str();
}

// One save's openings, rolled again and again.
class Openings {
public:
    explicit Openings(const Options& o) : o_(o) {}

    int run(const std::vector<Job>& all) {
        if (!harness_.toTitle()) return fail("the title screen never came");
        Main::SHOW_HELP = 999;  // the tutorial turned off in the options
        story_battle::fastestSpeed();
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        for (size_t i = 0; i < all.size(); ++i)
            if (o_.part.mine(static_cast<int>(i)))
                if (int r = weigh(all[i])) return r;
        return 0;
    }

private:
    const Options& o_;
    FrameHarness harness_{640, 448};

    int weigh(const Job& job) {
        kit::ByteArray file;
        try {
            file = Main::loadBytes(job.save.string());
        } catch (const std::exception& e) {
            return fail(e.what());
        }
        size_t size = 0, most = 0, sum = 0, over = 0;
        std::string team, worstLog;
        for (int roll = 0; roll < o_.rolls; ++roll) {
            kit::ByteArray bytes = file;
            Main::uncompress(bytes);
            if (!newcomer_walk::loadOnMap(harness_, bytes)) return fail("a saved game did not load");
            kit::Random::seed(FIRST_SEED + static_cast<uint64_t>(roll));
            job.fight->fight([] {});
            if (!Main::isBattle()) return fail("the fight never began");
            auto battle = Main::getBattle().battle;  // kept alive while it is weighed
            const FollowerList before = battle->team1;
            if (roll == 0) team = teamTold(before);
            const size_t fallen = opening(*battle, before);
            size = before.size();
            sum += fallen;
            over += fallen > 1;
            if (fallen > most || roll == 0) {
                most = fallen;
                if (o_.verbose) worstLog = "  " + std::string(job.fight->name) + " " + job.road + ", roll " + std::to_string(roll) + ":\n" + logged();
            }
            Main::closeAll();
        }
        std::printf("%s|%s|%s|%s|%zu|%zu|%zu|%zu|%d\n", RESULT, job.fight->name, job.road.c_str(), team.c_str(), size, most, sum,
                    over, o_.rolls);
        if (o_.verbose) std::printf("%s", worstLog.c_str());
        return 0;
    }

    // The battle run with no hands on it from the moment its screen runs (after the
    // change of screen) until a person's first action; the followers of the team that
    // have fallen by then.
    size_t opening(Battle& battle, const FollowerList& team) {
        for (int frame = 0; frame < SHOWN_WITHIN && !shown(); ++frame) step(frame);
        const long frames = PersonsHands::frames(PersonsHands::FIRST_ACTION);
        for (long frame = 0; frame < frames && battle.result == Battle::IN_PROGRESS; ++frame) step(frame);
        return static_cast<size_t>(std::count_if(team.begin(), team.end(), [](const auto& f) { return f->hp() <= 0; }));
    }

    // Whether the battle screen has begun its own frames.
    static bool shown() { return Main::isBattle() && Main::getBattle().frame >= 0 && Main::menus.empty(); }

    // One frame, a window in the way closed now and then as a person closes it.
    void step(long frame) {
        if (!Main::menus.empty() && frame % READ_FRAMES == READ_FRAMES - 1) harness_.headless->typeKey(kit::Keyboard::ESCAPE);
        harness_.steps(1);
    }

    // The battle log so far, its lines indented.
    static std::string logged() {
        std::string out;
        if (!skill::BattleLog::log) return out;
        for (const auto& entry : *skill::BattleLog::log) {
            out += "    " + entry.title + "\n";
            for (const auto& line : entry.children) out += "        " + line + "\n";
        }
        return out;
    }
};

struct Tally {
    std::string team;
    size_t size = 0, most = 0, sum = 0, over = 0;
    int rolls = 0;
};

// The copies' lines read back: fight, then road, each with its tally.
bool tally(const std::vector<std::string>& lines, std::map<std::string, std::map<std::string, Tally>>& cells) {
    for (const auto& line : lines) {
        if (line.rfind(RESULT, 0) != 0) {
            std::printf("%s\n", line.c_str());  // -v: a worst opening's log
            continue;
        }
        std::vector<std::string> f;
        std::stringstream in(line);
        for (std::string part; std::getline(in, part, '|');) f.push_back(part);
        if (f.size() != 9) return false;
        cells[f[1]][f[2]] = {f[3], std::stoul(f[4]), std::stoul(f[5]), std::stoul(f[6]), std::stoul(f[7]), std::stoi(f[8])};
    }
    return true;
}

int report(const Options& o, const std::vector<Job>& all) {
    WorkerProcesses workers("/proc/self/exe", o.args, o.processes);
    std::vector<std::string> lines;
    const bool ok = workers.gather(lines);
    std::map<std::string, std::map<std::string, Tally>> cells;
    if (!tally(lines, cells)) return fail("a copy wrote a result not understood");
    std::printf("Followers fallen in a story fight's first %.1f seconds, before a person's first action; %d rolls a save.\n",
                PersonsHands::FIRST_ACTION, o.rolls);
    for (const Named& f : FIGHTS) {
        auto it = cells.find(f.name);
        if (it == cells.end()) continue;
        size_t worst = 0;
        std::string roads;
        for (const auto& [road, t] : it->second) {
            std::printf("%s %s (%s): most fallen %zu of %zu, on average %.2f, more than one in %zu/%d\n", f.name, road.c_str(),
                        t.team.c_str(), t.most, t.size, static_cast<double>(t.sum) / std::max(t.rolls, 1), t.over, t.rolls);
            worst = std::max(worst, t.most);
            roads += (roads.empty() ? "" : " ") + std::to_string(t.most);
        }
        std::printf("%s: most fallen on any road %zu (road by road: %s)\n", f.name, worst, roads.c_str());
    }
    if (all.empty()) return fail("no kept save of the fights asked for in the folder");
    return ok ? 0 : fail("a copy failed; the figures above are short of its saves");
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (WorkerProcesses::parsePart(arg, o.part)) {
            o.isCopy = true;
            continue;
        }
        if (arg.rfind(DIR, 0) == 0) {
            o.folder = arg.substr(std::strlen(DIR));
            continue;
        }
        o.args.push_back(arg);
        if (arg == "-v") o.verbose = true;
        else if (arg.rfind("-j", 0) == 0) o.processes = std::atoi(arg.c_str() + 2);
        else if (arg[0] >= 'a' && arg[0] <= 'z') o.only.push_back(arg);
        else o.rolls = std::atoi(arg.c_str());
    }
    if (o.rolls <= 0 || o.processes <= 0) {
        std::fprintf(stderr, "usage: story_fight_opening [rolls] [-dir=folder] [fight ...] [-j<processes>] [-v]\n");
        return 2;
    }
    // The copies run in folders of their own: they are handed the folder whole.
    o.folder = (BenchFolder::runFolder() / o.folder).string();
    o.args.push_back(DIR + o.folder);
    const std::vector<Job> all = jobs(o);
    if (o.isCopy) return Openings(o).run(all);
    return report(o, all);
}
