#pragma once
// One place the world map offers, and the story state that decides which places show.
// A point holds what every kind has (name, description, kind, visibility, position on
// the map picture) and the eight operations through which the map view, its markers and
// the location window deal with any kind; the kinds override them.
//
// Ownership: MapPoint::list owns every point for the whole run; it is built once by
// init from the point table and never grows, shrinks or reorders, because a point's index is its identity in
// the saved game and in all story code. Views and windows hold points by shared_ptr
// while they show them.
//
// Story progress: one integer, the step (0..15) in bits 0..3 and eight flag fields
// above it. It changes only through addProgress, setProgressFlag, setProgress and
// resetAll, which show and hide points as the story says.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class ByteArray;
class Sprite;
}

namespace map {

class MapPoint {
public:
    static constexpr int LOCATION = 0, QUEST = 1, CONFRONTATION = 2, SHOP = 3, LAB = 4;
    static constexpr std::array<const char*, 5> type_names{"Location", "Quest", "Confrontation", "Shop", "Lab"};

    MapPoint(std::string name, std::string desc, int type, int x, int y);
    virtual ~MapPoint() = default;
    MapPoint(const MapPoint&) = delete;
    MapPoint& operator=(const MapPoint&) = delete;

    std::string name;
    std::string desc;  // may hold "$rival", which the location window replaces
    int type;
    bool visible = false;
    int x, y;  // pixels of the map picture

    // The point's picture, top-left corner at (x, y) of target.
    virtual void drawIcon(kit::Sprite& /*target*/, int /*x*/, int /*y*/) {}
    // One extra line for the location window, or none.
    virtual std::optional<std::string> getDetail() const { return std::nullopt; }
    // The marker's label on the map.
    virtual std::string getLabel() const { return name; }
    // Height the point adds to its location window, and what it draws there.
    virtual int extraSize() const { return 0; }
    virtual void getExtra(kit::Sprite& /*target*/, int /*x*/, int /*y*/) {}
    // The location window's "Travel".
    virtual void enter() {}
    // Back to a new game's state.
    virtual void reset() { visible = false; }
    virtual bool isVisible() const { return visible; }

    // ---- The point table ----
    static constexpr int COUNT = 62;
    static std::vector<std::shared_ptr<MapPoint>> list;
    // Builds the 62 points of the point table "data/mappoints", all hidden, in place of
    // any earlier list (none for an empty table); throws, keeping the earlier list, when
    // the table is cut short or does not hold 62 points.
    static void init(kit::ByteArray& table);
    // The point at index i, or null when the table has no such point.
    static std::shared_ptr<MapPoint> at(int i);

    // ---- Story progress ----
    static constexpr int STEP_MASK = 15;
    static constexpr int FLAG_COUNT = 8;
    static constexpr std::array<int, FLAG_COUNT> flag_size{3, 3, 3, 3, 4, 1, 1, 1};
    static int32_t progress;
    static int getProgress() { return progress; }
    static int getPart() { return progress & STEP_MASK; }
    // The value of flag i (0..7).
    static int getFlag(int i);
    // Advances the step to n (0..15), applying every passed step once and in order;
    // nothing when the step is already n or higher.
    static void addProgress(int n);
    // Runs flag i's hook with v, then stores v (cut to the flag's width).
    static void setProgressFlag(int i, int v);
    // The whole integer from a saved value: the steps replayed, then every hook.
    static void setProgress(int32_t p);
    // Every point reset, the starting island of the alignment, the Food Stand and
    // Amber Isle shown, the story at step 0.
    static void resetAll(int alignment);
    // Whether a visible starting-island location uses event set e.
    static bool hasEvent(int e);
    static std::string getTitle();
    static std::string getCurrentObjective();
    // The shown points where the current objective is carried out, which the world map
    // marks; none while another line stands in for the step's own objective (converting
    // followers, reading the letter, exploring a conquered land) or the story is done.
    static std::vector<std::shared_ptr<MapPoint>> objectivePoints();
    // The names of such points, joined by " or "; empty when there are none.
    static std::string objectivePlace(const std::vector<std::shared_ptr<MapPoint>>& points);
    // Refreshes the shown map's objective line at the next frame (once, however often asked).
    static void updateObjective();

protected:
    // A one-line box, centred in its line, queued for the next frame ("Not enough money!").
    static void queueNotice(const std::string& text);

private:
    static int flagShift(int i);
    static void passStep(int step);
    static void runHook(int flag, int value);
    static void show(int index, bool on);
};

} // namespace map
