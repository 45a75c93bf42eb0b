#include "RoadPlayer.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "LastingBoosts.h"
#include "NewGameScreens.h"
#include "PersonsHands.h"
#include "QuestTries.h"
#include "StoryBattle.h"
#include "battlescreen/BattleRenderer.h"
#include "controller/Credits.h"
#include "controller/GameOver.h"
#include "kit/Keyboard.h"
#include "map/MapLocation.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "ui/items/ItemList.h"
#include "world/AreaRenderer.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/Quest.h"

namespace road {

bool RoadPlayer::play(const Options& options) {
    options_ = options;
    Main::SHOW_HELP = 999;  // the tutorial turned off in the options
    story_battle::fastestSpeed();
    if (options.person) {
        BattleRenderer::FRAME_RATE = Main::BATTLE_FRAMES_DEFAULT;
        walk_.withPersonsHands(FULL_TEAM);
    }
    walk_.bySight(options.person);
    walk_.watchLevels(options.watch);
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
            if (step == WOODS_STEP && !helpAsked_) {
                helpAsked_ = true;
                if (options.help && !takeDidevusHelp()) break;
            }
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

std::string RoadPlayer::road() const {
    return std::string(plan_.name) + " " + kindName() + " seed " + std::to_string(seed_);
}

std::string RoadPlayer::kindName() const {
    return FollowerType::list.at(static_cast<size_t>(kind_))->name;
}

double RoadPlayer::minutes() const {
    return (Main::ct - startCt_) / (60.0 * FPS);
}

std::string RoadPlayer::clock(double minutes) {
    char s[16];
    std::snprintf(s, sizeof s, "%d:%02d", static_cast<int>(minutes) / 60, static_cast<int>(minutes) % 60);
    return s;
}

std::string RoadPlayer::stepName(int step) {
    return "step " + std::to_string(step) + " (\"" + map::MapPoint::getCurrentObjective() + "\")";
}

bool RoadPlayer::begin() {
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

void RoadPlayer::keep(const std::string& slot) const {
    if (options_.keep.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(options_.keep, ec);
    std::filesystem::copy_file(std::string(Main::SAVES_DIR) + "/" + slot,
                               std::filesystem::path(options_.keep) /
                                   (std::string(plan_.name) + "-" + kindName() + "-" + std::to_string(seed_) + "-" + slot),
                               std::filesystem::copy_options::overwrite_existing, ec);
}

bool RoadPlayer::takeStep(int step) {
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
        log.again = &map::MapConfrontation::aia_fight, log.againName = "Aia's duel";
        done = quest(log, {"Lost Woods"});
        break;
    case 11: done = confront(log, "Aftermath", FULL_TEAM, nullptr, {}); break;
    case 12: done = quest(log, {"Godmount", "Smoldermount"}); break;
    case 13:
        // The tournament's first round, against Boudri, comes before the rival.
        log.before = &map::MapConfrontation::boudri_fight, log.beforeName = "Tournament's first round";
        log.againName = "Tournament's second round";
        done = confront(log, "Tournament", FULL_TEAM, &map::MapConfrontation::rival_fight, {}) && (creditsSeen_ || credits());
        break;
    default: why_ = "no hands for this step yet"; break;
    }
    if (done && map::MapPoint::getPart() <= step) why_ = "the step did not open the next";
    close(log);
    return done && why_.empty();
}

bool RoadPlayer::conquerIsland(StepLog& log) {
    const bool lindi = seed_ % 2 == 0;
    const char* point = lindi ? "Lindi's Stand" : "Tak's Pass";
    const int flag = lindi ? LINDI_FLAG : TAK_FLAG;
    // A person may take the other deity first: its fight is weighed from the same saves.
    if (lindi) log.also = {{"Tak's Pass", &map::MapConfrontation::tak_fight}};
    else log.also = {{"Lindi's Stand", &map::MapConfrontation::lindi_fight}};
    if (!confront(log, point, FULL_TEAM, lindi ? &map::MapConfrontation::lindi_fight : &map::MapConfrontation::tak_fight,
                  {"Reject & Fight"}, [flag] { return map::MapPoint::getFlag(flag) == BEATEN; }))
        return false;
    if (Main::item_list.at(LETTER) == 0) {
        why_ = std::string("beating the deity of ") + point + " gave no letter";
        return false;
    }
    return readLetter();
}

bool RoadPlayer::conquerCountry(StepLog& log) {
    log.also = {{"Ansitan Gate", &map::MapConfrontation::vysara_fight}};  // Vysara's, which a person may take first
    if (!confront(log, "Keirwood Dell", FULL_TEAM, &map::MapConfrontation::ell_fight, {"Fight"},
                  [] { return map::MapPoint::getFlag(ELL_FLAG) == BEATEN; }))
        return false;
    return enterAndLeave();
}

bool RoadPlayer::enterAndLeave() {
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

bool RoadPlayer::readLetter() {
    if (Main::item_list.at(LETTER) > 0) ui::ItemList::useItem(LETTER, nullptr);
    return backOnMap();
}

bool RoadPlayer::provenBy() {
    return Main::item_list.at(OVERWORLD_SEAL) > 0 || Main::item_list.at(UNDERWORLD_SEAL) > 0;
}

const std::array<RoadPlayer::Sealed, 2> RoadPlayer::SEALED{{
    {"Overworld", OVERWORLD_SEAL, "Sacred Fields", OVERWORLD_WON, OVERWORLD_TOLD},
    {"Underworld", UNDERWORLD_SEAL, "Naga Swamp", UNDERWORLD_WON, UNDERWORLD_TOLD},
}};

bool RoadPlayer::didevuHas(int bit) { return (map::MapPoint::getFlag(DIDEVU_FLAG) & bit) != 0; }

bool RoadPlayer::takeDidevusHelp() {
    if (std::all_of(SEALED.begin(), SEALED.end(), [](const Sealed& s) { return didevuHas(s.told); })) return true;  // taken
    StepLog log;
    log.step = map::MapPoint::getPart();
    const double start = minutes();
    side_.expect(false);
    std::vector<std::string> told;
    std::string given;
    bool ok = true;
    for (const auto& sealed : SEALED) ok = ok && fetchSeal(log, sealed, told);
    // Each object used from the inventory, as Didevu told: the quake, and its area on the map.
    for (const auto& sealed : SEALED)
        if (ok && Main::item_list.at(static_cast<size_t>(sealed.seal)) > 0) {
            ui::ItemList::useItem(sealed.seal, nullptr);
            ok = backOnMap();
        }
    for (const auto& sealed : SEALED) ok = ok && regain(log, sealed, told);
    ok = ok && reportToDidevu(given);
    close(log);
    told.push_back(given.empty() ? "no weapon given" : "given " + given);
    std::string said;
    for (const auto& t : told) said += (said.empty() ? "" : "; ") + t;
    std::printf("  Didevu's help at %s (%s of game time, %d battles, %d lost): %s\n", clock(log.minutes).c_str(),
                clock(log.minutes - start).c_str(), log.battles, log.lost, said.c_str());
    return ok;
}

bool RoadPlayer::fetchSeal(StepLog& log, const Sealed& sealed, std::vector<std::string>& told) {
    const size_t seal = static_cast<size_t>(sealed.seal);
    if (Main::item_list.at(seal) > 0 || findPoint(sealed.area) || didevuHas(sealed.won)) return true;  // held or used
    const std::string item = Item::list.at(seal).name;
    auto* point = findPoint(sealed.quest);
    if (!point) {
        told.push_back(item + " out of reach (" + sealed.quest + " not on the map)");
        return true;
    }
    const double start = minutes();
    const auto held = [seal] { return Main::item_list.at(seal) > 0; };
    // Didevu's help is a help: its quest is given up after as many visits as a sealed area's
    // guardian, where the story's own quests get QUEST_VISITS.
    if (!questTries(log, log.step, std::string("seal-") + sealed.area + "-", *point, held, GUARDIAN_VISITS))
        if (!why_.empty()) return false;
    told.push_back(sealed.quest + std::string(Main::item_list.at(seal) > 0 ? " gave the " : " did not give the ") + item + " (" +
                   clock(minutes() - start) + ")");
    return true;
}

bool RoadPlayer::regain(StepLog& log, const Sealed& sealed, std::vector<std::string>& told) {
    if (didevuHas(sealed.won)) return true;
    auto* point = findPoint(sealed.area);
    if (!point) return true;  // its object was never held
    const double start = minutes();
    int goal = std::max(lastGoal_, GUARDIAN_HIGHEST);
    int visits = 0, tries = 0;
    std::string team;
    // A visit left to rest before the guardian beat the team is no try.
    for (; tries < GUARDIAN_TRIES && visits < GUARDIAN_VISITS && !didevuHas(sealed.won); ++visits) {
        if (!train(FULL_TEAM, goal)) return false;
        ropes_.stockUp();  // a rope brings the party back where it rested, on the guardian's way
        log.slot = "road-" + std::to_string(log.step) + "-" + sealed.area + "-" + std::to_string(visits);
        arrange(FULL_TEAM);
        team = standing();
        if (!saveAndLoad(log.slot)) return false;
        arrange(FULL_TEAM);
        const int defeats = hands_.defeats();
        if (!playQuest(*point, true)) return false;
        if (hands_.defeats() > defeats) ++tries, ++goal;
    }
    told.push_back(sealed.area + std::string(didevuHas(sealed.won) ? " won" : " not won") + " in " + std::to_string(visits) +
                   (visits == 1 ? " visit" : " visits") + " (" + std::to_string(tries) + " lost) with " + team + " (" +
                   clock(minutes() - start) + ")");
    return true;
}

bool RoadPlayer::reportToDidevu(std::string& given) {
    const bool news =
        std::any_of(SEALED.begin(), SEALED.end(), [](const Sealed& s) { return didevuHas(s.won) && !didevuHas(s.told); });
    if (!news) return true;
    auto* abode = find("Didevus Abode");
    if (!abode) return true;
    std::vector<int> before;
    for (int weapon : {FIRST_GODSTEEL, SECOND_GODSTEEL}) before.push_back(Main::equipment_list.at(static_cast<size_t>(weapon)));
    if (!visit(*abode, {}, [] { return true; })) return false;
    size_t k = 0;
    for (int weapon : {FIRST_GODSTEEL, SECOND_GODSTEEL})
        if (Main::equipment_list.at(static_cast<size_t>(weapon)) > before[k++])
            given += (given.empty() ? "" : ", ") + Equipment::list.at(static_cast<size_t>(weapon))->name;
    return true;
}

bool RoadPlayer::credits() {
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

bool RoadPlayer::quest(StepLog& log, const std::vector<std::string>& names, std::function<bool()> done) {
    const int step = map::MapPoint::getPart();
    if (!done) done = [step] { return map::MapPoint::getPart() > step; };
    // The other quest of two is taken up when the first has not been finished in
    // QUEST_TRIES tries, or beats the team again and again at the highest level it
    // trains to, as a player tries the other way.
    // One left for the other way that, tried in turn, fared no better is taken up again
    // once the others are spent, as a player goes back to the way that got further.
    std::vector<std::string> leftEarly;
    for (size_t k = 0; k < names.size(); ++k) {
        const std::string& name = names[(seed_ + k) % names.size()];
        auto* point = findPoint(name);
        if (!point) {
            why_ = name + " is not on the map";
            return false;
        }
        log.what = k == 0 ? name : log.what + ", then " + name;
        leftOutclassed_ = false;
        if (questTries(log, step, k == 0 ? "" : "b", *point, done, QUEST_VISITS, k + 1 < names.size())) return true;
        if (!why_.empty()) return false;
        if (leftOutclassed_) leftEarly.push_back(name);
    }
    for (const std::string& name : leftEarly) {
        log.what += ", then " + name + " again";
        if (questTries(log, step, "c", *findPoint(name), done, QUEST_VISITS, false)) return true;
        if (!why_.empty()) return false;
    }
    why_ = log.what + " not finished in " + std::to_string(QUEST_TRIES) + " tries (" +
           std::to_string(QUEST_VISITS) + " visits at most) each: " + questTold_;
    return false;
}

bool RoadPlayer::questTries(StepLog& log, int step, const std::string& second, map::MapPoint& point,
                            const std::function<bool()>& done, int mostVisits, bool otherWay) {
    // A level above the last story fight's, not above the last goal: a quest's or a sealed
    // area's tries raise that, and a road that carried them on to the next quest trained
    // for hours at the woods' edge before a first visit.
    // Each visit lost raises the goal a level, up to QUEST_LEAD above the quest's own levels
    // (QuestTries.h): a team that far above them is beaten by the quest's kinds, not by
    // its levels, and at those levels a level more took three hours of training a try;
    // a quest that beats the team even there is trained for a level higher while the
    // road's time leaves room for it.
    const int first = std::max(fightGoal_ + 1, shownHighest(point));
    quest_walk::QuestTries tries(first, std::max(first, shownHighest(point) + QUEST_LEAD));
    std::map<std::string, int> ends;  // how its visits ended
    int visits = 0;
    auto told = [&] {
        std::string said = point.name + ": " + std::to_string(visits) + (visits == 1 ? " visit (" : " visits (");
        const char* sep = "";
        for (const auto& [end, count] : ends) said += sep + std::to_string(count) + " " + end, sep = ", ";
        return said + "), quest state " + std::to_string(lastQuestState_) + lastBeatenBy();
    };
    // A visit left only to rest, with no defeat, is no try: the team comes back healed.
    for (; tries.tries() < QUEST_TRIES && visits < mostVisits; ++visits) {
        if (outOfTime()) {
            why_ = "the road's " + clock(options_.limit) + " of game time ran out in " + told();
            return false;
        }
        if (!train(FULL_TEAM, tries.goal())) return false;
        ropes_.stockUp();
        // A quest whose objective line names a confrontation at its end (the woods' duel)
        // is readied for as a story fight is.
        if (side_.ahead()) ready_.ready();
        log.slot = "road-" + std::to_string(step) + "-" + second + std::to_string(visits);
        arrange(FULL_TEAM);
        if (!saveAndLoad(log.slot)) return false;
        if (log.firstSlot.empty()) log.firstSlot = log.slot, log.firstTeam = standing();
        arrange(FULL_TEAM);
        visitSlot_ = log.slot;
        const double began = minutes();
        const size_t battlesBefore = hands_.battles().size();
        const bool played = playQuest(point);
        visitSlot_.clear();
        if (!played) return false;
        ++ends[visitEnd_];
        if (std::getenv("ROAD_TRACE"))
            std::printf("    visit %d of %s, %s at %s of game time: %s\n", visits + 1, point.name.c_str(), clock(minutes() - began).c_str(),
                        clock(minutes()).c_str(), visitEnd_.c_str());
        if (Main::item_list.at(LETTER) > 0 && !readLetter()) return false;
        if (done()) return true;
        // A lost story fight left to heal is tried again, a level stronger, as often
        // as the visits allow: it is no failed try of the quest's way.
        const bool spare = options_.limit <= 0 || minutes() + SPARE_FOR_A_LEVEL < options_.limit;
        tries.ended(lostSince(battlesBefore), rested_, duelRest_, spare);
        if (otherWay && tries.outclassed()) {
            leftOutclassed_ = true;
            break;
        }
    }
    questTold_ += (questTold_.empty() ? "" : "; ") + told();
    return false;
}

bool RoadPlayer::outOfTime() const { return options_.limit > 0 && minutes() > options_.limit; }

std::string RoadPlayer::lastBeatenBy() const {
    const auto& seen = hands_.battles();
    for (auto b = seen.rbegin(); b != seen.rend(); ++b) {
        if (b->result == Battle::TEAM1_VICTORY || b->result == Battle::IN_PROGRESS) continue;
        std::string foes;
        for (const auto* kind : b->foes) foes += (foes.empty() ? "" : ", ") + kind->name;
        return ", last beaten by " + (b->foe.empty() ? "" : b->foe + "'s ") + foes;
    }
    return "";
}

int RoadPlayer::shownHighest(const map::MapPoint& point) {
    auto* place = dynamic_cast<const map::MapLocation*>(&point);
    auto sample = place ? place->makeEvents() : nullptr;
    int highest = -1;
    if (sample)
        for (const auto& group : sample->enemy_groups)
            for (const auto& f : group->team) highest = std::max(highest, f->level);
    return highest + 1;
}

bool RoadPlayer::playQuest(map::MapPoint& point, bool openPlace) {
    point.enter();
    quest_walk::QuestWalk& feet = feet_;
    feet.newVisit();
    rock_puzzle::RockPuzzle puzzle(harness_);
    bool left = false;
    const int defeatsBefore = hands_.defeats();
    int defeats = defeatsBefore;
    bool roped = false, restless = false, healFirst = false;
    size_t seen = hands_.battles().size(), fought = seen;
    const size_t firstBattle = seen;
    rested_ = duelRest_ = false;
    visitEnd_ = "walked out";
    for (long frame = 0; frame < QUEST_LIMIT; ++frame) {
        if (hands_.battles().size() != fought) fought = hands_.battles().size(), feet.fought();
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
        if (questState() >= 0) lastQuestState_ = questState();
        const bool walking = Main::isArea() && newcomer_walk::NewcomerWalk::nothingOpen() &&
                             !dynamic_cast<GameOver*>(Main::instance->getView());
        if (!walking) {
            if (!planks_.shop()) hands_.frame(planks_.choices());
            continue;
        }
        // A visit that has gone on too long, or that the quest beat DEFEATS_TO_ROPE
        // times, is left to train and come back.
        // Battles lost count whether or not the game went back to a checkpoint: with reserves
        // standing, a lost battle shows no game-over screen, and the visit went on for hours.
        const int lost = std::max(defeats - defeatsBefore, lostSince(firstBattle));
        const bool weary = lost >= DEFEATS_TO_ROPE || frame >= QUEST_LIMIT - VISIT_LIMIT || healFirst;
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
        // An open place is left so when nothing more is left to try in it.
        const bool room = dynamic_cast<world::quest::BlockPuzzle*>(&area) != nullptr;
        const bool spent = (room || openPlace) && step == quest_walk::QuestWalk::Step::Stuck;
        if (rope || ((step == quest_walk::QuestWalk::Step::Rest || spent) && area.canLeave())) {
            if (std::getenv("ROAD_TRACE"))
                std::printf("    %s %s: %d battles lost, quest state %d, %s\n", rope ? "rope out of" : "left", point.name.c_str(),
                            lost, questState(), step == quest_walk::QuestWalk::Step::Rest ? "to rest" : "stuck");
            why_.clear();  // a rock room left by the rope is no stop: it is tried again
            if (rope) Main::useRope();  // "Leave Area", then "Yes" to the rope's offer
            else area.leave();          // what "Leave Area" does where the quest may be left at will
            roped = true;
            // Left to rest, or after battles lost with no game over, the visit is no try of
            // the quest (the team comes back healed); the battles lost still raise the goal.
            rested_ = step == quest_walk::QuestWalk::Step::Rest && defeats == defeatsBefore && !healFirst &&
                      frame < QUEST_LIMIT - VISIT_LIMIT;
            duelRest_ = healFirst && defeats - defeatsBefore < DEFEATS_TO_ROPE;
            visitEnd_ = std::string(rope ? "roped out " : "left ") +
                        (lost >= DEFEATS_TO_ROPE ? "beaten " + std::to_string(DEFEATS_TO_ROPE) + " times"
                         : healFirst                                 ? "to heal after a lost story fight"
                         : weary                                     ? "after an hour and a half in it"
                         : step == quest_walk::QuestWalk::Step::Rest ? "to rest"
                                                                     : "with nothing more to try");
            continue;
        }
        // Beaten with no way out: often enough, or until the groups left are those that beat it.
        const bool beaten = defeats - defeatsBefore >= DEFEATS_TO_ROPE ||
                            (defeats > defeatsBefore && step == quest_walk::QuestWalk::Step::Stuck && why_.empty());
        // Or worn out: a battle here lost (the reserves stand in for the fallen), and the team
        // wants a rest it cannot go to; walked on, the reserves fall group after group.
        const bool worn = step == quest_walk::QuestWalk::Step::Rest && lostSince(firstBattle) > 0;
        if ((((weary || step == quest_walk::QuestWalk::Step::Stuck) && beaten) || worn) && !visitSlot_.empty()) {
            if (std::getenv("ROAD_TRACE"))
                std::printf("    %s in %s with no way out: %s loaded\n",
                            worn ? "spent" : ("beaten " + std::to_string(defeats - defeatsBefore) + " times").c_str(),
                            point.name.c_str(), visitSlot_.c_str());
            if (!screens_.load(visitSlot_)) {
                why_ = "loading " + visitSlot_ + " through the title's load screen failed in " + where();
                return false;
            }
            roped = true;
            visitEnd_ = worn ? "spent with no rope, the save before it loaded" : "beaten with no way out, the save before it loaded";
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

quest_walk::QuestWalk::Step RoadPlayer::walkQuest(quest_walk::QuestWalk& feet, rock_puzzle::RockPuzzle& puzzle, bool onward) {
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

int RoadPlayer::lostSince(size_t from) const {
    const auto& seen = hands_.battles();
    int lost = 0;
    for (size_t i = from; i < seen.size(); ++i) lost += seen[i].result == Battle::TEAM2_VICTORY || seen[i].result == Battle::DRAW;
    return lost;
}

int RoadPlayer::questState() {
    auto* quest = Main::isArea() ? dynamic_cast<world::quest::Quest*>(Main::getArea().area.get()) : nullptr;
    return quest ? quest->state : -1;
}

bool RoadPlayer::confront(StepLog& log, const std::string& name, size_t team, Fight fight, std::vector<std::string> choices,
                          std::function<bool()> done) {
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
    // The line is set for the first fight met here (the tournament's first round); the
    // party screen before the second sets it again for the rival (StoryHands.h).
    side_.expect(fight != nullptr, healsHerSide(log.before ? log.before : fight));
    if (announced && fight && log.lowSlot.empty()) {
        if (!train(team, low)) return false;
        readyFor(log);
        side_.trainedTo(low);
        arrange(team);
        log.lowSlot = "road-" + std::to_string(step) + "-low";
        log.lowTeam = standing();
        if (!saveAndLoad(log.lowSlot)) return false;
    }
    for (int tries = 0; tries < FIGHT_TRIES; ++tries, ++goal) {
        if (!train(team, goal)) return false;
        if (fight) fightGoal_ = std::max(fightGoal_, goal);
        if (fight) readyFor(log);
        side_.trainedTo(goal);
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

void RoadPlayer::readyFor(const StepLog& log) {
    if (log.before) ready_.readyForRounds();
    else ready_.ready();
}

bool RoadPlayer::healsHerSide(Fight fight) {
    if (fight == &map::MapConfrontation::lindi_fight) return true;
    // The first island's rival is Good for a Neutral player, and the first story fight
    // is where a player watches a Good side's bars creep back.
    // The tournament's rival is the same deity, met again.
    return (fight == &map::MapConfrontation::amber_isle_fight || fight == &map::MapConfrontation::rival_fight) &&
           story_hands::rivalHeals();
}

void RoadPlayer::arrange(size_t team) {
    walk_.fillTeam();
    side_.pick(team);
    if (side_.ahead() && arms_.arm(nullptr) > 0) side_.pick(team);
    lasting_boosts::give();
}

std::string RoadPlayer::standing() {
    int lowest = 0, highest = 0;
    for (const auto& f : Main::player_team) {
        const int shown = newcomer::shown(f->level);
        lowest = lowest == 0 ? shown : std::min(lowest, shown);
        highest = std::max(highest, shown);
    }
    return "LVL " + std::to_string(lowest) + "-" + std::to_string(highest) + ", deity " +
           std::to_string(Main::player ? newcomer::shown(Main::player->level) : 0);
}

story_hands::Seen RoadPlayer::storyFight(size_t from) const {
    const auto& seen = hands_.battles();
    for (size_t i = from; i < seen.size(); ++i)
        if (seen[i].result != Battle::TEAM1_VICTORY) return seen[i];
    return seen[from];
}

bool RoadPlayer::train(size_t team, int level) {
    if (outOfTime()) {
        why_ = "the road's " + clock(options_.limit) + " of game time ran out training to LVL " + std::to_string(level) +
               " for " + stepName(map::MapPoint::getPart());
        return false;
    }
    lastGoal_ = std::max(lastGoal_, level);
    walk_.teamOf(team);
    if (!walk_.resume()) {
        why_ = "no place to train in";
        return false;
    }
    const double began = minutes();
    walk_.until(level);
    if (std::getenv("ROAD_TRACE"))
        std::printf("    trained to LVL %d in %s, at %s of game time\n", level, clock(minutes() - began).c_str(), clock(minutes()).c_str());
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

bool RoadPlayer::saveAndLoad(const std::string& slot) {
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

bool RoadPlayer::visit(map::MapPoint& point, const std::vector<std::string>& choices, const std::function<bool()>& done) {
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

bool RoadPlayer::backOnMap() {
    for (long frame = 0; frame < VISIT_LIMIT; ++frame) {
        if (newcomer_walk::NewcomerWalk::quietOnMap()) return true;
        hands_.frame({});
    }
    why_ = "never back on the world map; " + where();
    return false;
}

map::MapConfrontation* RoadPlayer::find(const std::string& name) {
    return dynamic_cast<map::MapConfrontation*>(findPoint(name));
}

map::MapPoint* RoadPlayer::findPoint(const std::string& name) {
    for (const auto& p : map::MapPoint::list)
        if (p->name == name && p->isVisible()) return p.get();
    return nullptr;
}

std::string RoadPlayer::where() {
    std::string s = Main::isMap() ? "the world map" : Main::isArea() ? "an area" : Main::isBattle() ? "a battle" : "a scene";
    if (!Main::menus.empty()) s += " under " + std::to_string(Main::menus.size()) + " window(s)";
    return s;
}

void RoadPlayer::close(StepLog& log) {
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

void RoadPlayer::print(const StepLog& log) const {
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

void RoadPlayer::printSlowFrames() const {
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

long RoadPlayer::residentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * ::sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

void RoadPlayer::fightOdds(int fights) {
    using odds_tally::From;
    for (const auto& log : logs_) {
        if (!log.again) continue;
        if (log.lowSlot.empty() && log.middleSlot.empty()) {
            // A fight that ends a quest, from the save before its first visit.
            if (!log.firstSlot.empty()) fightOdds(fights, log, log.firstSlot, From::FirstVisit, log.firstTeam);
            else fightOdds(fights, log, log.slot, From::Middle, "");
            continue;
        }
        fightOdds(fights, log, log.lowSlot, From::Low, log.lowTeam);
        fightOdds(fights, log, log.middleSlot, From::Middle, log.middleTeam);
    }
}

void RoadPlayer::fightOdds(int fights, const StepLog& log, const std::string& slot, odds_tally::From from,
                           const std::string& team) {
    if (slot.empty()) return;
    const std::string told = team.empty() ? "" : std::string(" at ") + odds_tally::fromName(from) + " (" + team + ")";
    const odds_tally::Cell cell{.road = road(), .fight = {}, .from = from};
    auto named = [&](const std::string& fight) {
        odds_tally::Cell c = cell;
        c.fight = fight;
        return c;
    };
    if (log.before) fightOdds(fights, slot, named(log.beforeName), told, log.before);
    // A fight that follows another in the step is fought in the line the hands give it
    // on the party screen between them; the save holds the first fight's.
    const team_choice::LineUp againLine =
        log.before && healsHerSide(log.again) && !healsHerSide(log.before) ? &story_hands::rivalLine : nullptr;
    fightOdds(fights, slot, named(log.againName.empty() ? log.what : log.againName), told, log.again, againLine);
    // The other deity's fight with the line a player gives a side against that deity (the
    // step's save holds the line for the one the road took).
    for (const auto& [name, fight] : log.also) {
        const bool heals = healsHerSide(fight);
        const team_choice::LineUp line = heals == healsHerSide(log.again) ? nullptr
                                         : heals                          ? &team_choice::reachLine
                                                                          : &newcomer::lineUp;
        fightOdds(fights, slot, named(name), told, fight, line);
    }
    if (log.again == &map::MapConfrontation::rival_fight) tournamentOdds(fights, slot, from);
}

void RoadPlayer::tournamentOdds(int fights, const std::string& slot, odds_tally::From from) {
    struct Rounds {
        int first = 0, both = 0, played = -1;
    };
    auto rounds = [&](bool person) {
        Rounds r;
        r.played = fromSave(fights, slot, "both rounds", [&](uint64_t seed) {
            const int won = story_hands::playTournament(harness_, person ? std::optional<uint64_t>(seed) : std::nullopt);
            r.first += won >= 1;
            r.both += won == 2;
            return won >= 0;
        });
        return r;
    };
    const Rounds told = rounds(!options_.program);
    if (told.played < 0) return;
    cells_.push_back({.road = road(), .fight = odds_tally::BOTH_ROUNDS, .from = from, .won = told.both, .played = told.played});
    std::printf("  odds of the Tournament's two rounds in a row from %s: first won %d, both %d of %d", slot.c_str(), told.first,
                told.both, told.played);
    if (!options_.program && options_.compare)
        if (const Rounds program = rounds(false);
            apart(told.first, program.first, told.played) || apart(told.both, program.both, told.played))
            std::printf("; the program's hands: first won %d, both %d of %d", program.first, program.both, program.played);
    std::printf("\n");
}

RoadPlayer::Tally RoadPlayer::fightTally(int fights, const std::string& slot, const std::string& what, Fight fight, bool person,
                                         team_choice::LineUp line) {
    Tally t;
    t.played = fromSave(fights, slot, what, [&](uint64_t seed) {
        if (line) Main::setActive(line(Main::player_team));
        fight([] {});
        if (!Main::isBattle()) return false;
        auto battle = Main::getBattle().battle;  // kept alive while it is played
        PersonsHands hands(harness_, 0, seed);
        const int result = person ? story_battle::playOutWith(harness_, *battle, [&] { return hands.act(*battle); })
                                  : story_battle::playOut(harness_, *battle, {.wanted = 0, .apples = true, .items = true});
        t.won += result == Battle::TEAM1_VICTORY;
        t.drawn += result == Battle::DRAW;
        return result >= 0;
    });
    return t;
}

bool RoadPlayer::apart(int a, int b, int played) { return std::abs(a - b) > ODDS_APART * played; }

void RoadPlayer::fightOdds(int fights, const std::string& slot, const odds_tally::Cell& cell, const std::string& told,
                           Fight fight, team_choice::LineUp line) {
    const std::string what = cell.fight + told;
    const Tally person = fightTally(fights, slot, what, fight, !options_.program, line);
    odds_tally::Cell kept = cell;
    if (person.played < 0) {
        cells_.push_back(kept);  // not fought: the tally names it
        return;
    }
    kept.won = person.won, kept.drawn = person.drawn, kept.played = person.played;
    cells_.push_back(kept);
    std::printf("  odds of %s from %s: %d of %d won (%d drawn)", what.c_str(), slot.c_str(), person.won, person.played, person.drawn);
    if (!options_.program && options_.compare)
        if (const Tally program = fightTally(fights, slot, what, fight, false, line); apart(person.won, program.won, person.played))
            std::printf("; the program's hands: %d of %d won (%d drawn)", program.won, program.played, program.drawn);
    std::printf("\n");
}

int RoadPlayer::fromSave(int times, const std::string& slot, const std::string& what, const std::function<bool(uint64_t)>& play) {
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
        const uint64_t seed = ODDS_SEED + static_cast<uint64_t>(i);
        kit::Random::seed(seed);
        if (!play(seed)) break;
    }
    return played;
}

} // namespace road
