#pragma once
// One whole game played from the title's new game along the story's steps, for
// whole_road (its opening comment gives the rules of thumb): NewcomerWalk trains the
// team in the open places, StoryHands plays the scenes and fights a story step opens,
// SaveScreens saves before each step and takes the game up again from the title's load
// screen. It prints a line a story step (with the step's slowest frame and the memory
// held at its end), the frames slower than a player would feel, the game's closing line
// and, when asked, each story fight's odds from the saves made before it.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BeforeStoryFight.h"
#include "ItemShop.h"
#include "Newcomer.h"
#include "NewGameScreens.h"
#include "LastingBoosts.h"
#include "NewcomerWalk.h"
#include "PlankHands.h"
#include "QuestWalk.h"
#include "RockPuzzle.h"
#include "SaveScreens.h"
#include "StoryBattle.h"
#include "StoryHands.h"
#include "TeamChoice.h"
#include "WindowDismisser.h"
#include "controller/Credits.h"
#include "controller/GameOver.h"
#include "kit/Keyboard.h"
#include "world/quest/BlockPuzzle.h"
#include "frame/FrameHarness.h"
#include "kit/ByteArray.h"
#include "kit/Random.h"
#include "map/MapConfrontation.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/items/ItemList.h"

namespace road {

constexpr int FPS = 24;
constexpr long VISIT_LIMIT = 24L * 60 * 30;  // frames of one visit: far beyond any scene and its fights
constexpr long QUEST_LIMIT = 24L * 60 * 120; // frames of one quest
constexpr int FIGHT_TRIES = 4;               // story fights tried before the road gives up
constexpr int QUEST_TRIES = 8;               // visits of a quest before the road gives up, rests apart
constexpr int QUEST_VISITS = 40;             // visits of a quest before the road gives up, rests included
constexpr int DEFEATS_TO_ROPE = 3;           // defeats in one visit of a quest before it is left to train
constexpr int LAST_STEP = 15;
constexpr size_t AMBER_ISLE_TEAM = 4, FULL_TEAM = 6;
constexpr int LETTER = 19;                   // the item the first truce deity's defeat gives
constexpr int BEATEN = 7;                    // a truce deity's flag once beaten
constexpr int LINDI_FLAG = 0, TAK_FLAG = 1, ELL_FLAG = 2;
constexpr int OVERWORLD_SEAL = 21, UNDERWORLD_SEAL = 22;  // the objects of forbidden magic, Didevu's proof
constexpr int CREDITS_LOOK = FPS * 20;       // frames the credits are watched before they are left
constexpr uint64_t ODDS_SEED = 5000;
constexpr double FELT_MS = 42;               // a frame slower than this is felt at 24 frames a second
constexpr size_t SLOW_SHOWN = 5;             // the slowest frames the report names
// Ropes before a quest, with at most a quarter of the gold, but one whatever it costs: a
// team short of gold is otherwise shut in a quest with no other way out (the volcano).
constexpr int ROPES_HELD = 4, ROPE_GOLD_SHARE = 4, ROPES_LEAST = 1;

using Fight = void (*)(map::MapConfrontation::Continuation);

// What one story step took.
struct StepLog {
    int step;
    std::string what;              // the point visited, or what was done
    double minutes = 0;            // game time at the step's end
    int battles = 0, lost = 0;     // area and story battles, and those lost
    int defeats = 0;               // story fights lost
    std::optional<story_hands::Seen> fight;  // the story fight as last fought
    std::string announced;         // the levels the point's window announces
    std::string slot;              // the save made before the step
    std::string lowSlot;           // the save made when the team first stood at the announced low level
    std::string middleSlot;        // the save made before the story fight's first try, at the middle
    std::string lowTeam, middleTeam;  // the team's and the deity's levels in those saves
    std::string firstSlot, firstTeam;  // the save before a quest's first visit, and the levels in it
    Fight again = nullptr;         // the story fight, for the odds
    Fight before = nullptr;        // a story fight the step's scene plays before it, for the odds
    std::string beforeName;
    double slowestMs = 0;          // the step's slowest frame (its logic)
    long residentMb = 0;           // the process's resident memory at the step's end
};

class RoadPlayer {
public:
    RoadPlayer(FrameHarness& harness, const newcomer::Plan& plan, int starter, size_t seed)
        : harness_(harness), plan_(plan), kind_(plan.starters.at(static_cast<size_t>(starter))), seed_(seed) {}

    struct Options {
        int odds = 0;           // fights from the save before each story fight
        std::string keep;       // a folder each step's save is copied into, none when empty
        std::string from;       // a saved game to take the road up from, a new game when empty
        int until = LAST_STEP;  // the step the road stops before
        double felt = FELT_MS;  // frames slower than this are listed
    };

    // Plays the game as far as it goes and prints its report; whether the credits came.
    bool play(const Options& options) {
        options_ = options;
        Main::SHOW_HELP = 999;  // the tutorial turned off in the options
        story_battle::fastestSpeed();
        kit::Random::seed(seed_);
        startCt_ = Main::ct;
        harness_.watch = {};
        harness_.watch.over = options.felt;
        walk_.keepWithinDeity(true);
        walk_.strongerFollowers(true);
        std::printf("%s %s seed %zu\n", plan_.name, kindName().c_str(), seed_);
        bool credits = false;
        if (!begin()) {
            if (why_.empty()) why_ = "the new game's world map never came";
        } else {
            for (int step = map::MapPoint::getPart(); step < std::min(LAST_STEP, options.until) && why_.empty();
                 step = map::MapPoint::getPart()) {
                const bool ok = takeStep(step);
                print(logs_.back());
                if (!ok) break;
            }
            credits = why_.empty() && map::MapPoint::getPart() >= LAST_STEP;
            if (why_.empty() && !credits) why_ = "the road was asked to stop here";
        }
        const std::string stoppedAt = stepName(map::MapPoint::getPart());  // before the odds load other saves
        const double played = minutes();  // the road's own time, without the odds' fights
        if (hands_.forced() > 0) std::printf("  windows Escape did not close, closed outright: %d\n", hands_.forced());
        printSlowFrames();
        harness_.watch = {};
        if (options.odds > 0) fightOdds(options.odds);
        std::printf("%s %s seed %zu: ", plan_.name, kindName().c_str(), seed_);
        if (credits) std::printf("credits reached in %s of game time\n", clock(played).c_str());
        else std::printf("stopped at %s: %s\n", stoppedAt.c_str(), why_.c_str());
        return credits;
    }

private:
    FrameHarness& harness_;
    Options options_;
    const newcomer::Plan& plan_;
    int kind_;
    size_t seed_;
    newcomer_walk::NewcomerWalk walk_{harness_, plan_, kind_, seed_};
    story_hands::StoryHands hands_{harness_, [this] { return walk_.wanted(); }, true};
    quest_walk::QuestWalk feet_{harness_, [this] { arrange(FULL_TEAM); }};
    plank_hands::PlankHands planks_{harness_};
    ItemShop ropes_{harness_, {.item = Main::ROPE_ITEM, .wanted = ROPES_HELD, .below = ROPES_HELD, .goldShare = ROPE_GOLD_SHARE, .least = ROPES_LEAST}};
    BeforeStoryFight ready_{harness_, plan_};
    WindowDismisser dismisser_{harness_, {.every = story_hands::READ_FRAMES, .stuckAfter = story_hands::STUCK_WINDOW}};
    SaveScreens screens_{harness_, [this](bool dismiss) {
                             if (dismiss) dismisser_.next();
                             harness_.steps(1);
                         }};
    team_choice::StorySide side_{kind_};  // the side a story fight ahead is fought with
    std::vector<StepLog> logs_;
    std::string why_;
    int startCt_ = 0;
    size_t walkBattles_ = 0, handBattles_ = 0;  // battles already counted in a step
    int lastGoal_ = 1;                          // the level last trained to
    bool rested_ = false;                       // the last visit of a quest was left to rest, undefeated
    bool duelRest_ = false;                     // the last visit was left to heal after a lost story fight
    bool creditsSeen_ = false;                  // the credits came and were left

    std::string kindName() const { return FollowerType::list.at(static_cast<size_t>(kind_))->name; }
    double minutes() const { return (Main::ct - startCt_) / (60.0 * FPS); }
    static std::string clock(double minutes) {
        char s[16];
        std::snprintf(s, sizeof s, "%d:%02d", static_cast<int>(minutes) / 60, static_cast<int>(minutes) % 60);
        return s;
    }
    static std::string stepName(int step) {
        return "step " + std::to_string(step) + " (\"" + map::MapPoint::getCurrentObjective() + "\")";
    }

    // A new game begun through the title's windows, or the saved game named, on the
    // world map.
    bool begin() {
        if (options_.from.empty()) {
            NewGameScreens title(harness_, [this] { hands_.frame({}); });
            if (!title.begin(plan_.alignment, kind_)) {
                why_ = "the new game stopped at " + title.stuckAt() + "; " + where();
                return false;
            }
            return walk_.resume() || (why_ = "the new game's map shows no place", false);
        }
        kit::ByteArray bytes;
        try {
            bytes = Main::loadBytes(options_.from);
        } catch (const std::exception& e) {
            why_ = std::string("the saved game did not read: ") + e.what();
            return false;
        }
        Main::uncompress(bytes);
        if (!newcomer_walk::loadOnMap(harness_, bytes)) {
            why_ = "the saved game did not load";
            return false;
        }
        return walk_.resume();
    }

    // A copy of the slot in the folder the saves are kept in, when one is named.
    void keep(const std::string& slot) const {
        if (options_.keep.empty()) return;
        std::error_code ec;
        std::filesystem::create_directories(options_.keep, ec);
        std::filesystem::copy_file(std::string(Main::SAVES_DIR) + "/" + slot,
                                   std::filesystem::path(options_.keep) /
                                       (std::string(plan_.name) + "-" + kindName() + "-" + std::to_string(seed_) + "-" + slot),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }

    // ---- The story's steps ----

    bool takeStep(int step) {
        logs_.push_back({});
        logs_.back().step = step;
        StepLog& log = logs_.back();
        bool done = false;
        side_.expect(false);
        switch (step) {
        case 0: done = confront(log, "Amber Isle", AMBER_ISLE_TEAM, &map::MapConfrontation::amber_isle_fight, {}); break;
        case 1: done = conquerIsland(log); break;
        case 2: done = quest(log, {"The Catacombs", "Divaradevo"}); break;
        case 3: done = confront(log, "Mainland Road", FULL_TEAM, &map::MapConfrontation::mainland_road_fight, {}); break;
        case 4: done = conquerCountry(log); break;
        case 5: done = confront(log, "Cooperation", FULL_TEAM, &map::MapConfrontation::cooperation_fight, {}); break;
        case 6: done = quest(log, {"Dubious Cave"}); break;
        case 7: done = confront(log, "Didevus Abode", FULL_TEAM, nullptr, {}); break;
        case 8: done = quest(log, {"Sacred Fields", "Naga Swamp"}, [] { return map::MapPoint::getPart() > 8 || provenBy(); }) &&
                       (map::MapPoint::getPart() > 8 || confront(log, "Didevus Abode", FULL_TEAM, nullptr, {}));
            break;
        case 9: done = confront(log, "Case Closed", FULL_TEAM, &map::MapConfrontation::case_closed_fight, {}); break;
        case 10:
            side_.expect(true, true);  // Aia waits at the woods' end, her side healing
            log.again = &map::MapConfrontation::aia_fight;
            done = quest(log, {"Lost Woods"});
            break;
        case 11: done = confront(log, "Aftermath", FULL_TEAM, nullptr, {}); break;
        case 12: done = quest(log, {"Godmount", "Smoldermount"}); break;
        case 13:
            // The tournament's first round, against Boudri, comes before the rival.
            log.before = &map::MapConfrontation::boudri_fight, log.beforeName = "Tournament's first round";
            done = confront(log, "Tournament", FULL_TEAM, &map::MapConfrontation::rival_fight, {}) && (creditsSeen_ || credits());
            break;
        default: why_ = "no hands for this step yet"; break;
        }
        if (done && map::MapPoint::getPart() <= step) why_ = "the step did not open the next";
        close(log);
        return done && why_.empty();
    }

    // Lindi's or Tak's stand, the seed's parity picking which first, the offer rejected
    // and the deity fought; then the letter its defeat gives read.
    bool conquerIsland(StepLog& log) {
        const bool lindi = seed_ % 2 == 0;
        const char* point = lindi ? "Lindi's Stand" : "Tak's Pass";
        const int flag = lindi ? LINDI_FLAG : TAK_FLAG;
        if (!confront(log, point, FULL_TEAM, lindi ? &map::MapConfrontation::lindi_fight : &map::MapConfrontation::tak_fight,
                      {"Reject & Fight"}, [flag] { return map::MapPoint::getFlag(flag) == BEATEN; }))
            return false;
        if (Main::item_list.at(LETTER) == 0) {
            why_ = std::string("beating the deity of ") + point + " gave no letter";
            return false;
        }
        return readLetter();
    }

    // Ell's trial taken and her duel fought; then a place entered and left, which
    // brings the summons that ends the step.
    bool conquerCountry(StepLog& log) {
        if (!confront(log, "Keirwood Dell", FULL_TEAM, &map::MapConfrontation::ell_fight, {"Fight"},
                      [] { return map::MapPoint::getFlag(ELL_FLAG) == BEATEN; }))
            return false;
        return enterAndLeave();
    }

    // An open place entered from the world map and left through "Leave Area", back on a
    // quiet map after whatever that brings.
    bool enterAndLeave() {
        if (!walk_.resume()) return false;
        for (const auto& p : map::MapPoint::list) {
            auto* place = dynamic_cast<map::MapLocation*>(p.get());
            if (!place || !place->isVisible() || place->type != map::MapPoint::LOCATION || !place->hasEvents()) continue;
            place->enter();
            for (long frame = 0; frame < VISIT_LIMIT && !(Main::isArea() && newcomer_walk::NewcomerWalk::nothingOpen()); ++frame)
                hands_.frame({});
            if (!Main::isArea()) break;
            if (auto area = Main::getArea().area; area->canLeave()) area->leave();  // what "Leave Area" does
            return backOnMap();
        }
        why_ = "no place to enter and leave; " + where();
        return false;
    }

    // The letter in the inventory read, as the objective line asks; what the
    // inventory's Use does.
    bool readLetter() {
        if (Main::item_list.at(LETTER) > 0) ui::ItemList::useItem(LETTER, nullptr);
        return backOnMap();
    }

    // Whether the proof against Didevu is held: one of the objects of forbidden magic.
    static bool provenBy() { return Main::item_list.at(OVERWORLD_SEAL) > 0 || Main::item_list.at(UNDERWORLD_SEAL) > 0; }

    // The credits rolled to their end and left, as a click leaves them, back to the
    // world map after them.
    bool credits() {
        for (long frame = 0; frame < VISIT_LIMIT; ++frame) {
            if (dynamic_cast<Credits*>(Main::instance->getView())) {
                creditsSeen_ = true;
                harness_.steps(CREDITS_LOOK);
                harness_.headless->typeKey(kit::Keyboard::ESCAPE);
                return backOnMap();
            }
            if (newcomer_walk::NewcomerWalk::quietOnMap() && map::MapPoint::getPart() >= LAST_STEP) break;
            hands_.frame({});
        }
        why_ = "the credits never came; " + where();
        return false;
    }

    // One of the quests (the seed picks which first) played until done() holds (by
    // default, until the step passes); the team trained first to a level above the last
    // story fight's, and at least to the highest its window shows.
    bool quest(StepLog& log, const std::vector<std::string>& names, std::function<bool()> done = {}) {
        const int step = map::MapPoint::getPart();
        if (!done) done = [step] { return map::MapPoint::getPart() > step; };
        // The other quest of two is taken up when the first has not been finished in
        // QUEST_TRIES tries, as a player tries the other way.
        for (size_t k = 0; k < names.size(); ++k) {
            const std::string& name = names[(seed_ + k) % names.size()];
            auto* point = findPoint(name);
            if (!point) {
                why_ = name + " is not on the map";
                return false;
            }
            log.what = k == 0 ? name : log.what + ", then " + name;
            if (questTries(log, step, k == 0 ? "" : "b", *point, done)) return true;
            if (!why_.empty()) return false;
        }
        why_ = log.what + " not finished in " + std::to_string(QUEST_TRIES) + " tries (" +
               std::to_string(QUEST_VISITS) + " visits at most) each";
        return false;
    }

    // Visits of the quest until done() holds, the team trained first; whether it held.
    bool questTries(StepLog& log, int step, const std::string& second, map::MapPoint& point,
                    const std::function<bool()>& done) {
        int goal = std::max(lastGoal_ + 1, shownHighest(point));
        // A visit left only to rest, with no defeat, is no try: the team comes back healed.
        for (int tries = 0, visits = 0; tries < QUEST_TRIES && visits < QUEST_VISITS; ++visits) {
            if (!train(FULL_TEAM, goal)) return false;
            ropes_.stockUp();
            log.slot = "road-" + std::to_string(step) + "-" + second + std::to_string(visits);
            arrange(FULL_TEAM);
            if (!saveAndLoad(log.slot)) return false;
            if (log.firstSlot.empty()) log.firstSlot = log.slot, log.firstTeam = standing();
            arrange(FULL_TEAM);
            if (!playQuest(point)) return false;
            if (Main::item_list.at(LETTER) > 0 && !readLetter()) return false;
            if (done()) return true;
            // A lost story fight left to heal is tried again, a level stronger, as often
            // as the visits allow: it is no failed try of the quest's way.
            if (duelRest_) ++goal;
            else if (!rested_) ++tries, ++goal;
        }
        return false;
    }

    // The highest of the levels a place's window shows ("LVLS: a-b"), 0 for none.
    static int shownHighest(const map::MapPoint& point) {
        auto* place = dynamic_cast<const map::MapLocation*>(&point);
        auto sample = place ? place->makeEvents() : nullptr;
        int highest = -1;
        if (sample)
            for (const auto& group : sample->enemy_groups)
                for (const auto& f : group->team) highest = std::max(highest, f->level);
        return highest + 1;
    }

    // "Travel" into the quest (where a rope was tied, if one was), and the quest walked
    // until the game is back on a quiet world map: finished, lost to the checkpoint, or
    // left by a rope when nothing more can be tried or the same quest beat the team
    // DEFEATS_TO_ROPE times (to train and come back); false when it can go no further.
    bool playQuest(map::MapPoint& point) {
        point.enter();
        quest_walk::QuestWalk& feet = feet_;
        feet.newVisit();
        rock_puzzle::RockPuzzle puzzle(harness_);
        bool left = false;
        const int defeatsBefore = hands_.defeats();
        int defeats = defeatsBefore;
        bool roped = false, restless = false, healFirst = false;
        size_t seen = hands_.battles().size();
        rested_ = duelRest_ = false;
        for (long frame = 0; frame < QUEST_LIMIT; ++frame) {
            left = left || !Main::isMap();
            if (left && newcomer_walk::NewcomerWalk::quietOnMap()) {
                if (!roped && defeats == defeatsBefore) feet.leftBy();  // walked out through a door
                return true;
            }
            if (hands_.defeats() != defeats) {
                defeats = hands_.defeats(), feet.lost();
                // A story fight lost in the quest: the team heals (and is picked again)
                // before it goes back in, rather than walking in as hurt as it fell.
                healFirst = side_.learn(hands_.battles(), seen) || healFirst;
                seen = hands_.battles().size();
            }
            const bool walking = Main::isArea() && newcomer_walk::NewcomerWalk::nothingOpen() &&
                                 !dynamic_cast<GameOver*>(Main::instance->getView());
            if (!walking) {
                if (!planks_.shop()) hands_.frame(planks_.choices());
                continue;
            }
            // A visit that has gone on too long, or that the quest beat DEFEATS_TO_ROPE
            // times, is left to train and come back.
            const bool weary = defeats - defeatsBefore >= DEFEATS_TO_ROPE || frame >= QUEST_LIMIT - VISIT_LIMIT || healFirst;
            // Near the story fight a quest ends in, a team that is not whole rests first
            // (by the rope, back to where it was tied) and comes in whole.
            const auto* party = Main::getArea().party();
            const bool unready = side_.ahead() && party && !team_choice::whole() &&
                                 team_choice::nearDuel(*Main::getArea().area, party->tileX(), party->tileY());
            const auto step = weary || unready ? quest_walk::QuestWalk::Step::Rest : walkQuest(feet, puzzle);
            if (step == quest_walk::QuestWalk::Step::Moved) continue;
            auto& area = *Main::getArea().area;
            const bool rope = Main::item_list.at(Main::ROPE_ITEM) > 0 && area.canUseRope();
            // Where the quest may be left at will ("Leave Area": the swamp, a rock room back
            // into its cave), it is left to rest, and a rock room whose pushes are spent.
            const bool room = dynamic_cast<world::quest::BlockPuzzle*>(&area) != nullptr;
            if (rope || ((step == quest_walk::QuestWalk::Step::Rest || (room && step == quest_walk::QuestWalk::Step::Stuck)) &&
                         area.canLeave())) {
                if (std::getenv("ROAD_TRACE"))
                    std::printf("    %s %s: %d defeats, quest state %d, %s\n", rope ? "rope out of" : "left", point.name.c_str(),
                                defeats - defeatsBefore, questState(), step == quest_walk::QuestWalk::Step::Rest ? "to rest" : "stuck");
                why_.clear();  // a rock room left by the rope is no stop: it is tried again
                if (rope) Main::useRope();  // "Leave Area", then "Yes" to the rope's offer
                else area.leave();          // what "Leave Area" does where the quest may be left at will
                roped = true;
                rested_ = step == quest_walk::QuestWalk::Step::Rest && !weary && defeats == defeatsBefore;
                duelRest_ = healFirst && defeats - defeatsBefore < DEFEATS_TO_ROPE;
                continue;
            }
            if (step == quest_walk::QuestWalk::Step::Stuck) {
                const std::string room = why_;  // what the rock room's hands found, if they are stuck
                why_ = "nothing more to try in " + point.name + " and no rope to leave by (quest state " +
                       std::to_string(questState()) + ")" + (room.empty() ? "" : ": " + room);
                return false;
            }
            if (!restless) {
                restless = true;
                if (std::getenv("ROAD_TRACE")) std::printf("    hurt in %s with no rope: walking on\n", point.name.c_str());
            }
            walkQuest(feet, puzzle, true);
        }
        why_ = point.name + " was not finished in " + std::to_string(QUEST_LIMIT / FPS / 60) + " minutes; " + where();
        return false;
    }

    // One step of the feet in a quest (with `onward`, even when the team wants rest), or of
    // the puzzle's hands in a rock-pushing room.
    quest_walk::QuestWalk::Step walkQuest(quest_walk::QuestWalk& feet, rock_puzzle::RockPuzzle& puzzle, bool onward = false) {
        using Step = quest_walk::QuestWalk::Step;
        auto* room = dynamic_cast<world::quest::BlockPuzzle*>(Main::getArea().area.get());
        auto* party = Main::getArea().party();
        if (!room) {
            const auto step = feet.step(onward);
            // Nothing left on this side of the water: planks toward what lies beyond.
            if (step == Step::Stuck && party && planks_.step(*Main::getArea().area, *party)) return Step::Moved;
            return step;
        }
        if (!party || !party->standing()) {
            harness_.steps(1);
            return Step::Moved;
        }
        if (puzzle.step(*room, *party)) return Step::Moved;
        why_ = "no pushes solve the rock room as it stands";
        return Step::Stuck;
    }

    static int questState() {
        auto* quest = Main::isArea() ? dynamic_cast<world::quest::Quest*>(Main::getArea().area.get()) : nullptr;
        return quest ? quest->state : -1;
    }

    // Trains to the middle of the point's levels, saves and loads, and visits the point
    // until done() holds (by default, until the step has passed); a lost fight trains
    // a level more and tries again.
    bool confront(StepLog& log, const std::string& name, size_t team, Fight fight, std::vector<std::string> choices,
                  std::function<bool()> done = {}) {
        const int step = map::MapPoint::getPart();
        if (!done) done = [step] { return map::MapPoint::getPart() > step; };
        auto* point = find(name);
        if (!point) {
            why_ = name + " is not on the map";
            return false;
        }
        if (log.what.empty()) log.what = name;
        log.announced = map::MapConfrontation::levels.at(static_cast<size_t>(point->_id));
        log.again = fight;
        int low = 0, high = 0;
        const bool announced = std::sscanf(log.announced.c_str(), "%d-%d", &low, &high) == 2;
        int goal = announced ? (low + high) / 2 : lastGoal_;
        // The moment the team first stands at the announced low level (or the step's
        // start, when it stood there already) is kept as well, for the odds at the low end.
        side_.expect(fight != nullptr, healsHerSide(fight));
        if (announced && fight && log.lowSlot.empty()) {
            if (!train(team, low)) return false;
            ready_.ready();
            arrange(team);
            log.lowSlot = "road-" + std::to_string(step) + "-low";
            log.lowTeam = standing();
            if (!saveAndLoad(log.lowSlot)) return false;
        }
        for (int tries = 0; tries < FIGHT_TRIES; ++tries, ++goal) {
            if (!train(team, goal)) return false;
            if (fight) ready_.ready();
            log.slot = "road-" + std::to_string(step) + "-" + std::to_string(tries);
            arrange(team);
            if (tries == 0 && announced && fight) log.middleSlot = log.slot, log.middleTeam = standing();
            if (!saveAndLoad(log.slot)) return false;
            const size_t before = hands_.battles().size();
            arrange(team);
            if (!visit(*point, choices, done)) return false;
            side_.learn(hands_.battles(), before);
            if (hands_.battles().size() > before) log.fight = storyFight(before);
            if (done()) return true;
            if (!point->isVisible()) break;
        }
        if (why_.empty()) why_ = name + " was not won in " + std::to_string(FIGHT_TRIES) + " tries";
        return false;
    }

    // Whether the fight's deity heals her side as a player sees it in battle: Lindi, who
    // is Good (her followers' bars creep back) and casts Heal on them. (Aia, met at the
    // woods' end, is the other.)
    static bool healsHerSide(Fight fight) { return fight == &map::MapConfrontation::lindi_fight; }

    // The team as the walk keeps it, or the side picked for the story fight ahead, and
    // the inventory's lasting boosts given to its front.
    void arrange(size_t team) {
        walk_.fillTeam();
        side_.pick(team);
        lasting_boosts::give();
    }

    // The team's levels and the deity's, as the followers window shows them: "LVL a-b, deity c".
    static std::string standing() {
        int lowest = 0, highest = 0;
        for (const auto& f : Main::player_team) {
            const int shown = newcomer::shown(f->level);
            lowest = lowest == 0 ? shown : std::min(lowest, shown);
            highest = std::max(highest, shown);
        }
        return "LVL " + std::to_string(lowest) + "-" + std::to_string(highest) + ", deity " +
               std::to_string(Main::player ? newcomer::shown(Main::player->level) : 0);
    }

    // The visit's story fight as the step's line tells it: its first battle, or the first
    // one lost where a visit holds more than one (the tournament's second round).
    story_hands::Seen storyFight(size_t from) const {
        const auto& seen = hands_.battles();
        for (size_t i = from; i < seen.size(); ++i)
            if (seen[i].result != Battle::TEAM1_VICTORY) return seen[i];
        return seen[from];
    }

    // The team of that size trained in the open places until each stands at the level
    // (or the places hold nothing more), back on a quiet map.
    bool train(size_t team, int level) {
        lastGoal_ = std::max(lastGoal_, level);
        walk_.teamOf(team);
        if (!walk_.resume()) {
            why_ = "no place to train in";
            return false;
        }
        walk_.until(level);
        if (walk_.stuck()) {
            why_ = "the walk got stuck in " + where();
            return false;
        }
        if (team == AMBER_ISLE_TEAM && Main::player_team.size() != AMBER_ISLE_TEAM) {
            why_ = "the places gave no team of four";
            return false;
        }
        return backOnMap();
    }

    bool saveAndLoad(const std::string& slot) {
        if (!screens_.save(slot)) {
            why_ = "saving through the save screen failed in " + where();
            return false;
        }
        keep(slot);
        if (!screens_.load(slot)) {
            why_ = "loading " + slot + " through the title's load screen failed in " + where();
            return false;
        }
        return walk_.resume() || (why_ = "no place to train in after loading", false);
    }

    // "Travel" in the point's window, then the scenes and fights it leads to, until the
    // game is back on a quiet world map.
    bool visit(map::MapPoint& point, const std::vector<std::string>& choices, const std::function<bool()>& done) {
        point.enter();
        bool left = false;
        for (long frame = 0; frame < VISIT_LIMIT; ++frame) {
            left = left || !Main::isMap();
            if ((left || frame > FPS * 10) && newcomer_walk::NewcomerWalk::quietOnMap() && (left || done())) return true;
            if (dynamic_cast<Credits*>(Main::instance->getView())) return credits();  // the story's end
            hands_.frame(choices);
        }
        why_ = "the visit to " + point.name + " never came back to the map; " + where();
        return false;
    }

    // Plays on with the hands until the map is quiet again.
    bool backOnMap() {
        for (long frame = 0; frame < VISIT_LIMIT; ++frame) {
            if (newcomer_walk::NewcomerWalk::quietOnMap()) return true;
            hands_.frame({});
        }
        why_ = "never back on the world map; " + where();
        return false;
    }

    static map::MapConfrontation* find(const std::string& name) { return dynamic_cast<map::MapConfrontation*>(findPoint(name)); }
    static map::MapPoint* findPoint(const std::string& name) {
        for (const auto& p : map::MapPoint::list)
            if (p->name == name && p->isVisible()) return p.get();
        return nullptr;
    }

    static std::string where() {
        std::string s = Main::isMap() ? "the world map" : Main::isArea() ? "an area" : Main::isBattle() ? "a battle" : "a scene";
        if (!Main::menus.empty()) s += " under " + std::to_string(Main::menus.size()) + " window(s)";
        return s;
    }

    // ---- The report ----

    void close(StepLog& log) {
        log.minutes = minutes();
        log.slowestMs = harness_.watch.slowest;
        harness_.watch.slowest = 0;
        log.residentMb = residentMb();
        const auto& walked = walk_.battles();
        for (size_t i = walkBattles_; i < walked.size(); ++i) log.battles += 1, log.lost += !walked[i].won;
        walkBattles_ = walked.size();
        const auto& seen = hands_.battles();
        for (size_t i = handBattles_; i < seen.size(); ++i) {
            log.battles += 1;
            const bool lost = seen[i].result != Battle::TEAM1_VICTORY;
            log.lost += lost;
            log.defeats += lost;
        }
        handBattles_ = seen.size();
    }

    void print(const StepLog& log) const {
        std::printf("  step %2d %-16s at %s: %d battles, %d lost, %d story defeats", log.step, log.what.c_str(),
                    clock(log.minutes).c_str(), log.battles, log.lost, log.defeats);
        if (log.fight) {
            const char* result = log.fight->result == Battle::TEAM1_VICTORY ? "won"
                                 : log.fight->result == Battle::DRAW     ? "drawn"
                                                                          : "lost";
            std::printf("; fight %s with %d at LVL %d-%d, deity LVL %d, announced %s", result, log.fight->teamSize,
                        log.fight->teamLow, log.fight->teamHigh, log.fight->deity, log.announced.c_str());
        }
        std::printf("; slowest frame %.1f ms, memory %ld MB\n", log.slowestMs, log.residentMb);
    }

    // The frames of the road slower than felt (FELT_MS unless asked otherwise): how many,
    // and the slowest few with where they came and what of them the kernel had.
    void printSlowFrames() const {
        auto slow = harness_.watch.slow;
        std::printf("  frames over %.0f ms: %zu\n", options_.felt, slow.size());
        std::sort(slow.begin(), slow.end(), [](const auto& a, const auto& b) { return a.ms > b.ms; });
        for (size_t i = 0; i < std::min(slow.size(), SLOW_SHOWN); ++i)
            std::printf("    %.1f ms at %s of game time, in %s (begun in %s; %.1f ms of it the kernel's, %ld page faults, %ld "
                        "read from disk, put off the core %ld times; ended at %.3f s)\n",
                        slow[i].ms, clock((slow[i].ct - startCt_) / (60.0 * FPS)).c_str(), slow[i].view.c_str(),
                        slow[i].before.c_str(), slow[i].systemMs, slow[i].minorFaults, slow[i].majorFaults, slow[i].switchedOut,
                        slow[i].endSeconds);
    }

    // The process's resident memory, from /proc/self/statm.
    static long residentMb() {
        long pages = 0, resident = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
            std::fclose(f);
        }
        return resident * ::sysconf(_SC_PAGESIZE) / (1024 * 1024);
    }

    // Each story fight fought again from the save made when the team first stood at its
    // announced low level and from the one made before it at the middle (or, for a fight
    // announcing no levels, from the save made before it; for one that ends a quest, from
    // the save before the quest's first visit).
    void fightOdds(int fights) {
        for (const auto& log : logs_) {
            if (!log.again) continue;
            if (log.lowSlot.empty() && log.middleSlot.empty()) {
                // A fight that ends a quest, from the save before its first visit.
                if (!log.firstSlot.empty()) fightOdds(fights, log, log.firstSlot, "the first visit (" + log.firstTeam + ")");
                else fightOdds(fights, log, log.slot, "");
                continue;
            }
            if (!log.lowSlot.empty()) fightOdds(fights, log, log.lowSlot, "low (" + log.lowTeam + ")");
            if (!log.middleSlot.empty()) fightOdds(fights, log, log.middleSlot, "middle (" + log.middleTeam + ")");
        }
    }

    // The step's story fights fought from one of its saves: the fight its scene plays
    // first, the fight itself and, for the tournament, both its rounds in a row.
    void fightOdds(int fights, const StepLog& log, const std::string& slot, const std::string& at) {
        if (slot.empty()) return;
        const std::string suffix = at.empty() ? "" : " at " + at;
        if (log.before) fightOdds(fights, slot, log.beforeName + suffix, log.before);
        fightOdds(fights, slot, log.what + suffix, log.again);
        if (log.again == &map::MapConfrontation::rival_fight) tournamentOdds(fights, slot);
    }

    // The tournament's two rounds as the road meets them (the second fought with what the
    // first left), that many times from the save of that slot.
    void tournamentOdds(int fights, const std::string& slot) {
        int first = 0, both = 0;
        const int played = fromSave(fights, slot, "both rounds", [&] {
            const int won = story_hands::playTournament(harness_);
            first += won >= 1;
            both += won == 2;
            return won >= 0;
        });
        if (played < 0) return;
        std::printf("  odds of the Tournament's two rounds in a row from %s: first won %d, both %d of %d\n", slot.c_str(), first,
                    both, played);
    }

    // One story fight fought that many times from the save of that slot.
    void fightOdds(int fights, const std::string& slot, const std::string& what, Fight fight) {
        int won = 0, drawn = 0;
        const int played = fromSave(fights, slot, what, [&] {
            fight([] {});
            if (!Main::isBattle()) return false;
            auto battle = Main::getBattle().battle;  // kept alive while it is played
            const int result = story_battle::playOut(harness_, *battle, {.wanted = 0, .apples = true, .items = true});
            won += result == Battle::TEAM1_VICTORY;
            drawn += result == Battle::DRAW;
            return result >= 0;
        });
        if (played < 0) return;
        std::printf("  odds of %s from %s: %d of %d won (%d drawn)\n", what.c_str(), slot.c_str(), won, played, drawn);
    }

    // Loads the save of that slot afresh and seeds the dice for each of that many plays,
    // until one answers false; answers how many were played, or -1 when the save did not read.
    template <class Play> int fromSave(int times, const std::string& slot, const std::string& what, Play play) {
        kit::ByteArray file;
        try {
            file = Main::loadBytes(std::string(Main::SAVES_DIR) + "/" + slot);
        } catch (const std::exception& e) {
            std::printf("  odds of %s: the save did not read (%s)\n", what.c_str(), e.what());
            return -1;
        }
        int played = 0;
        for (int i = 0; i < times; ++i, ++played) {
            kit::ByteArray bytes = file;
            Main::uncompress(bytes);
            if (!newcomer_walk::loadOnMap(harness_, bytes)) break;
            kit::Random::seed(ODDS_SEED + static_cast<uint64_t>(i));
            if (!play()) break;
        }
        return played;
    }
};

} // namespace road
