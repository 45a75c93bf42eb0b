// The world map's 62 points, read from the point table in the order that is their
// identity (saved games name visited locations by index, and the story shows and hides
// points by index).
#include <stdexcept>
#include <string>

#include "kit/ByteArray.h"
#include "map/MapConfrontation.h"
#include "map/MapLab.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "map/MapPreserve.h"
#include "map/MapShop.h"

namespace map {

namespace {

// The kinds of row, in the table's code order.
enum PointKind { PLACE, QUEST_PLACE, MEETING, STORE, PRESERVE, POINT_LAB };

// One row of the table; terrain, number and deity are -1 where the kind has none.
struct PointRow {
    int kind;
    std::string name, desc;
    int x, y, terrain, number, deity;
};

PointRow readRow(kit::ByteArray& in) {
    PointRow r{};
    r.kind = in.readUnsignedByte();
    r.name = in.readUTF();
    r.desc = in.readUTF();
    r.x = in.readShort();
    r.y = in.readShort();
    r.terrain = in.readByte();
    r.number = in.readByte();
    r.deity = in.readShort();
    return r;
}

MapShop::Stock stockOf(int shop) {
    using S = MapShop;
    switch (shop) {
    case 0: return {S::mask(30, {0, 1, 2, 5, 7, 9, 10, 12, 13, 26, 27, 28, 29})};
    case 1: return {S::mask(13, {3, 4, 6, 7, 8, 9, 10, 11, 12}), S::mask(25, {1, 2, 3, 22, 23, 24})};
    case 2: {
        std::vector<int> equipment;
        for (int i = 3; i <= 17; ++i) equipment.push_back(i);
        for (int i = 24; i <= 38; ++i) equipment.push_back(i);
        return {std::nullopt, S::mask(39, equipment), S::mask(9, {0, 1, 2, 3, 4, 5, 6, 7, 8})};
    }
    default: {
        std::vector<int> books;
        for (int i = 9; i <= 25; ++i) books.push_back(i);
        return {S::mask(31, {8, 11, 14, 15, 16, 17, 18, 30}), std::nullopt, S::mask(26, books)};
    }
    }
}

std::shared_ptr<MapPoint> buildPoint(const PointRow& r) {
    switch (r.kind) {
    case PLACE:
    case QUEST_PLACE:
        return std::make_shared<MapLocation>(r.name, r.desc, r.terrain, r.number, r.x, r.y,
                                             MapLocation::Options{.quest = r.kind == QUEST_PLACE});
    case MEETING: return std::make_shared<MapConfrontation>(r.name, r.desc, r.number, r.deity, r.x, r.y);
    case STORE: return std::make_shared<MapShop>(r.name, r.desc, r.number, r.x, r.y, stockOf(r.number));
    case PRESERVE: return std::make_shared<MapPreserve>(r.x, r.y);
    case POINT_LAB: return std::make_shared<MapLab>(r.name, r.desc, r.x, r.y);
    default: throw std::runtime_error("A map point of unknown kind " + std::to_string(r.kind) + ".");
    }
}

} // namespace

void MapPoint::init(kit::ByteArray& table) {
    // An empty table leaves the map empty.
    if (table.length() == 0) {
        list.clear();
        return;
    }
    int count = table.readUnsignedByte();
    if (count != COUNT)
        throw std::runtime_error("The world map needs " + std::to_string(COUNT) + " points, not " +
                                 std::to_string(count) + ".");
    std::vector<std::shared_ptr<MapPoint>> points;
    for (int i = 0; i < count; ++i) points.push_back(buildPoint(readRow(table)));
    list = std::move(points);
}

} // namespace map
