#pragma once
// The explorable map of one location: width x height chunks of map cells, the event set
// that fills it, the floor it was built on and the point where a rope was last used.
// Area kinds and quest areas derive from it and override its hooks; every hook has a
// working default. The area owns its chunks and shares its event set; the view and the
// party only observe it (they hold it by shared_ptr while they show it).
//
// Tile positions run 0 <= x < 16 width, 0 <= y < 16 height; callers stay inside. Cell
// reads outside the map answer 0 and writes there are ignored.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/ByteArray.h"
#include "world/Chunk.h"
#include "world/EventLayout.h"
#include "world/Tile.h"

namespace kit {
class DisplayObject;
}
class Battle;

namespace world {

class AreaRenderer;
class EnemyGroup;
class Events;
class ChunkData;
class Followers;

class Area : public std::enable_shared_from_this<Area> {
public:
    static constexpr int AMBUSH = 9, CHECKPOINT = 10;
    static const std::vector<std::string> ambush, reinforcements;
    static constexpr int NO_REWARD = -2, CHEST_REWARD = -1;

    Area(int width, int height, int floor, std::shared_ptr<Events> events = nullptr);
    virtual ~Area();
    Area(const Area&) = delete;
    Area& operator=(const Area&) = delete;

    int width, height;
    std::vector<Chunk> chunks;
    std::shared_ptr<Events> events;
    int _floor;
    int ropeX = -1, ropeY = -1;
    // The world-map place the area belongs to, told by whoever makes it: the place's
    // event-set id, PRESERVE in the preserve, NOWHERE for an area made apart from the map.
    static constexpr int NOWHERE = -1, PRESERVE = 999;
    int location = NOWHERE;
    // For an area that is no location's own and is never saved (a puzzle room, the dance
    // hall): the cell of the location's area where a game saved here resumes.
    std::optional<std::pair<int, int>> resumeAt;

    // ---- Making the map ----
    // Draws the terrain (generate) and has the event set place its contents; nothing
    // without an event set. Called by whoever made the area, once it is fully built
    // (a kind's generate cannot run from the base constructor).
    void build();
    virtual void regenerate();
    virtual void generate() {}
    // Once per travel into the area (from the world map, the preserve or a load that
    // resumes here), before the autosave and before the view is built, so the view draws
    // what it changed; nothing calls it per frame. Quests change their map here.
    virtual void update() {}
    // Last of every entry, once the view and the party stand.
    virtual void enter(Followers&) {}

    // ---- Size and cells ----
    int getChunkWidth() const { return width; }
    int getChunkHeight() const { return height; }
    int getTileWidth() const { return width * Chunk::SIZE; }
    int getTileHeight() const { return height * Chunk::SIZE; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < getTileWidth() && y < getTileHeight(); }
    Chunk* getChunk(int cx, int cy);
    int32_t getTile(int x, int y) const;
    void setTile(int x, int y, const Tile& tile);
    void setTileMask(int x, int y, int32_t value);
    void placeTile(int x, int y, const Tile& tile);
    // Sets the event byte to code + 1 (-1 removes); a code outside the byte is refused.
    bool placeEvent(int x, int y, int code);
    virtual int startX() const { return 2; }
    virtual int startY() const { return 32; }
    virtual double distance(int x, int y) const;

    // ---- Look ----
    virtual uint32_t getColor() const { return 0xFFFFFF; }
    virtual int getType() const { return 0; }
    virtual std::shared_ptr<kit::DisplayObject> getOverlay(AreaRenderer&) { return nullptr; }
    virtual std::shared_ptr<kit::DisplayObject> getBackground(AreaRenderer&) { return nullptr; }
    virtual bool tileOverlayX() const { return false; }
    virtual bool tileOverlayY() const { return false; }
    virtual bool centerOverlay() const { return true; }
    virtual int transparentTile() const { return -1; }

    // ---- Events on the map ----
    EventLayout layout() const;
    int groupCount() const;
    virtual bool canPlaceEvent(int x, int y) const;
    virtual bool isEventBlocking(int eventByte) const;
    int getMiscId(int code) const { return code - layout().firstMisc(); }
    virtual bool _checkEvent(int x, int y) const;
    virtual bool checkEvent(int x, int y, int w, int h) const;
    static bool containsPos(const std::vector<int>& list, int x, int y);
    virtual bool placeEnemyGroup(int x, int y, int g);
    // The placing writers answer whether the code fitted the event byte.
    virtual bool placeItem(int x, int y, int id);
    virtual bool placeEquipment(int x, int y, int id);
    virtual bool placeBook(int x, int y, int id);
    virtual bool placeSign(int x, int y, int k);
    virtual bool placeMisc(int x, int y, int m);
    virtual int removeItem(int x, int y);
    virtual int removeEvent(int x, int y, int g, int k, int dir, int item);
    virtual bool isMiscVisible(int m) const { return m != AMBUSH; }
    virtual bool miscBlocking(int m) const;
    bool hasSigns() const;

    // ---- What the area map shows ----
    // The place the area's quest leads to: its cell and the word beside its mark.
    struct Goal {
        int x, y;
        std::string name;
    };
    // The goal the area map marks even before it is explored; none where the area has no
    // single place to lead to (the default), or none left.
    virtual std::optional<Goal> shownGoal() const { return std::nullopt; }

    // ---- Drawing events (into the chunk's event list, or the given lists) ----
    virtual void renderEvent(int code, int x, int y, ChunkData* data, std::vector<Tile::DrawList>* lists) const;
    virtual void renderMisc(int m, Tile::DrawList& list, ChunkData* data, int x, int y) const;
    // The core-sheet cell of misc picture k (9 the sign, 10 the altar, 11 the ghost, ...).
    int miscPicture(int k) const;

    // ---- Touching and battles ----
    bool isEnemy(int32_t cell) const;
    bool isInGroup(int32_t cell, int g, int k) const;
    static int getEnemyLevel(int level, const EnemyGroup& group);
    virtual void startBattle(int code, Followers& party, int x, int y, int item = NO_REWARD);
    virtual void callReinforcements(int g, Followers& party, const std::vector<std::string>& lines);
    virtual void getItem(int reward, Followers& party, int x, int y, int replace);
    virtual void hitEvent(int code, Followers& party, int x, int y);
    virtual void handleMisc(int m, Followers& party, int x, int y);
    // The name a guard message gives a prize: "Chest", or the reward's own catalogue name.
    static std::string prizeName(int reward);

    // ---- Leaving, saving and the generators' hooks ----
    virtual bool canLeave() const { return true; }
    virtual void leave();
    virtual bool canUseRope() const { return true; }
    virtual void write(kit::ByteArray& out) const;
    virtual void read(kit::ByteArray& in, int version);
    virtual int placeEvents(std::vector<int>& cells, std::vector<int>& extra, int count) { return count; }
    virtual int getWater() const { return 0; }
    virtual bool isPath(int32_t cell) const { return false; }

    // A battle against a group of this area (a trapped chest's too): the enemy deity
    // and the party, the group in its best order, and the way back to (tileX, tileY).
    // levelBonus raises the enemy deity above the level the group calls for (quest bosses).
    std::shared_ptr<Battle> enemySide(const EnemyGroup& group, bool reinforcement, int levelBonus = 0) const;
    void showBattle(EnemyGroup& group, const std::shared_ptr<Battle>& battle, std::function<void()> onEnd);
    void returnTo(int tileX, int tileY);

private:
    Chunk* chunkOf(int x, int y);
    const Chunk* chunkOf(int x, int y) const;
    // A battle with group g (kept on the map) that returns the party to (tileX, tileY).
    void reinforce(int g, const std::vector<std::string>& lines, int tileX, int tileY);
    // The same, between frames (the view must not change under the handler that asks).
    void reinforceLater(int g, const std::vector<std::string>& lines, int tileX, int tileY);
    void drinkFountain(int special, Followers& party, int x, int y);
    // Sets an event through the party's view, so that its picture changes with it.
    void showEvent(Followers& party, int x, int y, int code);
};

} // namespace world
