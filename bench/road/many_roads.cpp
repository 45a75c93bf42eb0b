// The story fights' odds over many whole roads: the nine roads (three alignments, three
// first followers) of each seed asked for, played as whole_road plays them (RoadPlayer.h,
// whose opening comment in whole_road.cpp gives the rules of thumb of its hands), several
// at once, each in a process of its own (ProcessPool.h). After its road, each copy fights
// every story fight again from the road's saves with a person's hands (PersonsHands.h):
// from the save made when the team first stood at the fight's announced low level and from
// the one before its first try at the middle; Lindi's Stand and Tak's Pass from the same
// step's saves whichever of the two the road took, and Keirwood Dell and Ansitan Gate
// (Vysara) likewise, for a person may take either; Aia's duel from the save before the
// woods' first visit; and the tournament's two rounds in a row. The first process gathers
// the cells (OddsTally.h) and prints, per fight and save, the spread of the shares won over
// the roads (the lowest, the tenth percentile, the median), every cell short of the goal
// (won one in three from the low save, one in two from the middle, the woods' first visit
// and for the tournament's two rounds in a row; drawn at most one in twenty) and every road
// that did not reach the credits, with where and why it stopped. A road that has taken the
// game time it may take stops where it stands and says in which quest or step, and why.
//
// Each road's whole report goes to a file of the logs folder, "<alignment>-<first
// follower>-<seed>.txt", and the cells and roads, as they come, to "cells.txt" there, so
// that a run cut short keeps what it found; -tally= weighs such files again without
// playing anything.
// Run from a release build's run folder; not part of the test suite.
//
//   many_roads [seeds: n, a-b or a,b,c; 1-5 by default] [Good|Neutral|Evil ...]
//              [-j=<roads at once, 3>] [-odds=<fights a cell, 50>]
//              [-limit=<minutes of game time a road may take, 1800>] [-nohelp]
//              [-logs=<folder, many-roads>] [-keep] [-tally=<cells file>[,<cells file>...]]
// With -keep, each road's saves are kept in the logs folder's "saves", named as whole_road's
// -keep names them, for story_fight_from_save.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "Newcomer.h"
#include "OddsTally.h"
#include "ProcessPool.h"
#include "RoadPlayer.h"
#include "frame/FrameHarness.h"
#include "kit/SoundMixer.h"
#include "model/FollowerType.h"

namespace {

constexpr int DEFAULT_WIDTH = 3;
constexpr int DEFAULT_ODDS = 50;
constexpr double DEFAULT_LIMIT = 30 * 60;  // minutes of game time: twice what most roads take to the credits
constexpr size_t FIRST_SEED = 1, LAST_SEED = 5;
constexpr const char* ROAD = "-road=";  // a copy's one road: "<alignment>/<first follower 0..2>/<seed>"
constexpr const char* USAGE = "usage: many_roads [seeds: n, a-b or a,b,c] [Good|Neutral|Evil ...] [-j=N] [-odds=N] "
                              "[-limit=minutes] [-nohelp] [-logs=folder] [-keep] [-tally=file[,file...]]";

struct Options {
    std::vector<size_t> seeds;
    std::vector<std::string> alignments;
    int width = DEFAULT_WIDTH;
    int odds = DEFAULT_ODDS;
    double limit = DEFAULT_LIMIT;
    bool help = true;
    bool keep = false;  // each road's saves kept, in the logs folder's "saves"
    std::string logs = "many-roads";
    std::vector<std::string> tally;
    std::string road;  // set in a copy
};

int fail(const std::string& what) {
    std::fprintf(stderr, "many_roads: %s\n", what.c_str());
    return 1;
}

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep))
        if (!part.empty()) out.push_back(part);
    return out;
}

bool parseSeeds(const std::string& arg, std::vector<size_t>& seeds) {
    for (const auto& part : split(arg, ',')) {
        size_t a = 0, b = 0;
        char dash = 0;
        std::istringstream in(part);
        if (!(in >> a)) return false;
        if (in >> dash) {
            if (dash != '-' || !(in >> b) || b < a) return false;
        } else {
            b = a;
        }
        for (size_t s = a; s <= b; ++s) seeds.push_back(s);
    }
    return !seeds.empty();
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* name) { return arg.substr(std::strlen(name)); };
        if (arg.rfind("-j=", 0) == 0) o.width = std::atoi(value("-j=").c_str());
        else if (arg.rfind("-odds=", 0) == 0) o.odds = std::atoi(value("-odds=").c_str());
        else if (arg.rfind("-limit=", 0) == 0) o.limit = std::atof(value("-limit=").c_str());
        else if (arg == "-nohelp") o.help = false;
        else if (arg == "-keep") o.keep = true;
        else if (arg.rfind("-keep=", 0) == 0) o.logs = value("-keep="), o.keep = true;
        else if (arg.rfind("-logs=", 0) == 0) o.logs = value("-logs=");
        else if (arg.rfind("-tally=", 0) == 0) o.tally = split(value("-tally="), ',');
        else if (arg.rfind(ROAD, 0) == 0) o.road = value(ROAD);
        else if (arg == "Good" || arg == "Neutral" || arg == "Evil") o.alignments.push_back(arg);
        else if (!parseSeeds(arg, o.seeds)) return false;
    }
    if (o.seeds.empty())
        for (size_t s = FIRST_SEED; s <= LAST_SEED; ++s) o.seeds.push_back(s);
    return o.width > 0 && o.odds >= 0;
}

// ---- A copy: one road ----

int playRoad(const Options& o) {
    std::string alignment;
    int starter = -1;
    size_t seed = 0;
    const auto parts = split(o.road, '/');
    if (parts.size() != 3) return fail("a road is <alignment>/<first follower>/<seed>");
    alignment = parts[0], starter = std::atoi(parts[1].c_str()), seed = std::strtoul(parts[2].c_str(), nullptr, 10);
    const newcomer::Plan* plan = nullptr;
    for (const auto& p : newcomer::plans())
        if (alignment == p.name) plan = &p;
    if (!plan || starter < 0 || starter > 2) return fail("no such road: " + o.road);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    FrameHarness harness{640, 448};
    // Sounds end by the game's frames, as whole_road has them.
    kit::SoundMixer::setClock([] { return Main::ct / static_cast<double>(road::FPS); });
    if (!harness.toTitle()) return fail("the title screen never came");
    road::RoadPlayer player(harness, *plan, starter, seed);
    road::RoadPlayer::Options options;
    options.odds = o.odds;
    options.compare = false;  // a person's hands alone: the program's are whole_road's to weigh
    options.help = o.help;
    options.limit = o.limit;
    if (o.keep) options.keep = (BenchFolder::runFolder() / o.logs / "saves").string();
    const bool credits = player.play(options);
    for (const auto& cell : player.cells()) std::printf("%s\n", odds_tally::line(cell).c_str());
    std::printf("%s\n", odds_tally::line(odds_tally::Road{player.road(), credits, player.why()}).c_str());
    return 0;
}

// ---- The first process: the roads shared out and weighed ----

struct Job {
    std::string road;  // as a copy is given it
    std::string file;  // its report's file name
};

std::vector<Job> jobs(const Options& o) {
    std::vector<Job> out;
    for (size_t seed : o.seeds)
        for (const auto& plan : newcomer::plans()) {
            if (!o.alignments.empty() && std::find(o.alignments.begin(), o.alignments.end(), plan.name) == o.alignments.end())
                continue;
            for (int s = 0; s < 3; ++s) {
                const std::string kind = FollowerType::list.at(static_cast<size_t>(plan.starters.at(static_cast<size_t>(s))))->name;
                out.push_back({std::string(plan.name) + "/" + std::to_string(s) + "/" + std::to_string(seed),
                               std::string(plan.name) + "-" + kind + "-" + std::to_string(seed) + ".txt"});
            }
        }
    return out;
}

int weighFiles(const Options& o) {
    odds_tally::OddsTally tally;
    for (const auto& name : o.tally) {
        std::ifstream in(BenchFolder::runFolder() / name);
        if (!in) return fail("cannot read " + name);
        for (std::string text; std::getline(in, text);) tally.add(text);
    }
    tally.print(stdout);
    return 0;
}

int playRoads(const Options& o, const std::string& self, const std::vector<std::string>& passOn) {
    namespace fs = std::filesystem;
    const fs::path folder = BenchFolder::runFolder() / o.logs;
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::ofstream cells(folder / "cells.txt", std::ios::app);
    if (!cells) return fail("cannot write " + (folder / "cells.txt").string());
    const std::vector<Job> all = jobs(o);
    std::vector<std::ofstream> reports;
    std::vector<ProcessPool::Args> args;
    for (const Job& j : all) {
        reports.emplace_back(folder / j.file);
        ProcessPool::Args a = passOn;
        a.push_back(ROAD + j.road);
        args.push_back(a);
    }
    std::printf("%zu roads, %d at once, %d fights a cell; each road's report in %s\n", all.size(), o.width, o.odds,
                folder.string().c_str());
    odds_tally::OddsTally tally;
    std::map<size_t, int> shortOf;  // cells short of the goal, by job
    std::vector<size_t> failed;
    ProcessPool pool(self, o.width);
    const bool ok = pool.run(args, [&](size_t job, const std::string& text) {
        reports[job] << text << '\n' << std::flush;
        odds_tally::Cell cell;
        odds_tally::Road road;
        if (odds_tally::parse(text, cell)) {
            tally.add(cell);
            shortOf[job] += odds_tally::shortfall(cell).has_value();
        } else if (odds_tally::parse(text, road)) {
            tally.add(road);
            std::printf("%s: %s; %d cells short of the goal\n", road.road.c_str(),
                        road.credits ? "credits reached" : ("stopped: " + road.why).c_str(), shortOf[job]);
        } else {
            return;
        }
        cells << text << '\n' << std::flush;
    }, &failed);
    for (size_t job : failed) std::printf("%s: the copy failed; see %s\n", all[job].road.c_str(), all[job].file.c_str());
    tally.print(stdout);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return fail(USAGE);
    if (!o.road.empty()) return playRoad(o);
    if (!o.tally.empty()) return weighFiles(o);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The kinds' names are read with the game's catalogues.
    FrameHarness harness{640, 448};
    if (!harness.toTitle()) return fail("the title screen never came");
    std::vector<std::string> passOn{"-odds=" + std::to_string(o.odds), "-limit=" + std::to_string(o.limit)};
    if (!o.help) passOn.push_back("-nohelp");
    if (o.keep) passOn.push_back("-keep=" + (BenchFolder::runFolder() / o.logs).string());
    return playRoads(o, "/proc/self/exe", passOn);
}
