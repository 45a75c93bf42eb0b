// Every other view the game shows, frame after frame, at the game's window size and at
// full HD: the new-game windows, a story scene's dialogue, a walled quest, the puzzle
// room, the quiz, the magic trial, the pause menu's windows over the world map, a shop,
// the lab, the save and load screens and the credits. Each view is led to through the
// game's own calls (title choices, pause-menu entries, map points, quest and scene
// starts) and then left alone; "view_changed" is 1 when it was no longer on show at the
// end (a window closed or the view swapped under the timing).
#include <string>
#include <vector>

#include "../../tests/fixtures/ScreenSetup.h"
#include "FrameHarness.h"
#include "cutscenes/MagicBattle.h"
#include "cutscenes/Quiz.h"
#include "kit/Random.h"
#include "map/MapLab.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "transition/Mosaic.h"
#include "ui/DialogBox.h"
#include "ui/Window.h"
#include "world/Events.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/Quest.h"

namespace {

// An empty text when the view is on show, else what went wrong.
using Lead = std::string (*)(FrameHarness&);

struct View {
    const char* name;
    Lead lead;
};

constexpr int SETTLE = 12;  // frames for a window to slide in
constexpr int CHANGE = transition::Mosaic::FRAMES + 1;  // for a change of view to end
constexpr int TOMB_QUEST = 42;   // a dark walled quest, the costlier kind to draw
constexpr int CAVE_QUEST = 39;   // the quest whose rooms hold the rock puzzles
constexpr int TRIAL_PLACE = 4;
const char* const SLOT_PREFIX = "bench-slot-";

MainMenu* title() { return Main::instance ? dynamic_cast<MainMenu*>(Main::instance->getView()) : nullptr; }

template <class T>
bool topIs() {
    return !Main::menus.empty() && dynamic_cast<T*>(Main::menus.back().get()) != nullptr;
}

// Lets the window the last call queued come in; an error if none did.
std::string windowShows(FrameHarness& h) {
    h.steps(SETTLE);
    return Main::menus.empty() ? "no window opened" : "";
}

// The title screen's choice, as a click on it would make.
std::string titleChoice(FrameHarness& h, int index) {
    if (!h.toTitle()) return "the title screen never came";
    title()->onSelect(index);
    return windowShows(h);
}

// A pause-menu entry chosen on a new game's world map, after the team, reserves and
// bags were filled so that the window has rows to draw.
std::string pauseEntry(FrameHarness& h, int index) {
    if (!h.toMap()) return "the world map never came";
    screen_setup::fillParty();
    Main::instance->selectMenu(index);
    return windowShows(h);
}

using screen_setup::mapPoint;
using screen_setup::placeOf;

void writeSlots() { screen_setup::writeSlots(SLOT_PREFIX); }

std::string newGameName(FrameHarness& h) { return titleChoice(h, 0); }

std::string storyScene(FrameHarness& h) {
    if (!h.toTitle()) return "the title screen never came";
    MainMenu::player_name = "Bench";
    title()->showOpening(2);
    if (!h.until(topIs<ui::DialogBox>)) return "the opening's first dialogue box never came";
    h.steps(CHANGE);  // the first lines typed out
    return "";
}

// Enters an area from the world map as travel does, and lets the mosaic end.
std::string enter(FrameHarness& h, const std::shared_ptr<world::Area>& area) {
    if (!area) return "no area was made";
    Main::instance->enterArea(area, area->startX(), area->startY());
    if (!h.until(Main::isArea)) return "the area never became the view";
    h.steps(CHANGE);
    return "";
}

std::string walledQuest(FrameHarness& h) {
    if (!h.toMap()) return "the world map never came";
    auto* place = placeOf(TOMB_QUEST);
    if (!place) return "no quest point on the map";
    kit::Random::seed(8);
    return enter(h, world::quest::Quest::create(TOMB_QUEST, place->makeEvents()));
}

std::string puzzleRoom(FrameHarness& h) {
    if (!h.toMap()) return "the world map never came";
    auto* place = placeOf(CAVE_QUEST);
    if (!place) return "no cave point on the map";
    kit::Random::seed(8);
    return enter(h, std::make_shared<world::quest::BlockPuzzle>(place->makeEvents(), nullptr, nullptr));
}

// A player far into the game: every place of the map discovered, so the quiz has
// places enough to ask about.
void discoverPlaces() {
    for (const auto& p : map::MapPoint::list) p->visible = true;
}

std::string quiz(FrameHarness& h) {
    if (!h.toMap()) return "the world map never came";
    discoverPlaces();
    cutscenes::Quiz::start([](bool, bool) {});
    return windowShows(h);
}

std::string magicTrial(FrameHarness& h) {
    if (!h.toMap()) return "the world map never came";
    std::make_shared<cutscenes::MagicBattle>(TRIAL_PLACE, [](int, int) {})->start();
    h.steps(CHANGE + 2 * SETTLE);  // the mosaic, then the first enemy walks in
    return dynamic_cast<cutscenes::MagicBattle*>(Main::instance->getView()) ? "" : "the trial is not the view";
}

std::string followers(FrameHarness& h) { return pauseEntry(h, 0); }
std::string deity(FrameHarness& h) { return pauseEntry(h, 1); }
std::string spells(FrameHarness& h) { return pauseEntry(h, 2); }
std::string inventory(FrameHarness& h) { return pauseEntry(h, 3); }
std::string bestiary(FrameHarness& h) { return pauseEntry(h, 6); }
std::string options(FrameHarness& h) { return pauseEntry(h, 9); }

std::string saveScreen(FrameHarness& h) {
    if (!h.toMap()) return "the world map never came";
    writeSlots();
    Main::instance->selectMenu(7);
    return windowShows(h);
}

std::string loadScreen(FrameHarness& h) {
    if (!h.toMap()) return "the world map never came";
    writeSlots();
    Main::instance->returnToTitle();
    if (!h.until([] { return title() != nullptr; })) return "the title never came back";
    h.steps(CHANGE);
    title()->onSelect(1);
    return windowShows(h);
}

std::string shop(FrameHarness& h) {
    if (!h.toMap()) return "the world map never came";
    screen_setup::openFirstShop();
    return windowShows(h);
}

std::string lab(FrameHarness& h) {
    if (!h.toMap()) return "the world map never came";
    auto* lab = mapPoint<map::MapLab>();
    if (!lab) return "no lab on the map";
    Main::gold = 5000;
    lab->enter();
    return windowShows(h);
}

std::string credits(FrameHarness& h) {
    if (!h.toTitle()) return "the title screen never came";
    title()->onSelect(3);
    h.steps(CHANGE);
    return title() ? "the credits never came" : "";
}

const View VIEWS[] = {
    {"NewGame", newGameName},   {"StoryScene", storyScene}, {"WalledQuest", walledQuest},
    {"PuzzleRoom", puzzleRoom}, {"Quiz", quiz},             {"MagicTrial", magicTrial},
    {"Followers", followers},   {"Deity", deity},           {"Spells", spells},
    {"Shop", shop},             {"Lab", lab},               {"Inventory", inventory},
    {"Save", saveScreen},       {"Load", loadScreen},       {"Options", options},
    {"Bestiary", bestiary},     {"Credits", credits},
};

void viewFrames(benchmark::State& state, const View& view, int width, int height) {
    FrameHarness harness(width, height);
    std::string failure = view.lead(harness);
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    harness.shot(view.name);
    auto* shown = Main::instance->getView();
    auto* top = Main::menus.empty() ? nullptr : Main::menus.back().get();
    for (auto _ : state) harness.frame();
    auto* topNow = Main::menus.empty() ? nullptr : Main::menus.back().get();
    state.counters["view_changed"] = Main::instance->getView() != shown || topNow != top;
    FrameHarness::report(state);
}

const int registered = [] {
    for (const View& view : VIEWS)
        for (auto [w, h] : {std::pair{640, 448}, std::pair{1920, 1080}}) {
            auto name = std::string("View/") + view.name + "/" + std::to_string(w) + "x" + std::to_string(h);
            benchmark::RegisterBenchmark(name.c_str(), viewFrames, view, w, h)->Unit(benchmark::kMillisecond);
        }
    return 0;
}();

} // namespace
