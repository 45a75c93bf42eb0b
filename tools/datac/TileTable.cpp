/*
 * Reads the tile rows, works out where each section of the table starts, and checks that the tiles
 * the game relies on are still where it looks for them. The order is fixed: read fills tiles_,
 * findSections derives sections_ from them, and only if checkSections accepts those starts do
 * checkNamedTiles and checkScatterTables run, since both turn section offsets into indexes. The
 * expectations are data, in kExpected and kScatters, so a new reliance of the game is usually a
 * new entry there. A tile's id is its position, which is why faulty rows stay in the list and
 * write stores no ids.
 */
#include "TileTable.h"

#include "GameNames.h"
#include "RowReader.h"
#include "TableRules.h"

#include <cstdlib>

namespace datac {
namespace {

// The values index kSectionNames and both starts arrays below, and follow the order of the
// sections in the table; change them all together.
enum Section { FLOOR, UPPER, AUTO, ANIM, BRIDGE };
const char* kSectionNames[] = {"tile ", "UPPER_ST + ", "AUTOTILE_ST + ", "AUTOTILE_ANIM_ST + ", "BRIDGE + "};

// The placements that cover several cells. shape() and footprint() treat every other code as a
// single cell.
constexpr int VERT = 6, HORIZ = 8, SQUARE = 10, HRECT = 14, VRECT = 20, BIG_SQUARE = 26;
// The two placements that carry a link to an earlier tile.
constexpr int REPLACE = 47, GLOW = 48;
constexpr int ANIMATED_OBJECTS = 4;

// Smallest sections the game names tiles in: plain floors up to the volcano lair
// door (91), plain uppers up to the checkpoint picture (+134), floor autotiles up to
// the field quest's band (+23), five animated waters, and the bridge, the arrow mark
// and the retired torch of old saved games.
constexpr int MIN_FLOORS = 92, MIN_UPPERS = 135, MIN_AUTOTILES = 24, MIN_ANIMATED = 5, MIN_UPPER_AUTOTILES = 3;

// Ranges include both ends and may overlap. Floor 2 falls under the open sky and under the wall
// pieces 2 to 12, so if it stops blocking it is reported twice, once for each role.
struct Expect {
    Section section;
    int first, last;  // offsets within the section
    int blocking;     // 1 blocks, 0 does not, -1 either
    int placement;    // required placement, or -1
    int layer;        // required layer, or -1
    const char* role;
};

// What the generators, quests and items rely on, tile by tile.
const Expect kExpected[] = {
    {FLOOR, 0, 0, 0, -1, -1, "grass and road: an empty upper layer reads as this tile"},
    {FLOOR, 1, 1, 0, -1, -1, "trail and tomb floor"},
    {FLOOR, 2, 2, 1, -1, -1, "open sky and the top of a lone wall column"},
    {FLOOR, 2, 12, 1, -1, -1, "tomb and cave wall pieces"},
    {FLOOR, 23, 34, 1, -1, -1, "dungeon wall pieces"},
    {FLOOR, 35, 44, 1, -1, -1, "volcano wall pieces"},
    {FLOOR, 45, 45, 0, -1, -1, "volcano ground"},
    {FLOOR, 46, 46, 0, -1, -1, "the fire vent, whose blocking the volcano quest switches and leaves off"},
    {FLOOR, 47, 47, 0, -1, -1, "beach floor and marker, whose blocking the cave switches and leaves off"},
    {FLOOR, 48, 51, 0, -1, -1, "beach floor variants"},
    {FLOOR, 52, 59, 1, -1, -1, "beach wall pieces"},
    {FLOOR, 60, 61, 0, -1, -1, "tundra ground"},
    {FLOOR, 62, 70, 1, -1, -1, "ice wall pieces and the closed doorway"},
    {FLOOR, 71, 71, 0, -1, -1, "the open doorway of the block puzzle"},
    {FLOOR, 72, 79, 1, -1, -1, "sky cliff pieces"},
    {FLOOR, 88, 91, 1, -1, -1, "the ice figure and the lair door"},
    {AUTO, 2, 2, 0, -1, -1, "PATH, the main road"},
    {AUTO, 5, 5, 1, -1, -1, "tomb and cave rock"},
    {AUTO, 11, 11, 0, -1, -1, "tomb path"},
    {AUTO, 12, 12, 1, -1, -1, "dungeon rock"},
    {AUTO, 16, 16, 1, -1, -1, "volcano rock"},
    {AUTO, 17, 17, 1, 2, -1, "beach rock, which must take objects from the first area of a run on"},
    {AUTO, 20, 20, 1, 2, -1, "ice rock, which must take objects from the first area of a run on"},
    {AUTO, 22, 22, 0, -1, -1, "sky island ground"},
    {AUTO, 23, 23, 1, -1, -1, "the field quest's band between the islands"},
    {ANIM, 0, 4, 1, 3, 0, "water, bog water, cave water, lava and sea"},
    {BRIDGE, 0, 1, 0, -1, 1, "bridge and arrow mark, which make a blocking floor walkable"},
    {UPPER, 132, 134, 0, -1, -1, "pressure plate, door plate and checkpoint"},
    {UPPER, 10, 10, -1, VERT, -1, "object one cell wide and two high"},
    {UPPER, 56, 56, -1, VERT, -1, "object one cell wide and two high"},
    {UPPER, 58, 58, -1, VERT, -1, "object one cell wide and two high"},
    {UPPER, 60, 60, -1, VERT, -1, "object one cell wide and two high"},
    {UPPER, 75, 75, -1, VERT, -1, "statue of two halves"},
    {UPPER, 81, 81, -1, VERT, -1, "object one cell wide and two high"},
    {UPPER, 14, 14, -1, HORIZ, -1, "object two cells wide"},
    {UPPER, 24, 24, -1, HORIZ, -1, "object two cells wide"},
    {UPPER, 117, 117, -1, HORIZ, -1, "object two cells wide"},
    {UPPER, 20, 20, -1, SQUARE, -1, "object of two by two cells"},
    {UPPER, 28, 28, -1, SQUARE, -1, "object of two by two cells"},
    {UPPER, 119, 119, -1, SQUARE, -1, "object of two by two cells"},
    {UPPER, 123, 123, -1, SQUARE, -1, "object of two by two cells"},
    {UPPER, 127, 127, -1, SQUARE, -1, "object of two by two cells"},
    {UPPER, 87, 87, -1, BIG_SQUARE, -1, "object of three by three cells"},
    {UPPER, 100, 100, -1, VRECT, -1, "object two cells wide and three high"},
};

// Zero weights also hold the place of an object's further cells. In the woods, entry 21 weighs
// upper tile 20, an object of two by two, and entries 22 to 24 are zero because tiles 21 to 23 are
// its other cells.
struct Scatter {
    Section section;
    int first;
    std::vector<double> weights;  // entry 0 divides, entry k >= 1 weighs tile first + k - 1
    const char* where;
};

// The object scatterings of the area kinds and quests.
const std::vector<Scatter> kScatters = {
    {UPPER, 0, {12, 1, 1, 1, 1, 1, 1, 1, 1, 10, 0, 10, 0, 1, 1, 0, 0, 5, 0, 0, 5, 40, 0, 0, 0, 20, 0, 0, 0, 40}, "woods"},
    {UPPER, 0, {8, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0.5, 0, 0, 0.5, 1, 0, 0, 0, 0.5, 0, 0, 0, 1}, "field"},
    {UPPER, 0, {8, 1, 1, 20, 1, 0, 0, 0, 1, 0, 0, 5, 0, 1, 1, 5, 0, 0, 0, 5, 0, 3, 0, 0, 0, 3}, "bog and field quest"},
    {UPPER, 0, {6, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1}, "beach"},
    {UPPER, 0, {8, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0.5, 0, 0, 0.5, 0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.5}, "sky"},
    {UPPER, 0, {6, 1, 0.5}, "caves and dungeon"},
    {FLOOR, 1, {6, 1, 0.5}, "tomb"},
    {UPPER, 48, {6, 1, 1, 1, 1, 6, 6, 0, 0, 1, 0, 6, 0, 0, 0, 1}, "crystal caves"},
    {UPPER, 48, {6, 1, 1, 2, 2, 0.25, 0.25, 0, 0, 2, 0, 0.25, 0, 0, 0, 2}, "caves"},
    {UPPER, 48, {8, 1, 1, 1, 1, 0, 0, 0, 8, 1, 0, 0, 0, 0, 0, 1}, "tomb"},
    {UPPER, 48, {6, 1, 1, 0, 0, 0.5, 0.5, 2, 0, 0, 0, 0.5, 0, 2}, "volcano"},
    {UPPER, 49, {1, 1, 0, 2, 0.25, 0.25, 0, 0, 2, 0, 0.25}, "block puzzle"},
    {UPPER, 83, {6, 1}, "volcano"},
    {UPPER, 71, {8, 1, 1, 0, 0, 0.5, 0, 0.5, 0, 2, 0, 0, 0, 0.5, 0, 0, 0, 16}, "tomb"},
    {UPPER, 52, {8, 0.5, 0.5, 0, 0, 0, 0, 0.5}, "sky"},
    {UPPER, 73, {8, 1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 0.25}, "sky"},
    {UPPER, 106, {6, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0}, "ice"},
    {UPPER, 117, {6, 1, 0, 0.5, 0, 0, 0, 2, 0, 0, 0, 2}, "ice"},
    {UPPER, 55, {6, 1}, "dungeon"},
    {UPPER, 71, {6, 2, 2, 2, 2, 1, 0, 1, 0, 0, 0, 2, 0, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, "dungeon"},
    {UPPER, 100, {6, 6}, "beach"},
    {UPPER, 74, {12, 1}, "woods quest"},
};

} // namespace

// TextTable accepts a header only with these names in this order, so a change here means changing
// the designers' file too.
const std::vector<std::string>& TileTable::columns() {
    static const std::vector<std::string> c = {"id", "name", "layer", "blocking", "placement", "link"};
    return c;
}

// Width first, then height, in cells. The product has to agree with footprint(): HRECT is 3 by 2
// and VRECT 2 by 3, both six cells.
TileTable::Shape TileTable::shape(int placement) {
    switch (placement) {
    case VERT: return {1, 2};
    case HORIZ: return {2, 1};
    case SQUARE: return {2, 2};
    case HRECT: return {3, 2};
    case VRECT: return {2, 3};
    case BIG_SQUARE: return {3, 3};
    default: return {};
    }
}

int TileTable::footprint(int placement) {
    switch (placement) {
    case VERT: case HORIZ: return 2;
    case SQUARE: return 4;
    case HRECT: case VRECT: return 6;
    case BIG_SQUARE: return 9;
    default: return 1;
    }
}

// Works in two stages: a pass over the rows for faults that show in one row or against the rows
// above it, then checks that need the whole table.
void TileTable::read(const TextTable& table, Diagnostics& diagnostics) {
    tiles_.clear();
    std::vector<std::string> names;
    for (size_t i = 0; i < table.rows().size(); ++i) {
        RowReader row(table, table.rows()[i], diagnostics);
        rules::checkId(row, i);
        Tile t;
        t.line = row.line();
        t.name = row.text("name", 40, 0);
        t.layer = row.integer("layer", 0, 2);
        t.blocking = row.flag("blocking");
        const std::string& placement = row.raw("placement");
        char* end = nullptr;
        // Called only to see where the number ends; the value itself comes from row.integer with
        // its range check. "14" is consumed to its end and taken as a code, "14b" is not and is
        // looked up as a placement name. Empty text would also end at the terminator, hence the
        // separate test.
        std::strtol(placement.c_str(), &end, 10);
        if (!placement.empty() && *end == '\0') t.placement = row.integer("placement", 0, 127);
        else t.placement = names::placementCodes[row.choice("placement", names::placements)];
        const std::string& link = row.raw("link");
        bool linked = t.placement == REPLACE || t.placement == GLOW;
        if (link != "-") {
            // names holds only the rows above at this point, so a link to the tile itself or to a
            // later one is not found.
            int target = rules::find(names, link);
            if (!linked) row.fail("link", "only replace and glow tiles link to another tile; write -");
            else if (target < 0) row.fail("link", "'" + link + "' is not a tile above this one");
            else if (target - int(i) < -128) row.fail("link", "the linked tile is more than 128 rows above; the offset is one signed byte");
            else t.link = target - int(i);
            if (linked && t.blocking) row.fail("blocking", "a tile put in another's place must not block");
        } else if (linked) {
            row.fail("link", "a replace or glow tile names the earlier tile it belongs to");
        }
        // Added after the link lookup, and for faulty rows too, so that positions in names stay
        // equal to tile ids.
        names.push_back(t.name);
        tiles_.push_back(t);
    }
    // Links are resolved by name and take the first match, so a repeated name would make them
    // ambiguous.
    rules::checkUnique(table, names, "name", diagnostics);
    findSections();
    if (checkSections(table, diagnostics)) {
        checkNamedTiles(table, diagnostics);
        checkScatterTables(table, diagnostics);
    }
}

// Finds each section by the first row that has its marks, in one pass; a start that stays negative
// was not found. The smallest table allowed, with 92, 135, 24, 5 and 3 rows, gives starts 0, 92,
// 227, 251 and 256 and a count of 259. Rows out of place further on go unnoticed here and are left
// to checkSections.
void TileTable::findSections() {
    sections_ = Sections{};
    sections_.count = static_cast<int>(tiles_.size());
    for (int id = 0; id < sections_.count; ++id) {
        const Tile& t = tiles_[id];
        if (sections_.upper < 0 && t.layer != 0) sections_.upper = id;
        // Codes 1 and 3 are the autotile and the animated autotile. Only the first autotile of a
        // section needs one of them; later floor autotiles may use another, as the beach and ice
        // rock do with 2.
        if (t.placement == 1 || t.placement == 3) {
            if (sections_.autotile < 0) sections_.autotile = id;
            if (t.layer != 0 && sections_.upperAutotile < 0) sections_.upperAutotile = id;
            if (t.placement == 3 && sections_.animated < 0) sections_.animated = id;
        }
    }
}

// Returns whether the section starts can be used as a base for offsets. Past the first test it
// gathers all faults before answering, so a designer sees them together.
bool TileTable::checkSections(const TextTable& table, Diagnostics& diagnostics) const {
    const std::string file = table.fileName();
    const Sections& s = sections_;
    // Strict comparisons also rule out empty sections in between. Without all the starts in order,
    // the differences below would not be section sizes, so the method stops here.
    if (s.upper < 0 || s.autotile < 0 || s.animated < 0 || s.upperAutotile < 0 ||
        !(s.upper < s.autotile && s.autotile < s.animated && s.animated < s.upperAutotile)) {
        diagnostics.error(file, "the rows must run: plain floors (layer 0), plain upper tiles (layer 1 or 2), "
                                "floor autotiles (layer 0, the first with placement autotile), animated floor "
                                "autotiles (placement animated), then upper autotiles (layer 1 or 2)");
        return false;
    }
    bool ok = true;
    auto need = [&](bool condition, const std::string& message) {
        if (!condition) { diagnostics.error(file, message); ok = false; }
    };
    need(s.upper >= MIN_FLOORS, "needs at least " + std::to_string(MIN_FLOORS) + " plain floor tiles; found " + std::to_string(s.upper));
    need(s.autotile - s.upper >= MIN_UPPERS, "needs at least " + std::to_string(MIN_UPPERS) + " plain upper tiles; found " + std::to_string(s.autotile - s.upper));
    need(s.animated - s.autotile >= MIN_AUTOTILES, "needs at least " + std::to_string(MIN_AUTOTILES) + " floor autotiles; found " + std::to_string(s.animated - s.autotile));
    need(s.upperAutotile - s.animated >= MIN_ANIMATED, "needs at least " + std::to_string(MIN_ANIMATED) + " animated floor autotiles; found " + std::to_string(s.upperAutotile - s.animated));
    need(s.count - s.upperAutotile >= MIN_UPPER_AUTOTILES, "needs at least " + std::to_string(MIN_UPPER_AUTOTILES) + " upper autotiles; found " + std::to_string(s.count - s.upperAutotile));
    // A cell keeps its floor in 7 bits and each upper layer in 8; the two torches the
    // game appends are upper tiles too.
    int largestFloor = s.upper + (s.upperAutotile - s.autotile) - 1;
    // Starts are subtracted to get sizes, and the two torches are added. The smallest table gives
    // floors up to 92 + 29 - 1 = 120, which leaves room for seven more floor tiles, and uppers up
    // to 135 + 4 + 1 = 140. That is also the number of upper tiles with the torches: upper values
    // count from 1, floor values from 0.
    int largestUpper = (s.autotile - s.upper) + (s.count + 1 - s.upperAutotile) + 1;
    need(largestFloor <= 127, "plain floors and floor autotiles together store values up to " + std::to_string(largestFloor) + "; a cell holds at most 127");
    need(largestUpper <= 255, "plain uppers, upper autotiles and the two torches store values up to " + std::to_string(largestUpper) + "; a cell holds at most 255");
    for (int id = 0; id < s.count; ++id) {
        const Tile& t = tiles_[id];
        // Upper tiles lie in two stretches, the plain ones before the autotiles and the upper
        // autotiles at the end, with the floor autotiles between them.
        bool upperSection = (id >= s.upper && id < s.autotile) || id >= s.upperAutotile;
        // findSections looks only at first occurrences, so a floor row slipped in among the uppers
        // is caught here.
        if (upperSection != (t.layer != 0)) {
            diagnostics.error(file, t.line, "layer", "tile " + std::to_string(id) + " lies in the " +
                                                         (upperSection ? "upper" : "floor") + " part of the table");
            ok = false;
        }
        if (id >= s.animated && id < s.upperAutotile && t.placement != 3) {
            diagnostics.error(file, t.line, "placement", "animated floor autotiles all take placement animated");
            ok = false;
        }
        // Leaves ok as it is: the sections still stand, so the later checks can run and report as
        // well.
        if (id < s.autotile && t.placement == ANIMATED_OBJECTS)
            diagnostics.error(file, t.line, "placement", "a plain tile of placement animated-objects would draw its frames from the pictures of other tiles");
    }
    return ok;
}

// Offsets count from the start of a section. Rows added at a section's end therefore keep these
// expectations true, while a row inserted earlier shifts every tile after it in that section away
// from its role.
void TileTable::checkNamedTiles(const TextTable& table, Diagnostics& diagnostics) const {
    const int starts[] = {0, sections_.upper, sections_.autotile, sections_.animated, sections_.upperAutotile};
    for (const Expect& e : kExpected) {
        for (int offset = e.first; offset <= e.last; ++offset) {
            // With uppers from 92, the pressure plate at offset 132 is tile 224. The largest
            // offsets listed, 91, 134, 23, 4 and 1, lie below the minimum section sizes, which
            // keeps each one inside its own section; raise the minimum when adding a larger
            // offset.
            int id = starts[e.section] + offset;
            std::string what = std::string(kSectionNames[e.section]) + std::to_string(offset) + " (" + e.role + ")";
            if (id >= sections_.count) {
                diagnostics.error(table.fileName(), "has no row for " + what);
                continue;
            }
            const Tile& t = tiles_[id];
            // A value of -1 in an expectation skips that test, here and in the two below.
            if (e.blocking >= 0 && t.blocking != (e.blocking == 1))
                diagnostics.error(table.fileName(), t.line, "blocking", what + (e.blocking ? " must block" : " must not block"));
            if (e.placement >= 0 && t.placement != e.placement)
                diagnostics.error(table.fileName(), t.line, "placement", what + " needs placement code " + std::to_string(e.placement));
            if (e.layer >= 0 && t.layer != e.layer)
                diagnostics.error(table.fileName(), t.line, "layer", what + " needs layer " + std::to_string(e.layer));
        }
    }
}

// Checks that each scattered object has its further cells to itself: they must lie in the same
// section, carry no weight of their own and be plain tiles.
void TileTable::checkScatterTables(const TextTable& table, Diagnostics& diagnostics) const {
    const int starts[] = {0, sections_.upper, sections_.autotile, sections_.animated, sections_.upperAutotile};
    for (const Scatter& sc : kScatters) {
        int first = starts[sc.section] + sc.first;
        // Covers the two sections that kScatters uses, plain floors and plain uppers; a scattering
        // of autotiles would need its own end here.
        int sectionEnd = sc.section == FLOOR ? sections_.upper : sections_.autotile;
        for (size_t k = 1; k < sc.weights.size(); ++k) {
            if (sc.weights[k] <= 0) continue;
            // Entry 0 is the divisor, so entry k stands for tile first + k - 1. The tile is looked
            // up before the section's end is tested, so offsets have to stay below the minimum
            // section size; the highest weighted one is upper 127, against a minimum of 135.
            int id = first + int(k) - 1;
            const Tile& t = tiles_[id];
            int cells = footprint(t.placement);
            std::string where = std::string("the ") + sc.where + " scatters " + kSectionNames[sc.section] +
                                std::to_string(sc.first + int(k) - 1);
            // An object may end exactly at the section's end. Going on to the next entry matters,
            // because the loop below reads the rows of the further cells.
            if (id + cells > sectionEnd) {
                diagnostics.error(table.fileName(), t.line, "placement", where + ", whose further cells would run out of its section");
                continue;
            }
            for (int j = 1; j < cells; ++j) {
                size_t entry = k + j;
                // Cell j + 1 has its own weight at entry k + j, and a positive one would place
                // that part of the object alone. Entries past the end of the list count as zero.
                if (entry < sc.weights.size() && sc.weights[entry] > 0)
                    diagnostics.error(table.fileName(), t.line, "placement",
                                      where + " as an object of " + std::to_string(cells) +
                                          " cells, but it also scatters the tile of its cell " + std::to_string(j + 1) + " on its own");
                if (tiles_[id + j].placement != 0)
                    diagnostics.error(table.fileName(), tiles_[id + j].line, "placement",
                                      "this tile is cell " + std::to_string(j + 1) + " of the object above it and must be plain");
            }
        }
    }
}

// Three bytes for each tile and no count in front, so a tile's record starts at three times its
// id.
kit::ByteArray TileTable::write() const {
    kit::ByteArray out;
    for (const Tile& t : tiles_) {
        // Blocking takes the top bit and the layer, 0 to 2, the low ones: a blocking tile of layer
        // 1 is written as 0x81.
        out.writeByte((t.blocking ? 0x80 : 0) | t.layer);
        out.writeByte(t.placement);
        // A link counts rows backwards, so -3 means the tile three rows above; a reader has to
        // take this byte as signed.
        out.writeByte(t.link);
    }
    return out;
}

} // namespace datac
