#pragma once
// The saved game: one big-endian stream holding everything a game keeps in the
// controller's statics and the world-map statics. Reading builds fresh objects only;
// the running game is replaced in one step (apply) once the whole stream has been read,
// so a damaged file never leaves a half-loaded game behind.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/ByteArray.h"
#include "shell/CorruptSaveError.h"
#include "shell/Main.h"
#include "shell/SaveSlots.h"

class Deity;
namespace world {
class Area;
}
class Follower;
class FollowerType;

class SavedGame {
public:
    // The head's version and location byte, as the save slots read them.
    static constexpr int VERSION = Main::VERSION;
    static constexpr int OLDEST_VERSION = SaveSlots::OLDEST_VERSION;
    static constexpr int NO_LOCATION = SaveSlots::NO_LOCATION;

    int version = VERSION;
    double mapX = -1, mapY = -1;
    int location = NO_LOCATION;  // the location byte; 255 when not in an area
    int tileX = 0, tileY = 0;
    std::shared_ptr<Deity> player;
    int32_t gold = 0;
    double playTime = 0;
    std::vector<std::shared_ptr<FollowerType>> designedKinds;
    std::vector<std::shared_ptr<Follower>> team, reserves, owned;
    std::vector<int> items, equipment, books;
    std::vector<int> bestiary;
    // The visited locations' areas by point index, and the point whose area the game
    // was saved in (-1 when it was saved on the world map).
    std::vector<std::pair<int, std::shared_ptr<world::Area>>> areas;
    int resumeAt = -1;
    int32_t progress = 0;

    // Appends the running game's stream to bytes; returns the position where the head
    // (what a slot preview shows) ends.
    static int write(kit::ByteArray& bytes);
    // A digest of what the running game would save, the play clock and the map's scroll
    // left out: two games that differ in nothing else have the same.
    static uint64_t fingerprint();
    // Reads a whole stream from the current position; throws CorruptSaveError and
    // changes nothing of the running game when it cannot.
    static SavedGame read(kit::ByteArray& bytes);
    // Makes this the running game: replaces every game field of the controller, the
    // designed follower kinds and the world-map state, and restarts the play clock.
    void apply() const;

private:
    static constexpr size_t MAX_INDEX = 255;
    static int writeStream(kit::ByteArray& bytes, double mapX, double mapY, double playTime);
    void readBody(kit::ByteArray& bytes);
    static void writeLocations(kit::ByteArray& bytes);
    void readLocations(kit::ByteArray& bytes);
    static std::vector<std::shared_ptr<Follower>> readFollowers(kit::ByteArray& bytes, int count,
                                                                const std::shared_ptr<Deity>& owner);
    static std::vector<int> readCounts(kit::ByteArray& bytes, size_t count, size_t length);
    static void writeCounts(kit::ByteArray& bytes, const std::vector<int>& counts, size_t length);
};
