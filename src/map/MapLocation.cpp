/*
 * Creates, keeps and enters the area behind a map point, and draws the window's summary of its
 * enemies. An area comes about in one of two ways: createArea builds it with an event set on the
 * first entry, while readArea builds it bare and fills it from a saved record. Either way it stays
 * in the point's area field, so later visits find the same place until reset drops it. Quests get
 * their areas from MapStory, other places from the area factory by terrain.
 */
#include "map/MapLocation.h"

#include <algorithm>
#include <numeric>

#include "kit/MouseEvent.h"
#include "map/MapStory.h"
#include "model/EType.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"
#include "ui/followers/TypeTable.h"
#include "world/Area.h"
#include "world/AreaFactory.h"
#include "world/Events.h"

namespace map {

// The map keeps its own copies of these world constants; the build stops if the two sets drift
// apart.
static_assert(MapLocation::ON_MAP == world::Area::NOWHERE && MapLocation::PRESERVE_LOCATION == world::Area::PRESERVE);
static_assert(MapLocation::TERRAIN_COUNT == world::AreaFactory::KINDS && MapLocation::CRYSTAL == world::AreaFactory::CRYSTAL);

namespace {
constexpr int TYPE_COUNT = 17;
// Damage type k has sheet cell 15 + k, so type 3 is cell 18.
constexpr int TYPE_ICON_FIRST = 15;
constexpr double LOCATION_ICONS_X = 70.5, LOCATION_ICONS_Y = -2.5, LOCATION_ICON_STEP = 16;
constexpr int LEVELS_Y = 13;
constexpr int NO_LOWEST = 99999;

std::shared_ptr<ui::Text> whiteText(const std::string& s, double x, double y) {
    auto t = std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0, s);
    t->x = x;
    t->y = y;
    return t;
}

// The type icons of the extra panel: a release over them opens the type table.
class TypeIcons : public kit::StageSprite {
public:
    TypeIcons() : kit::StageSprite({.releases = true}) {}
    void mouse_up(kit::MouseEvent&) override { MapLocation::open_type_table(); }
};
} // namespace

MapLocation::MapLocation(std::string name, std::string desc, int terrain, int events, int x, int y, Options options)
    : MapPoint(std::move(name), std::move(desc), options.quest ? QUEST : LOCATION, x, y),
      terrain(terrain),
      events(events) {}

std::string MapLocation::getLabel() const {
    return terrain >= 0 && terrain < TERRAIN_COUNT ? terrain_names[terrain] : "";
}

std::optional<std::string> MapLocation::getDetail() const { return "TERRAIN: " + getLabel(); }

void MapLocation::drawIcon(kit::Sprite& target, int x, int y) { drawLocation(terrain, target, x, y); }

void MapLocation::reset() {
    MapPoint::reset();
    area.reset();
}

bool MapLocation::hasEvents() const {
    return events >= 0 && static_cast<size_t>(events) < world::Events::list.size();
}

// Each call runs the factory again, so two calls give separate sets. The result is null when the
// id has no factory.
std::shared_ptr<EventSet> MapLocation::makeEvents() const {
    return hasEvents() ? world::Events::list[static_cast<size_t>(events)]() : nullptr;
}

std::shared_ptr<world::Area> MapLocation::newArea(int terrain, std::shared_ptr<EventSet> eventSet, int location) {
    return world::AreaFactory::make(terrain, location, std::move(eventSet));
}

void MapLocation::createArea(std::shared_ptr<EventSet> eventSet) {
    // For a quest, events is the quest id and terrain plays no part in building the area;
    // elsewhere terrain picks the kind and events is passed as the location.
    if (type == QUEST)
        area = MapStory::get().questArea(events, std::move(eventSet));
    else
        area = newArea(terrain, std::move(eventSet), events);
}

void MapLocation::doEnter(int tileX, int tileY) {
    if (!hasEvents()) {
        Main::openMenuLater(std::make_shared<ui::DialogBox>("Not finished yet...", nullptr,
                                                            ui::DialogBoxOptions{.lines = 1}));
        return;
    }
    // A tile column of -1 means travel from the map; any other value is a load resuming at that
    // tile.
    bool fromMap = tileX == -1;
    if (fromMap) Main::playSFX("travel");
    // Only a missing area is built, so a second visit, or one after a load, keeps the existing
    // one.
    if (!area) createArea(makeEvents());
    if (!area || !Main::instance) return;
    // Keeps the area alive whatever the entry does to this point's field.
    auto entering = area;
    entering->update();
    if (!fromMap) {
        cur_location = events;
        Main::instance->enterArea(entering, tileX, tileY, false);
        return;
    }
    // The save comes before cur_location changes and before the area becomes the view, so it is
    // made with the party still on the map.
    Main::autosave();
    cur_location = events;
    // A ropeX other than -1 is an entry tile that serves once: it is cleared after use, and the
    // next visit begins at the area's start tile again.
    if (entering->ropeX != -1) {
        Main::instance->enterArea(entering, entering->ropeX, entering->ropeY);
        entering->ropeX = -1;
    } else {
        Main::instance->enterArea(entering, entering->startX(), entering->startY());
    }
}

// Without an area nothing at all is written, not even a marker, so the caller has to know which
// points have a record.
void MapLocation::write(kit::ByteArray& out) const {
    if (area) area->write(out);
}

std::shared_ptr<world::Area> MapLocation::readArea(kit::ByteArray& in, int version) const {
    // Built without an event set, so nothing is generated that the record would replace.
    std::shared_ptr<world::Area> blank =
        type == QUEST ? MapStory::get().questArea(events, nullptr) : newArea(terrain, nullptr, events);
    if (!blank) return nullptr;
    // The event set must be attached before the read, because the record overwrites the groups of
    // that set.
    blank->events = makeEvents();
    blank->read(in, version);
    return blank;
}

// The field is assigned only after readArea returns, so a record that throws leaves the earlier
// area in place.
void MapLocation::read(kit::ByteArray& in, int version) { area = readArea(in, version); }

void MapLocation::open_type_table() { Main::openMenuLater(std::make_shared<ui::TypeTable>()); }

void MapLocation::getExtra(kit::Sprite& target, int x, int y) {
    std::array<int, TYPE_COUNT> counts{};
    int lowest = NO_LOWEST, highest = 0;
    // The summary comes from a newly drawn event set, not from the kept area, so it does not show
    // which groups have been beaten. Each follower counts once for each of its first two types.
    if (auto sample = makeEvents()) {
        for (const auto& group : sample->enemy_groups)
            for (const auto& f : group->team) {
                lowest = std::min(lowest, f->level);
                highest = std::max(highest, f->level);
                const auto& types = f->type->types;
                for (size_t k = 0; k < types.size() && k < 2; ++k)
                    if (types[k] >= 0 && types[k] < TYPE_COUNT) ++counts[types[k]];
            }
    }
    target.addChild(whiteText("TYPES:", x, y));
    std::array<int, TYPE_COUNT> order;
    std::iota(order.begin(), order.end(), 0);
    // The most frequent types come first, and the stable sort leaves ties in type order: counts of
    // 1 for type 0 and 3 for types 2 and 5 give 2, 5, 0.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return counts[a] > counts[b]; });
    std::vector<double> cells;
    // Stops at the first type nobody has, or after ten icons. Each icon adds three numbers, x, y
    // and sheet cell; the third icon stands at x + 70.5 + 32.
    for (int n = 0; n < MAX_TYPE_ICONS && counts[order[n]] > 0; ++n)
        cells.insert(cells.end(), {x + LOCATION_ICONS_X + LOCATION_ICON_STEP * n, y + LOCATION_ICONS_Y,
                                   double(TYPE_ICON_FIRST + order[n])});
    auto icons = std::make_shared<TypeIcons>();
    Main::drawCore(icons->graphics(), cells);
    target.addChild(icons);
    // Levels are stored from zero and shown from one: stored levels 3 to 6 read "4-7".
    target.addChild(
        whiteText("LVLS: " + std::to_string(lowest + 1) + "-" + std::to_string(highest + 1), x, y + LEVELS_Y));
}

} // namespace map
