#include "controller/SavedGame.h"

#include <algorithm>
#include <cmath>

#include "battle/Battle.h"
#include "kit/Xxh64.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "model/Book.h"
#include "model/Deity.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "model/RecordError.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"

namespace {

// Puts Follower::saveVer back to the current version however reading ends.
struct SaveVersionScope {
    explicit SaveVersionScope(int v) { Follower::saveVer = v; }
    ~SaveVersionScope() { Follower::saveVer = SavedGame::VERSION; }
};

// Puts the kind table back as it was however reading ends; the designed kinds read
// from the stream are only installed by apply.
struct KindTableScope {
    KindTableScope() : kept(FollowerType::list) { FollowerType::reset(); }
    ~KindTableScope() { FollowerType::list = kept; }
    std::vector<FollowerType::Ptr> kept;
};

int locationToWrite() {
    int loc = map::MapLocation::cur_location;
    if (!Main::partyTile() || loc == -1 || loc == map::MapLocation::PRESERVE_LOCATION) return SavedGame::NO_LOCATION;
    return loc & 0xFF;
}

// The running game is written by this class from the moment the game's classes are
// initialised, for the shell's save and autosave.
[[maybe_unused]] const bool gamesAreWrittenHere = (Main::writeGame = &SavedGame::write, true);

} // namespace

int SavedGame::write(kit::ByteArray& bytes) {
    return writeStream(bytes, map::MapRenderer::mapX, map::MapRenderer::mapY, Main::getPlayTime());
}

uint64_t SavedGame::fingerprint() {
    kit::ByteArray bytes;
    writeStream(bytes, 0, 0, 0);
    return kit::Xxh64::of(bytes.data(), bytes.length());
}

int SavedGame::writeStream(kit::ByteArray& bytes, double mapX, double mapY, double playTime) {
    bytes.writeShort(VERSION);
    bytes.writeFloat(static_cast<float>(mapX));
    bytes.writeFloat(static_cast<float>(mapY));
    int loc = locationToWrite();
    bytes.writeByte(loc);
    if (loc != NO_LOCATION) {
        auto tile = *Main::partyTile();
        // In a room that is not saved, the game resumes on the location's own map.
        if (auto back = Main::getArea().area->resumeAt) tile = {double(back->first), double(back->second)};
        bytes.writeShort(static_cast<int>(std::floor(tile.x)));
        bytes.writeShort(static_cast<int>(std::floor(tile.y)));
    }
    Main::player->write(bytes);
    bytes.writeInt(Main::gold);
    bytes.writeFloat(static_cast<float>(playTime));
    const auto& kinds = FollowerType::list;
    int designed = std::max(0, static_cast<int>(kinds.size()) - FollowerType::TOTAL);
    bytes.writeShort(designed);
    for (size_t i = FollowerType::TOTAL; i < kinds.size(); ++i) kinds[i]->write(bytes);
    bytes.writeByte(static_cast<int>(Main::player_team.size()));
    for (const auto& f : Main::player_team) f->write(bytes, true);
    int headerPos = static_cast<int>(bytes.position());
    bytes.writeByte(static_cast<int>(Main::player_reserves.size()));
    for (const auto& f : Main::player_reserves) f->write(bytes, true);
    bytes.writeShort(static_cast<int>(Main::player_list.size()));
    for (const auto& f : Main::player_list) f->write(bytes, true);
    writeCounts(bytes, Main::item_list, Item::list.size());
    writeCounts(bytes, Main::equipment_list, Equipment::list.size());
    writeCounts(bytes, Main::book_list, Book::list.size());
    bytes.writeShort(static_cast<int>(Main::known_follower.size()));
    for (int v : Main::known_follower) bytes.writeByte(v);
    writeLocations(bytes);
    bytes.writeInt(map::MapPoint::progress);
    return headerPos;
}

// A count is one byte: it is kept within 0..255 rather than wrapped, so 256 ropes
// never come back as none.
void SavedGame::writeCounts(kit::ByteArray& bytes, const std::vector<int>& counts, size_t length) {
    for (size_t i = 0; i < length; ++i) bytes.writeByte(i < counts.size() ? std::clamp(counts[i], 0, 255) : 0);
}

SavedGame SavedGame::read(kit::ByteArray& bytes) {
    SavedGame g;
    try {
        g.version = bytes.readShort();
        if (g.version < OLDEST_VERSION || g.version > VERSION)
            throw CorruptSaveError("Unknown saved-game version " + std::to_string(g.version));
        SaveVersionScope versionScope(g.version);
        KindTableScope kindScope;
        g.readBody(bytes);
    } catch (const kit::EOFError&) {
        throw CorruptSaveError("The saved game ends too early");
    } catch (const CorruptSaveError&) {
        throw;
    } catch (const RecordError& e) {
        throw CorruptSaveError(e.what());
    } catch (const std::exception& e) {
        throw CorruptSaveError(std::string("Unreadable saved game: ") + e.what());
    }
    return g;
}

void SavedGame::readBody(kit::ByteArray& bytes) {
    mapX = bytes.readFloat();
    mapY = bytes.readFloat();
    if (version >= 15) {
        location = bytes.readUnsignedByte();
        if (location != NO_LOCATION) {
            tileX = bytes.readShort();
            tileY = bytes.readShort();
        }
    }
    player = Deity::read(bytes, version);
    gold = bytes.readInt();
    playTime = bytes.readFloat();
    if (!std::isfinite(playTime) || playTime < 0) playTime = 0;
    int designed = bytes.readShort();
    if (designed < 0) throw CorruptSaveError("Negative count of designed kinds");
    // Followers name their kind by its place in the kind table, so the stream's designed
    // kinds stand in the table while the followers are read (KindTableScope puts it back).
    int firstId = static_cast<int>(FollowerType::list.size());
    for (int i = 0; i < designed; ++i) {
        auto kind = FollowerType::read(bytes, firstId + i);
        designedKinds.push_back(kind);
        FollowerType::list.push_back(kind);
    }
    int fielded = bytes.readByte();
    // The battle screen has a place for each member of the active team, and no more.
    if (fielded > Battle::MAX_SIZE)
        throw CorruptSaveError("The active team holds " + std::to_string(fielded) + " followers; at most " +
                               std::to_string(Battle::MAX_SIZE) + " take the field");
    team = readFollowers(bytes, fielded, player);
    reserves = readFollowers(bytes, bytes.readByte(), player);
    owned = readFollowers(bytes, bytes.readShort(), player);
    size_t itemCount = Item::list.size();
    items = readCounts(bytes, version <= 14 && itemCount >= 5 ? itemCount - 5 : itemCount, itemCount);
    equipment = readCounts(bytes, Equipment::list.size(), Equipment::list.size());
    books = readCounts(bytes, Book::list.size(), Book::list.size());
    int known = bytes.readShort();
    if (known < 0) throw CorruptSaveError("Negative bestiary count");
    for (int i = 0; i < known; ++i) bestiary.push_back(bytes.readByte());
    readLocations(bytes);
    progress = bytes.readInt();
}

// Every visible location that has an area, in point-table order.
void SavedGame::writeLocations(kit::ByteArray& bytes) {
    std::vector<std::pair<int, const map::MapLocation*>> visited;
    for (size_t i = 0; i < map::MapPoint::list.size() && i <= MAX_INDEX; ++i) {
        auto* place = dynamic_cast<const map::MapLocation*>(map::MapPoint::list[i].get());
        if (place && place->isVisible() && place->area) visited.emplace_back(static_cast<int>(i), place);
    }
    bytes.writeByte(static_cast<int>(visited.size()));
    for (const auto& [index, place] : visited) {
        bytes.writeByte(index);
        place->write(bytes);
    }
}

// The areas are built aside (apply installs them); an index that names no location
// point makes the stream unreadable.
void SavedGame::readLocations(kit::ByteArray& bytes) {
    int count = bytes.readUnsignedByte();
    for (int i = 0; i < count; ++i) {
        int index = bytes.readUnsignedByte();
        auto* place = dynamic_cast<map::MapLocation*>(map::MapPoint::at(index).get());
        if (!place) throw CorruptSaveError("Point " + std::to_string(index) + " holds no area");
        auto area = place->readArea(bytes, version);
        if (!area) throw CorruptSaveError("Point " + std::to_string(index) + " has no area kind");
        areas.emplace_back(index, area);
        if (place->events == location) resumeAt = index;
    }
}

std::vector<std::shared_ptr<Follower>> SavedGame::readFollowers(kit::ByteArray& bytes, int count,
                                                                const std::shared_ptr<Deity>& owner) {
    if (count < 0) throw CorruptSaveError("Negative follower count");
    std::vector<std::shared_ptr<Follower>> out;
    for (int i = 0; i < count; ++i) out.push_back(Follower::read(bytes, owner));
    return out;
}

// Counts are read as unsigned bytes (0..255); items added since an older version start at 0.
std::vector<int> SavedGame::readCounts(kit::ByteArray& bytes, size_t count, size_t length) {
    std::vector<int> out;
    for (size_t i = 0; i < count; ++i) out.push_back(bytes.readUnsignedByte());
    out.resize(length, 0);
    return out;
}

void SavedGame::apply() const {
    map::MapRenderer::mapX = mapX;
    map::MapRenderer::mapY = mapY;
    Main::player = player;
    Main::gold = gold;
    Main::loadTime = playTime;
    Main::item_list = items;
    Main::equipment_list = equipment;
    Main::book_list = books;
    FollowerType::reset();  // the bestiary and owned counts were cleared by the game reset before this
    for (const auto& k : designedKinds) FollowerType::list.push_back(k);
    Main::player_team = team;
    Main::player_reserves = reserves;
    Main::player_list = owned;
    for (const auto* list : {&team, &reserves, &owned})
        for (const auto& f : *list) Main::ownFollower(*f);
    for (size_t kind = 0; kind < bestiary.size(); ++kind) Main::_viewFollower(static_cast<int>(kind), bestiary[kind]);
    map::MapPoint::resetAll(player->alignment);
    for (const auto& [index, area] : areas)
        if (auto* place = dynamic_cast<map::MapLocation*>(map::MapPoint::at(index).get())) place->area = area;
    map::MapPoint::setProgress(progress);
    Main::stTime = Main::getTime();
}
