/*
 * Turns the rows of the map point table into points and packs them into bytes. The kind read first
 * decides which of the other fields a row has to fill and which have to hold "-", and the unfilled
 * ones keep their defaults. Problems go to the diagnostics while reading continues, and write()
 * emits the points in row order.
 */
#include "MapPointTable.h"

#include "GameNames.h"
#include "RowReader.h"
#include "TableRules.h"

#include <map>

namespace datac {
namespace {

// In the order of MapPointTable::Kind, because the index found here is stored as the point's kind
// and compared with the enum.
const std::vector<std::string> kKinds = {"location", "quest", "confrontation", "shop", "preserve", "lab"};

// A field that only some kinds fill: "-" for the others.
bool blank(const RowReader& row, const std::string& column) { return row.raw(column) == "-"; }

void needBlank(RowReader& row, const std::string& column, const std::string& kind) {
    if (!blank(row, column)) row.fail(column, "a " + kind + " has no " + column + "; write -");
}

// The two words are tried first, since integer() would report them as no number. They are also the
// only way to their codes: a written 0 or 999 lies outside 1 to 22 and is refused.
int deityCode(RowReader& row) {
    const std::string& raw = row.raw("deity");
    if (raw == "rival") return MapPointTable::RIVAL;
    if (raw == "upper deities") return MapPointTable::UPPER_DEITIES;
    return row.integer("deity", 1, MapPointTable::LAST_DEITY);
}

} // namespace

const std::vector<std::string>& MapPointTable::columns() {
    static const std::vector<std::string> c = {"id", "kind", "name", "x", "y", "terrain", "number", "deity", "description"};
    return c;
}

void MapPointTable::read(const TextTable& table, int eventSets, Diagnostics& diagnostics) {
    points_.clear();
    rules::checkCount(table, COUNT, COUNT, diagnostics);
    std::map<int, int> confrontations, shops;  // number: line
    for (size_t i = 0; i < table.rows().size(); ++i) {
        RowReader row(table, table.rows()[i], diagnostics);
        rules::checkId(row, i);
        Point p;
        p.kind = row.choice("kind", kKinds);
        const std::string& kind = kKinds[p.kind];
        bool preserve = p.kind == PRESERVE;
        // A preserve row skips text(), which would accept its "-" as a real name; the point gets
        // empty strings instead.
        p.name = preserve ? "" : row.text("name", 24, 24);
        p.desc = preserve ? "" : row.text("description", 200, 16);
        if (preserve) {
            needBlank(row, "name", kind);
            needBlank(row, "description", kind);
        }
        p.x = row.integer("x", 0, MAP_WIDTH - 1);
        p.y = row.integer("y", 0, MAP_HEIGHT - 1);
        bool place = p.kind == LOCATION || p.kind == QUEST;
        if (place) p.terrain = row.choice("terrain", names::terrains);
        else needBlank(row, "terrain", kind);
        if (place) p.number = row.integer("number", 0, eventSets - 1);
        else if (p.kind == CONFRONTATION) p.number = row.integer("number", 0, CONFRONTATIONS - 1);
        else if (p.kind == SHOP) p.number = row.integer("number", 0, SHOPS - 1);
        else needBlank(row, "number", kind);
        if (p.kind == CONFRONTATION) p.deity = deityCode(row);
        else needBlank(row, "deity", kind);
        if (p.kind == CONFRONTATION || p.kind == SHOP) {
            // Each confrontation and each shop stands on the map once.
            auto [it, fresh] = (p.kind == SHOP ? shops : confrontations).emplace(p.number, row.line());
            // emplace() leaves an existing entry alone, so the message names the line that first
            // used the number. Confrontations and shops have separate maps, so a confrontation 2
            // and a shop 2 do not clash.
            if (!fresh)
                row.fail("number", "the " + kind + " " + std::to_string(p.number) + " is already on line " +
                                       std::to_string(it->second));
        }
        // A faulty row is stored too, which keeps each point's index equal to its row's.
        points_.push_back(p);
    }
}

kit::ByteArray MapPointTable::write() const {
    kit::ByteArray out;
    out.writeByte(static_cast<int>(points_.size()));
    for (const Point& p : points_) {
        out.writeByte(p.kind);
        out.writeUTF(p.name);
        out.writeUTF(p.desc);
        out.writeShort(p.x);
        out.writeShort(p.y);
        out.writeByte(p.terrain);
        out.writeByte(p.number);
        // A short, because the code 999 does not fit a byte.
        out.writeShort(p.deity);
    }
    return out;
}

} // namespace datac
