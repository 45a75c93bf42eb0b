/*
 * Plays the story from whatever screen is on show, mostly through mouse and key input. A caller
 * runs frame() over and over; it looks at the view and the top window, makes a move or waits, and
 * lets the game run on before it returns. Battles are noted by watch() when they appear and closed
 * by settle() once they have a result, and both work on the last entry of seen_. answer(), read()
 * and arrange() share one reading timer through readyToAct(), so a window stays up a while before
 * it is acted on. playTournament() drives the same frame() through two rounds.
 */
#include "StoryHands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "InventoryItems.h"
#include "LineOrder.h"
#include "ShownText.h"
#include "StandIns.h"
#include "StoryBattle.h"
#include "battlescreen/BattleRenderer.h"
#include "controller/GameOver.h"
#include "cutscenes/MagicBattle.h"
#include "cutscenes/SpellTypes.h"
#include "cutscenes/TypeButton.h"
#include "kit/Keyboard.h"
#include "map/MapConfrontation.h"
#include "model/Deity.h"
#include "model/EType.h"
#include "shell/Main.h"
#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"
#include "ui/followers/DragFollower.h"
#include "ui/followers/FollowerManager.h"
#include "ui/items/Stock.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"

namespace story_hands {

namespace {

// What a player picks to go on with the story, wherever it is offered, after the
// choices a step names: help the lost, go on, take an ally or a trial offered, fight
// what stands in the way.
const std::vector<std::string>& goingOn() {
    // The order is a ranking: answer() tries the labels from first to last, so an offer showing
    // both "Fight" and "Help" is answered with "Help".
    static const std::vector<std::string> labels{"Help", "Continue", "Accept Allegiance", "Accept Trial",
                                                 "Repeat Trial", "Reject & Fight", "Stay & Fight", "Fight"};
    return labels;
}

} // namespace

void StoryHands::frame(const std::vector<std::string>& choices) {
    // The lost battle is settled first, so that its result is on record before the checkpoint
    // replaces the view. A game over view that stays up for several calls counts as one defeat,
    // because lastOver_ remembers it.
    if (dynamic_cast<GameOver*>(Main::instance->getView())) {
        settle();
        if (!lastOver_.is(Main::instance->getView())) ++defeats_;
        lastOver_.see(Main::instance->getView());
        GameOver::returnToLastCheckpoint();  // what a click on the screen does
        harness_.steps(1);
        return;
    }
    // On any other view, a battle's among them, place_ keeps its last value, so watch() and read()
    // can tie a battle to the place it began in. The map counts as -1.
    if (Main::isArea()) place_ = Main::getArea().area->location;
    else if (Main::isMap()) place_ = -1;
    // Counts calls of this method, not game frames: one call may step the game many times, as a
    // drag does.
    ++sinceBattle_;
    if (Main::isBattle()) watch(Main::getBattle().battle);
    else settle();
    // A person at work in the window of an item it opened over the battle reads it and
    // presses its "Use": that window is theirs, not one to click through or close.
    if (personBusy_ && battle_ && battle_->result == Battle::IN_PROGRESS) {
        // The person is asked again until it reports that it is done. Once the battle has a result
        // this branch is skipped, and a window left open is handled like the others below.
        personBusy_ = person_->act(*battle_);
        harness_.steps(1);
        return;
    }
    personBusy_ = false;
    // The first of these that finds something to do has already stepped the game itself, so
    // returning here avoids an extra frame. The ones after it are not tried in this call.
    if (answer(choices) || read() || trial() || arrange()) return;
    if (!Main::menus.empty()) {
        if (dismisser_.next() == WindowDismisser::Act::Closed) {
            ++forced_;
            if (trace()) std::printf("    a window Escape did not close was closed outright\n");
        }
    } else {
        dismisser_.restartCount();
        // A person set by withPersonsHands() takes the place of actLikeAPlayer() altogether; the
        // two never act in the same battle frame.
        if (battle_ && battle_->result == Battle::IN_PROGRESS && person_)
            personBusy_ = person_->act(*battle_);
        else if (battle_ && battle_->result == Battle::IN_PROGRESS)
            story_battle::actLikeAPlayer(harness_, *battle_,
                                         {.wanted = wanted_(), .apples = true, .stronger = stronger_, .items = againstDeity(*battle_),
                                          .keep = reserve_.kept(Main::player->max_deity, standing(battle_->team1), standing(battle_->team2))});
    }
    harness_.steps(1);
}

// The share of its full hit points a side has left, from 0 to 1. A negative count is taken as 0:
// 30 of 40 and -5 of 40 give 30 / 80 = 0.375. An empty side gives 0 instead of a division by zero.
double StoryHands::standing(const std::vector<std::shared_ptr<Follower>>& side) {
    double left = 0, most = 0;
    for (const auto& f : side) left += std::max(0.0, f->hp()), most += f->max_hp();
    return most > 0 ? left / most : 0;
}

bool StoryHands::trace() {
    return std::getenv("ROAD_TRACE") != nullptr;
}

// Tells a deity's battle by the enemy's name alone; a battle without an enemy gives false.
bool StoryHands::againstDeity(const Battle& battle) {
    const auto& names = map::MapConfrontation::deity_names;
    return battle.enemy && std::find(names.begin(), names.end(), battle.enemy->name) != names.end();
}

// Does its work once for a battle, at the first frame it is seen. Since battle_ shares ownership,
// the old battle's address cannot be reused while it is held, and comparing pointers is enough to
// spot a new one.
void StoryHands::watch(const std::shared_ptr<Battle>& battle) {
    if (battle == battle_) return;
    // Must come before battle_ is replaced and a new entry is pushed, since settle() writes the
    // former battle's result into seen_.back().
    settle();
    battle_ = battle;
    began_ = Main::ct;
    reserve_.begins(place_, againstDeity(*battle));
    Seen s;
    s.teamSize = static_cast<int>(battle->team1.size());
    // Starts above the levels expected, so that the first follower lowers it. Levels are stored
    // from 0 and shown from 1: followers stored at 3 and 6 give a low of 4 and a high of 7.
    s.teamLow = 999;
    for (const auto& f : battle->team1) {
        s.teamLow = std::min(s.teamLow, f->level + 1);
        s.teamHigh = std::max(s.teamHigh, f->level + 1);
    }
    if (battle->team1.empty()) s.teamLow = 0;
    if (trace()) {
        std::printf("    battle begins, team:");
        for (const auto& f : battle->team1)
            std::printf(" %s L%d (%.0f/%.0f/%.0f, hp left %.0f)", f->type->name.c_str(), f->level + 1, f->max_hp(), f->skl(),
                        f->def(), f->hp());
        std::printf("; deity mana %d of %d; bag: %d Soulstones, %d Pizzas, %d Meat, %d gold; reserves:",
                    Main::player->mp_deity + Main::player->mp_follower, Main::player->max_deity + Main::player->max_follower,
                    ui::Stock::at(Main::item_list, inventory_items::SOULSTONE), ui::Stock::at(Main::item_list, inventory_items::PIZZA),
                    ui::Stock::at(Main::item_list, inventory_items::MEAT), Main::gold);
        for (const auto& f : Main::player_reserves)
            std::printf(" %s L%d (hp left %.0f of %.0f)", f->type->name.c_str(), f->level + 1, f->hp(), f->max_hp());
        std::printf("; foes:");
        for (const auto& f : battle->team2) std::printf(" %s L%d (%.0f/%.0f/%.0f)", f->type->name.c_str(), f->level + 1, f->max_hp(), f->skl(), f->def());
        std::printf("\n");
    }
    s.deity = Main::player ? Main::player->level + 1 : 0;
    if (battle->enemy) s.foe = battle->enemy->name;
    for (const auto& f : battle->team2) s.foes.push_back(f->type.get());
    seen_.push_back(s);
}

// Does nothing without a battle or while one is still being fought, so it may be called in any
// frame.
void StoryHands::settle() {
    if (!battle_ || battle_->result == Battle::IN_PROGRESS) return;
    seen_.back().result = battle_->result;
    if (trace()) {
        std::printf("    battle %s in %d s of game time, team LVL %d-%d (%d), deity LVL %d, foes:",
                    battle_->result == Battle::TEAM1_VICTORY ? "won" : "LOST", (Main::ct - began_) / GAME_SECOND, seen_.back().teamLow,
                    seen_.back().teamHigh, seen_.back().teamSize, seen_.back().deity);
        for (const auto& f : battle_->team2) std::printf(" %s L%d", f->type->name.c_str(), f->level + 1);
        for (const auto& f : battle_->escape2) std::printf(" %s L%d", f->type->name.c_str(), f->level + 1);
        std::printf("\n");
    }
    // Letting go of the battle keeps a second call from recording it again. The count restarted
    // here is what read() uses to tell whether a box came soon after a battle.
    battle_.reset();
    sinceBattle_ = 0;
}

// Counts the calls in a row that find the same window on top. The first call for a window sets the
// count to 0, so it is ready at call READ_FRAMES + 1; another window in between starts the count
// afresh.
bool StoryHands::readyToAct(const ui::Window* top) {
    readFor_ = reading_.is(top) ? readFor_ + 1 : 0;
    reading_.see(top);
    return readFor_ >= READ_FRAMES;
}

bool StoryHands::answer(const std::vector<std::string>& choices) {
    auto* choice = dynamic_cast<ui::ChoiceDialog*>(Main::peekLast());
    if (!choice || !choice->stage()) return false;
    if (!readyToAct(choice)) {
        harness_.steps(1);
        return true;
    }
    // If the dialog is still on top after the click, its wait starts over instead of it being
    // clicked again in the next frame.
    readFor_ = 0;
    std::vector<std::string> labels = choices;
    // The step's own choices go in front, so they win over the general ones wherever their entries
    // stand in the dialog.
    labels.insert(labels.end(), goingOn().begin(), goingOn().end());
    if (trace()) {
        std::printf("    choice:");
        for (int i = 0; i < choice->entryCount(); ++i) std::printf(" [%s]", shown_text::shown(choice->entryText(i)).c_str());
        std::printf("\n");
    }
    for (const auto& wanted : labels)
        for (int i = 0; i < choice->entryCount(); ++i)
            if (shown_text::shows(choice->entryText(i), wanted)) {
                auto at = choice->entryText(i).localToGlobal({5, 5});
                harness_.headless->click(at.x, at.y);
                harness_.steps(1);
                return true;
            }
    // Reached when no entry shows a wanted label.
    harness_.headless->typeKey(kit::Keyboard::ESCAPE);
    harness_.steps(1);
    return true;
}

// Acts only when no window is open, the spells are on show and the enemy has come to rest at
// REST_X; until then it returns false and the frame goes on as usual.
bool StoryHands::trial() {
    auto* t = dynamic_cast<cutscenes::MagicBattle*>(Main::instance->getView());
    if (!t || !Main::menus.empty() || !t->spells || t->spells->numChildren() == 0 || !t->enemy ||
        t->enemy->numChildren() == 0 || t->enemy->getChildAt(0)->x != cutscenes::MagicBattle::REST_X || !t->type)
        return false;
    using cutscenes::_MagicBattle::TypeButton;
    TypeButton* best = nullptr;
    // Scores a spell type by its modifier against the trial's type. The loop below replaces the
    // best only for a higher score, so among equals the first button stays.
    auto points = [&](int type) { return cutscenes::MagicBattle::_logI(EType::getMod(type, *t->type)); };
    for (int i = 0; i < t->spells->numChildren(); ++i)
        if (auto* b = dynamic_cast<TypeButton*>(t->spells->getChildAt(i)); b && (!best || points(b->type) > points(best->type)))
            best = b;
    if (!best) return false;
    auto from = best->localToGlobal({16, 16});
    auto to = t->localToGlobal({cutscenes::MagicBattle::REST_X, cutscenes::MagicBattle::ENEMY_Y});
    // The drag goes half the way and then the whole: from x 100 to 200 the mouse is at 150, then
    // 200, with a frame stepped after each so that the screen sees the move.
    constexpr int MOVES = 2;
    harness_.headless->mouseMove(from.x, from.y);
    harness_.headless->mouseDown(from.x, from.y);
    harness_.steps(1);
    for (int k = 1; k <= MOVES; ++k) {
        harness_.headless->mouseMove(from.x + (to.x - from.x) * k / MOVES, from.y + (to.y - from.y) * k / MOVES);
        harness_.steps(1);
    }
    harness_.headless->mouseUp(to.x, to.y);
    harness_.steps(1);
    return true;
}

// Makes one swap or one move in the line per call and reads the window anew in the next, since a
// drag changes what is shown. The reading wait is not restarted between drags. A window with
// nothing left to change is remembered in arranged_ and then left to the code that closes windows.
bool StoryHands::arrange() {
    auto* party = dynamic_cast<ui::FollowerManager*>(Main::peekLast());
    if (!party || !party->stage() || arranged_.is(party)) return false;
    if (!readyToAct(party)) {
        harness_.steps(1);
        return true;
    }
    using Group = ui::FollowerManager::Group;
    // The followers shown in a group, and the portrait each stands on.
    struct Shown {
        // The two lists run in step: the same index names a follower and its portrait. The swap
        // found below comes as such indexes, and children that are no portraits are skipped, so a
        // child's place in the container would not do.
        FollowerList followers;
        std::vector<ui::DragFollower*> portraits;
    };
    auto shown = [&](Group g) {
        Shown out;
        for (int i = 0; i < party->container(g).numChildren(); ++i)
            if (auto* d = dynamic_cast<ui::DragFollower*>(party->container(g).getChildAt(i)))
                out.followers.push_back(d->follower), out.portraits.push_back(d);
        return out;
    };
    const Shown team = shown(Group::Active), reserves = shown(Group::Reserve);
    const auto swap = stand_ins::next(team.followers, reserves.followers, Main::player->level,
                                      ui::Stock::at(Main::item_list, inventory_items::SOULSTONE));
    if (!swap) {
        // The line is put in order only when no swap is left, as a swap would change who stands in
        // it.
        if (lineUp(*party)) return true;
        arranged_.see(party);
        return false;
    }
    ui::DragFollower* in = reserves.portraits[swap->reserve];
    ui::DragFollower* out = team.portraits[swap->member];
    if (trace())
        std::printf("    party: %s (hp left %.0f) in for %s (hp left %.0f)\n", in->follower->type->name.c_str(), in->follower->hp(),
                    out->follower->type->name.c_str(), out->follower->hp());
    drag(in->localToGlobal({16, 16}), out->localToGlobal({16, 16}));
    return true;
}

FollowerList rivalLine(FollowerList team) {
    constexpr size_t FRONT = 1;
    return line_order::mostStrike(std::move(team), FRONT);
}

// Takes a rival of GOOD alignment for one that heals; without a player it answers false.
bool rivalHeals() {
    return Main::player && map::MapConfrontation::rivalAlignment(Main::player->alignment) == FollowerType::GOOD;
}

// Looks for the first place whose portrait is not the wanted one and drags the right one up to it.
// Shown A, B, C and wanted C, A, B, it drags C to the first place, and the next call finds the
// line in order. Returns whether it dragged.
bool StoryHands::lineUp(ui::FollowerManager& party) {
    if (!rivalHeals()) return false;
    using Group = ui::FollowerManager::Group;
    const auto line = rivalLine(party.followersOf(Group::Active));
    kit::Sprite& column = party.container(Group::Active);
    auto portrait = [&](int i) { return dynamic_cast<ui::DragFollower*>(column.getChildAt(i)); };
    for (int i = 0; i < static_cast<int>(line.size()) && i < column.numChildren(); ++i) {
        if (portrait(i) && portrait(i)->follower == line[static_cast<size_t>(i)]) continue;
        // The search starts below i, because the places above it already hold the right followers.
        for (int j = i + 1; j < column.numChildren(); ++j)
            if (portrait(j) && portrait(j)->follower == line[static_cast<size_t>(i)]) {
                if (trace()) std::printf("    party: %s to place %d\n", line[static_cast<size_t>(i)]->type->name.c_str(), i + 1);
                // A portrait let go over a place of its own column takes that place, the
                // ones between moving down by one.
                drag(portrait(j)->localToGlobal({16, 16}), portrait(i)->localToGlobal({16, 16}));
                return true;
            }
        return false;  // not shown as the team stands: leave the line as it is
    }
    return false;
}

// Presses at the start, moves 18 along y, then goes first along y and then along x, and lets go 18
// past the target's y. From (100, 50) to (300, 200) the corners are (100, 68), (100, 218) and
// (300, 218). The game runs 19 frames meanwhile.
void StoryHands::drag(kit::Point from, kit::Point to) {
    constexpr double LIFT = 18;
    constexpr int MOVES = 8;
    harness_.headless->mouseMove(from.x, from.y);
    harness_.headless->mouseDown(from.x, from.y);
    harness_.steps(1);
    kit::Point at{from.x, from.y + LIFT};
    harness_.headless->mouseMove(at.x, at.y);
    harness_.steps(1);
    for (kit::Point leg : {kit::Point{from.x, to.y + LIFT}, kit::Point{to.x, to.y + LIFT}}) {
        for (int k = 1; k <= MOVES; ++k) {
            harness_.headless->mouseMove(at.x + (leg.x - at.x) * k / MOVES, at.y + (leg.y - at.y) * k / MOVES);
            harness_.steps(1);
        }
        at = leg;
    }
    harness_.headless->mouseUp(at.x, at.y);
    harness_.steps(1);
}

// The whole text must equal one of the place's lines; a part of one does not count.
bool StoryHands::waveBox(const std::string& text) {
    for (const auto* lines : {&world::Area::reinforcements, &world::Area::ambush})
        if (std::find(lines->begin(), lines->end(), text) != lines->end()) return true;
    return false;
}

bool StoryHands::read() {
    auto* box = dynamic_cast<ui::DialogBox*>(Main::peekLast());
    if (!box || !box->stage()) return false;
    if (trace() && !traced_.is(box)) std::printf("    box: %s\n", box->getText().c_str());
    // A wave's box, shown over a battle that began on the heels of the last: the place
    // sends reinforcements, or springs ambushes on a team fresh from a battle.
    if (!traced_.is(box) && sinceBattle_ < WAVE_FRAMES && waveBox(box->getText())) reserve_.reinforced(place_);
    traced_.see(box);
    if (readyToAct(box)) {
        // Half the wait is already credited for what the same box shows next, so later pages turn
        // faster than the first.
        readFor_ = READ_FRAMES / 2;
        harness_.headless->mouseDown(PAGE_X, PAGE_Y);
        harness_.steps(1);
        harness_.headless->mouseUp(PAGE_X, PAGE_Y);
    }
    harness_.steps(1);
    return true;
}

// From here on frame() leaves the fighting to this person, whose choices are seeded with the given
// number.
void StoryHands::withPersonsHands(uint64_t seed) { person_.emplace(harness_, 0, seed); }

// Returns the rounds won: 2 at the second win, or the count so far at a game over; -1 when the
// calls run out first. The wanted team size is 0, so no foe is converted to fill up the team.
int playTournament(FrameHarness& harness, std::optional<uint64_t> person) {
    StoryHands hands{harness, [] { return size_t{0}; }};
    if (person) hands.withPersonsHands(*person);
    map::MapConfrontation::tournament();
    std::shared_ptr<Battle> last;
    int rounds = 0, won = 0;
    for (int f = 0; f < TOURNAMENT_FRAMES; ++f) {
        // Checked before hands.frame(), which would leave the game over screen for the last
        // checkpoint and play on.
        if (dynamic_cast<GameOver*>(Main::instance->getView())) return won;
        if (Main::isBattle() && Main::getBattle().battle != last) last = Main::getBattle().battle, ++rounds;
        // A won battle stays on show for several calls; asking for won < rounds counts it once.
        // After the first win both are 1, and only a new battle raises rounds to 2.
        if (last && last->result == Battle::TEAM1_VICTORY && won < rounds) ++won;
        if (won == 2) return won;
        hands.frame({});
    }
    return -1;
}

} // namespace story_hands
