// The story progress: the step, the flags with their hooks, the objective line and the
// rank title, all statics of MapPoint.
#include <algorithm>

#include "kit/Event.h"
#include "map/MapConfrontation.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "map/MapStory.h"
#include "map/PointRenderer.h"
#include "model/Deity.h"
#include "shell/Main.h"

namespace map {

// Flags fill bits 4 to 22 above the step: a step of 1 with flag 0 at 7 is 1 + (7 << 4) = 113.
int32_t MapPoint::progress = 0;

namespace {

// Entry s takes the story from step s to s + 1, so 16 steps need 15 entries.
struct StepChange {
    std::vector<int> hidden, shown;
};

// What passing each step hides and shows (by point index).
const std::array<StepChange, 15> stepChanges{{
    {{10}, {11, 12, 13, 15, 16, 17}},
    {{}, {19, 20, 21}},
    {{}, {22}},
    {{22}, {23, 24, 25, 28, 29, 30}},
    {{}, {33}},
    {{33}, {34, 35, 36, 37, 38}},
    {{}, {39, 40, 41}},
    {{}, {42, 43}},
    {{}, {46}},
    {{46}, {47, 48, 49, 50, 52}},
    {{}, {60}},
    {{60}, {53, 54, 55, 56}},
    {{}, {57}},
    {{57}, {58, 59, 61}},
    {{}, {}},
}};

// Steps whose new points also get markers at once on a shown map.
constexpr int FIRST_LIVE_STEP = 1, LAST_LIVE_STEP = 2;

// Indexed by step; "$rival" stays in the text until getCurrentObjective puts the name in.
const std::array<const char*, 16> objectives{
    "Confront $rival at Amber Isle with 4 followers.",
    "Conquer a new island by defeating its local deity.",
    "Complete a Quest to become a Distinguished Deity!",
    "Confront $rival to progress further into the Mainland.",
    "Defeat a Distinguished Deity to conquer a country!",
    "Work together with $rival to solve the case?",
    "Find and Investigate the Upper Deity Boudri.",
    "Get the Upper Deity Didevu to confess her evil deeds.",
    "Find proof of Didevu's murder in the Fields or Bog",
    "$rival contacted you and wants to discuss the case.",
    "Confront the Murderer, Aia!",
    "Discuss events with $rival.",
    "Clear one of the quests to enter the Tournament!",
    "Enter the Tournament!",
    "Find Death's Door to travel to other worlds!",
    "Rule your domain as Overgod of Voviza!",
};

// Where each step's own objective is carried out, by point index: the world map marks
// these places, and the objective line names them where it has room.
const std::array<std::vector<int>, 16> objectivePlaces{{
    {10}, {13, 17}, {19, 20}, {22}, {25, 30}, {33}, {38}, {41}, {42, 43}, {46}, {52}, {60}, {54, 55}, {57}, {58}, {}}};

// Starting islands by alignment (0 Evil, 1 Neutral, 2 Good).
const std::array<std::array<int, 3>, 3> islandsOf{{{7, 8, 9}, {4, 5, 6}, {1, 2, 3}}};
constexpr int FOOD_STAND = 0, AMBER_ISLE = 10;
constexpr int FIRST_ISLAND_POINT = 1, LAST_ISLAND_POINT = 9;
constexpr int LETTER_ITEM = 19;
constexpr int TEAM_FOR_AMBER_ISLE = 4;
constexpr int CONQUERED = 7;

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text cannot loop; the searched text must not be empty.
std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The world map view when it is the current view.
MapRenderer* shownMap() { return Main::isMap() ? &Main::getMap() : nullptr; }

// The refresh waiting for the next frame, and the controller it waits on (a refresh
// asked of a controller that has gone since is forgotten).
std::optional<kit::ListenerId> pendingObjective;
std::weak_ptr<Main> pendingOn;

} // namespace

// Flags lie end to end from bit 4, so the shifts for flags 0 to 7 are 4, 7, 10, 13, 16, 20, 21 and
// 22. Changing a width in flag_size moves every later flag and so changes the meaning of saved
// values.
int MapPoint::flagShift(int i) {
    int shift = 4;
    for (int k = 0; k < i; ++k) shift += flag_size[k];
    return shift;
}

int MapPoint::getFlag(int i) {
    if (i < 0 || i >= FLAG_COUNT) return 0;
    return (progress >> flagShift(i)) & ((1 << flag_size[i]) - 1);
}

// An index without a point is ignored, so the story can also advance over an empty list.
void MapPoint::show(int index, bool on) {
    if (auto p = at(index)) p->visible = on;
}

// Valid for steps 0 to 14; at() throws for others. It runs before addProgress stores the new step,
// so getPart still gives the old one here.
void MapPoint::passStep(int step) {
    const StepChange& change = stepChanges.at(step);
    for (int i : change.hidden) show(i, false);
    for (int i : change.shown) show(i, true);
    if (step < FIRST_LIVE_STEP || step > LAST_LIVE_STEP) return;
    if (MapRenderer* view = shownMap()) {
        for (int i : change.shown) PointRenderer::addTo(*view, at(i));
        // Only queued: by the next frame addProgress has stored the step, and the line is made
        // from the new one.
        updateObjective();
    }
}

// The step never goes down here. From 1 to 3, passStep runs for 1 and 2, showing 19, 20, 21 and
// then 22; only then are the low four bits replaced, with the flags left alone.
void MapPoint::addProgress(int n) {
    n = std::clamp(n, 0, STEP_MASK);
    int s = getPart();
    if (s >= n) return;
    for (int i = s; i < n; ++i) passStep(i);
    progress = (progress & ~STEP_MASK) | n;
}

// Called before the value is stored, so getFlag still gives the old one. No case undoes an earlier
// change: a lower value does not bring hidden points back, which takes resetAll and a replay.
void MapPoint::runHook(int flag, int v) {
    // The scene the flag belongs to keeps its state first, then the flag shows and hides points.
    MapStory::get().flagChanged(flag, v);
    switch (flag) {
    case 0:
        // The field has three bits, so this means 6 or 7: 6 only hides point 13, while 7 also
        // shows point 14.
        if (v > 5) show(13, false);
        if (v == CONQUERED) show(14, true);
        break;
    case 1:
        if (v > 5) show(17, false);
        if (v == CONQUERED) show(18, true);
        break;
    case 2:
        if (v == CONQUERED) {
            show(25, false);
            show(26, true);
            show(27, true);
        }
        break;
    case 3:
        if (v == CONQUERED) {
            show(30, false);
            show(31, true);
            show(32, true);
        }
        break;
    case 4:
        if (v == 15) show(41, false);
        break;
    case 5:
        if (v == 1) show(44, true);
        break;
    case 6:
        if (v == 1) show(45, true);
        break;
    case 7:
        if (v == 1) show(51, true);
        break;
    default: break;
    }
}

// The cut comes before the hook, so hook and store see the same value and no bits spill into the
// next flag: 9 for a three-bit flag becomes 1. The hook runs even when the value is unchanged.
void MapPoint::setProgressFlag(int i, int v) {
    if (i < 0 || i >= FLAG_COUNT) return;
    int shift = flagShift(i), width = (1 << flag_size[i]) - 1;
    v &= width;
    runHook(i, v);
    progress = (progress & ~(width << shift)) | (v << shift);
}

void MapPoint::setProgress(int32_t p) {
    // Steps go first because hooks hide points that steps show. For 113, passing step 0 shows
    // point 13, then flag 0 at 7 hides it and shows 14; the other order would leave both visible.
    // A step lower than the current one is ignored.
    addProgress(p & STEP_MASK);
    for (int i = 0; i < FLAG_COUNT; ++i) {
        int shift = flagShift(i), width = (1 << flag_size[i]) - 1;
        int v = (p >> shift) & width;
        runHook(i, v);
        progress = (progress & ~(width << shift)) | (v << shift);
    }
}

void MapPoint::resetAll(int alignment) {
    for (const auto& p : list) p->reset();
    if (alignment >= 0 && alignment < static_cast<int>(islandsOf.size()))
        for (int i : islandsOf[alignment]) show(i, true);
    show(FOOD_STAND, true);
    show(AMBER_ISLE, true);
    // Cleared directly because setProgress cannot lower the step; the call after it then hands
    // every hook a zero, which also reaches MapStory.
    progress = 0;
    setProgress(0);
}

bool MapPoint::hasEvent(int e) {
    for (int i = FIRST_ISLAND_POINT; i <= LAST_ISLAND_POINT; ++i) {
        // The cast gives null for a missing point or another kind, and both are skipped.
        auto* loc = dynamic_cast<MapLocation*>(at(i).get());
        if (loc && loc->visible && loc->events == e) return true;
    }
    return false;
}

std::string MapPoint::getTitle() {
    int s = getPart();
    if (s <= 2) return "Lower Deity";
    if (s <= 10) return "Distinguished Deity";
    if (s <= 13) return "Upper Deity";
    return "Overgod of Voviza";
}

// The first matching case wins, and the step's own text is the fallback. At step 0 with one
// follower across the three lists the line asks for 3 more; the unsigned subtraction cannot wrap,
// since n is below 4 there.
std::string MapPoint::getCurrentObjective() {
    int s = getPart();
    size_t n = Main::player_team.size() + Main::player_reserves.size() + Main::player_list.size();
    std::string text;
    bool letter = static_cast<int>(Main::item_list.size()) > LETTER_ITEM && Main::item_list[LETTER_ITEM] > 0;
    if (s == 0 && n < TEAM_FOR_AMBER_ISLE)
        text = "Convert " + std::to_string(TEAM_FOR_AMBER_ISLE - n) + " more followers to confront $rival!";
    else if ((s == 1 || s == 2) && letter)
        text = "Read the Letter in your Inventory!";
    else if (s == 4 && (getFlag(2) == CONQUERED || getFlag(3) == CONQUERED))
        text = "Explore your conquered section of the Mainland!";
    else
        text = objectives[s];
    return replaceAll(text, "$rival", MapConfrontation::rivalName());
}

std::vector<std::shared_ptr<MapPoint>> MapPoint::objectivePoints() {
    std::vector<std::shared_ptr<MapPoint>> points;
    // Comparing finished texts keeps the special cases in getCurrentObjective alone; a new one
    // added there empties this list without a change here.
    const int s = getPart();
    // Another line stands in for the step's own: what it asks is done nowhere on the map.
    if (getCurrentObjective() != replaceAll(objectives[s], "$rival", MapConfrontation::rivalName())) return points;
    // At step 4 both 25 and 30 are candidates, and whichever is hidden drops out.
    for (int i : objectivePlaces[s])
        if (auto p = at(i); p && p->isVisible()) points.push_back(p);
    return points;
}

std::string MapPoint::objectivePlace(const std::vector<std::shared_ptr<MapPoint>>& points) {
    std::string names;
    for (const auto& p : points) names += (names.empty() ? "" : " or ") + p->name;
    return names;
}

// A waiting refresh blocks another only while its controller lives; otherwise a new listener is
// registered on the current one.
void MapPoint::updateObjective() {
    if (!Main::instance || (pendingObjective && !pendingOn.expired())) return;
    pendingOn = Main::current();
    pendingObjective = Main::instance->addEventListener(kit::Event::ENTER_FRAME, [](kit::Event&) {
        // The listener removes itself by its id, so the id is cleared only afterwards; clearing it
        // lets the next request register again. The map view is looked up now, as it may have
        // changed since the request.
        if (Main::instance && pendingObjective) Main::instance->removeEventListener(*pendingObjective);
        pendingObjective.reset();
        if (MapRenderer* view = shownMap()) view->updateObjective();
    });
}

} // namespace map
