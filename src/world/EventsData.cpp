// The 43 event sets as "data/events" holds them, the follower-kind tables of the
// locations and the preserve, and the making of a set's enemy groups from its bands.
#include <algorithm>
#include <cmath>
#include <string>

#include "kit/Random.h"
#include "model/Book.h"
#include "model/CatalogueError.h"
#include "model/CustomFollower.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "world/Events.h"
#include "world/Sign.h"

namespace world {

std::vector<Events::Factory> Events::list;
std::vector<std::vector<int>> Events::enemies;
std::vector<std::vector<int>> Events::reserve_followers;
std::vector<EventSetData> Events::sets;

namespace {

constexpr const char* EVENTS_FILE_NAME = "data/events";
// Kinds from this index on are the ones tested against the terrain rules; those before it join a
// list by being named in it.
constexpr int FIRST_DESIGNED_KIND = 131;
constexpr int RACE_LAYER = 1;
constexpr int NO_TYPE = -1;

// The player-made kinds a terrain takes in: their "Race" options and, for the tundra,
// the volcano and the sky, the damage type they must have.
struct TerrainRule {
    std::vector<int> races;
    int type = NO_TYPE;
};
// Indexed by terrain number, so the order of the rows matters. A terrain outside the table takes
// in no player-made kinds.
const std::vector<TerrainRule> terrainRules = {
    {{0, 1}},                       // field: human
    {{14, 15}},                     // caves: minotaur
    {{12, 13}},                     // ruins: orc
    {{6, 7}},                       // beach: merfolk
    {{2, 3, 4, 5, 10, 11}},         // woods: elf, centaur, spriggan
    {{8, 9}},                       // bog: naga
    {{16, 17}},                     // tomb: mummy, ghoul
    {{4, 5, 10, 11, 14, 15}, 13},   // tundra: centaur, spriggan, minotaur of Ice
    {{8, 9, 12, 13, 16, 17}, 1},    // volcano: naga, orc, mummy, ghoul of Fire
    {{0, 1, 2, 3, 6, 7}, 5},        // sky: human, elf, merfolk of Holy
};

// Reads the compiled tables, checking every reference against the loaded catalogues.
class Reader {
public:
    // Keeps a reference to the bytes, which must outlive the reader. The fields have no tags, so
    // the calls must follow the order of the file exactly.
    explicit Reader(kit::ByteArray& in) : in_(in) {}

    int byte() { return in_.readUnsignedByte(); }
    // An unsigned byte cannot be negative, so the upper bound is the one check needed. With a size
    // of 3 the values 0 to 2 pass, and an empty catalogue rejects them all.
    int limited(int size, const std::string& what) {
        int v = byte();
        if (v >= size) fail(what + " " + std::to_string(v) + " is outside its catalogue");
        return v;
    }
    std::vector<int> kinds() {
        std::vector<int> ids(static_cast<size_t>(byte()));
        for (int& id : ids) id = limited(static_cast<int>(FollowerType::list.size()), "follower kind");
        return ids;
    }
    std::vector<std::vector<int>> kindRows() {
        std::vector<std::vector<int>> rows(static_cast<size_t>(byte()));
        for (auto& r : rows) r = kinds();
        return rows;
    }
    // Takes two bytes whatever the catalogue: gold has an id byte too, which is read to stay in
    // step but not checked. The cast may yield a value without an enumerator, which the default
    // case turns into an error.
    EventSetData::Reward reward() {
        auto catalogue = static_cast<EventSetData::Catalogue>(byte());
        int id = byte();
        switch (catalogue) {
        case EventSetData::Catalogue::Gold: break;
        case EventSetData::Catalogue::Item: check(id, Item::list.size(), "item"); break;
        case EventSetData::Catalogue::Equipment: check(id, Equipment::list.size(), "equipment"); break;
        case EventSetData::Catalogue::Book: check(id, Book::list.size(), "book"); break;
        default: fail("unknown reward catalogue");
        }
        return {catalogue, id};
    }
    // A leading flag byte tells whether a row number or an inline list of kinds follows; rows is
    // the number of location rows already read.
    EventSetData::Band band(int rows) {
        EventSetData::Band b;
        if (byte() != 0) b.row = limited(rows, "kind row");
        else b.kinds = kinds();
        // The comma operator evaluates from left to right, so these fields are read in the order
        // written; reordering them would shift the meaning of the bytes.
        b.tierLo = byte(), b.tierHi = byte(), b.lvMin = byte(), b.lvMax = byte();
        b.szMin = byte(), b.szMax = byte(), b.groups = byte();
        b.melee = weapon(), b.ranged = weapon();
        // Levels start at 1 here because groups subtracts 1 before drawing. Equal bounds are
        // allowed and give a fixed level or size.
        if (b.lvMin < 1 || b.lvMin > b.lvMax || b.szMin > b.szMax) fail("a band's ranges are reversed");
        // EnemyGroup::create throws for members without kinds, so an empty inline list is refused
        // at loading instead of when an area is built.
        if (b.row < 0 && b.kinds.empty()) fail("a band has no kinds to draw");
        return b;
    }
    EventSetData set(int rows);

private:
    int weapon() { return limited(static_cast<int>(Equipment::list.size()), "weapon"); }
    void check(int id, size_t size, const std::string& what) {
        if (static_cast<size_t>(id) >= size) fail(what + " " + std::to_string(id) + " is outside its catalogue");
    }
    [[noreturn]] void fail(const std::string& reason) { throw CatalogueError(EVENTS_FILE_NAME, reason); }
    kit::ByteArray& in_;
};

EventSetData Reader::set(int rows) {
    EventSetData s;
    s.name = in_.readUTF();
    s.terrain = byte(), s.battle_ct = byte(), s.signs = byte() != 0, s.nEnemies = byte();
    s.nItems = in_.readUnsignedShort();
    s.unique_group = byte() != 0, s.regenerate = byte() != 0;
    int hook = byte();
    // Tested before the cast against the last enumerator, so a hook added after FarUnique needs
    // this bound moved.
    if (hook > static_cast<int>(EventSetData::Hook::FarUnique)) fail("unknown hook of " + s.name);
    s.hook = static_cast<EventSetData::Hook>(hook);
    for (int n = byte(); n > 0; --n) {
        int item = limited(static_cast<int>(Item::list.size()), "item");
        s.weights.push_back({item, in_.readDouble()});
    }
    for (int n = byte(); n > 0; --n) {
        EventSetData::Treasure t{reward()};
        t.min = in_.readUnsignedShort(), t.max = in_.readUnsignedShort(), t.weight = in_.readUnsignedShort();
        // A positive weight makes the sums in openBox rise with each record, and min <= max keeps
        // its amount range from being reversed.
        if (t.min > t.max || t.weight <= 0) fail("a treasure record of " + s.name + " is empty");
        s.treasure.push_back(t);
    }
    if (s.treasure.empty()) fail(s.name + " has no treasure records");
    // Braced initialisers are evaluated from left to right, so the reward is read before its chest
    // count, as the file has them.
    for (int n = byte(); n > 0; --n) s.unique.push_back({reward(), byte()});
    for (int n = byte(); n > 0; --n) s.bands.push_back(band(rows));
    for (int n = byte(); n > 0; --n) {
        EventSetData::Member m;
        m.kind = limited(static_cast<int>(FollowerType::list.size()), "follower kind");
        m.level = byte(), m.melee = weapon(), m.ranged = weapon();
        s.fixed.push_back(m);
    }
    return s;
}

// Turns a catalogue and id into the single numbering that addItem takes apart again. The result
// depends on the catalogue lengths at the time of the call: with 10 items, equipment 2 becomes 12.
int rewardId(const EventSetData::Reward& r) {
    switch (r.catalogue) {
    case EventSetData::Catalogue::Item: return r.id;
    case EventSetData::Catalogue::Equipment: return Events::equipId(r.id);
    case EventSetData::Catalogue::Book: return Events::bookId(r.id);
    default: return Events::GOLD;
    }
}

// With no hook the result is an empty function, which must be tested before it is called.
Events::Hook hookOf(EventSetData::Hook hook) {
    switch (hook) {
    case EventSetData::Hook::IceCreamMan: return &Events::addIceCreamMan;
    case EventSetData::Hook::IceLord: return &Events::addIceLord;
    case EventSetData::Hook::CrystalCaves: return &Events::addCrystalCaves;
    case EventSetData::Hook::WaterMaster: return &Events::addWaterMaster;
    case EventSetData::Hook::FarUnique: return &Events::addUnique;
    default: return nullptr;
    }
}

// A kind needs an image, since its race is read from there, a difficulty within lo to hi
// inclusive, one of the rule's races and, where the rule names a type, that type among its own.
// Under the tundra rule, race 10 with type 13 passes, while race 10 with type 1 alone does not.
bool admits(const TerrainRule& rule, const FollowerType& kind, int lo, int hi) {
    if (!kind.image || kind.difficulty < lo || kind.difficulty > hi) return false;
    if (rule.type != NO_TYPE && std::find(kind.types.begin(), kind.types.end(), rule.type) == kind.types.end())
        return false;
    int race = kind.image->getLayer(RACE_LAYER);
    return std::find(rule.races.begin(), rule.races.end(), race) != rule.races.end();
}

} // namespace

// The item, equipment, book and follower catalogues must be loaded before this, since references
// are checked against their sizes. Location rows are read before the sets because bands refer to
// them by number.
void Events::init(kit::ByteArray& bytes) {
    if (bytes.bytesAvailable() == 0) {  // no file: no sets, as with every catalogue
        reset();
        return;
    }
    Reader in(bytes);
    auto locationRows = in.kindRows();
    auto preserveRows = in.kindRows();
    std::vector<EventSetData> read(static_cast<size_t>(in.byte()));
    for (auto& s : read) s = in.set(static_cast<int>(locationRows.size()));
    if (read.size() != SET_COUNT)
        throw CatalogueError(EVENTS_FILE_NAME, "it holds " + std::to_string(read.size()) + " sets");
    // Nothing is replaced until all the data has been read and checked, so an exception above
    // leaves the previous tables as they were.
    enemies = std::move(locationRows);
    reserve_followers = std::move(preserveRows);
    sets = std::move(read);
    list.clear();
    // The factories capture an index and look the set up when called, so each call makes a
    // separate set with newly drawn groups.
    for (size_t id = 0; id < sets.size(); ++id) list.emplace_back([id] { return build(sets[id]); });
}

void Events::reset() {
    list.clear();
    enemies.clear();
    reserve_followers.clear();
    sets.clear();
}

// The groups are drawn inside the Events constructor, which runs the lambda at once and does not
// keep it; that is why it may hold data by reference. The remaining settings are assigned
// afterwards.
Events::Ptr Events::build(const EventSetData& data) {
    auto pdf = createPDF();
    // Items come first in the reward numbering, so an item's id is its index here as well. Rewards
    // without a listed weight stay at 0.
    for (const auto& w : data.weights) pdf.at(static_cast<size_t>(w.item)) = w.weight;
    std::vector<int> records;
    for (const auto& t : data.treasure) records.insert(records.end(), {rewardId(t.reward), t.min, t.max, t.weight});
    std::vector<int> uniques;
    for (const auto& u : data.unique) uniques.insert(uniques.end(), {rewardId(u.reward), u.chests});
    auto set = std::make_shared<Events>([&data](GroupList& groups) { makeGroups(data, groups); }, std::move(pdf),
                                        std::move(records), std::move(uniques), data.battle_ct);
    // A quarter of the list's length: 12 entries give 3 signs. Without the flag nSign stays 0.
    if (data.signs) set->nSign = static_cast<int>(Sign::list.size()) >> 2;
    set->nEnemies = data.nEnemies;
    set->nItems = data.nItems;
    set->unique_group = data.unique_group;
    set->regenerate = data.regenerate;
    set->initEvents = hookOf(data.hook);
    return set;
}

// The order of the result matters, because trapGroup finds a band by position: with five groups a
// band, the fourth band fills indices 15 to 19.
void Events::makeGroups(const EventSetData& data, GroupList& list) {
    for (const auto& b : data.bands) {
        KindList kinds = b.row >= 0 ? getEnemyListFromId(b.row, data.terrain, b.tierLo, b.tierHi)
                                    : getEnemyList(b.kinds, data.terrain, b.tierLo, b.tierHi);
        groups(list, kinds, b.lvMin, b.lvMax, b.szMin, b.szMax, b.groups, b.melee, b.ranged);
    }
    if (data.fixed.empty()) return;
    // The fixed members form one group at the very end, so they do not shift the indices of the
    // bands. Their levels drop by 1 because followers count them from 0.
    FollowerList members;
    for (const auto& m : data.fixed)
        members.push_back(std::make_shared<Follower>(nullptr, FollowerType::list.at(static_cast<size_t>(m.kind)),
                                                     m.level - 1, m.melee, m.ranged));
    list.push_back(std::make_shared<EnemyGroup>(std::move(members)));
}

void Events::groups(GroupList& list, const KindList& types, int lvMin, int lvMax, int szMin, int szMax, int count,
                    int melee, int ranged) {
    for (int i = 0; i < count; ++i) {
        // Sizes are uniform with both ends included: from 2 to 4, a draw of 0.5 gives 0.5 * 3 + 2
        // = 3.5, so 3 members.
        int size = static_cast<int>(std::floor(kit::random() * (szMax - szMin + 1) + szMin));
        list.push_back(EnemyGroup::create(types, size, lvMin - 1, lvMax - 1, melee, ranged));
    }
}

// The named kinds come first and are not tested against lo and hi; those limits apply to the
// player-made kinds added after them. A kind that is both named and admitted is listed twice,
// which doubles its weight in the draw.
Events::KindList Events::getEnemyList(const std::vector<int>& ids, int terrain, int lo, int hi) {
    KindList kinds;
    for (int id : ids) kinds.push_back(FollowerType::list.at(static_cast<size_t>(id)));
    if (terrain < 0 || static_cast<size_t>(terrain) >= terrainRules.size()) return kinds;
    const auto& rule = terrainRules[static_cast<size_t>(terrain)];
    for (size_t j = FIRST_DESIGNED_KIND; j < FollowerType::list.size(); ++j)
        if (admits(rule, *FollowerType::list[j], lo, hi)) kinds.push_back(FollowerType::list[j]);
    return kinds;
}

// A row outside the table throws std::out_of_range; bands read from the file have had their row
// checked already.
Events::KindList Events::getEnemyListFromId(int row, int terrain, int lo, int hi) {
    return getEnemyList(enemies.at(static_cast<size_t>(row)), terrain, lo, hi);
}

} // namespace world
