#pragma once
// The walled quests' shared behaviour: leaving for the world map through `exit`, road ends
// recorded for the enemy groups, the path test of the mini-map and the object tools, and
// the drawing of one road cell that never overwrites a path and bridges water on the path.
// Each quest answers its own water and path tiles (its class statics). The pieces the
// quests build their maps and scripts from live here too: rivers, doorways, two-tile
// doors, altars, exits, the quake of an opening door and the pictures of misc objects.
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "world/quest/Quest.h"

namespace kit {
class DisplayObject;
}

namespace world {
class AreaRenderer;
class EnemyGroup;
class Followers;
}

namespace world::quest {

class WalledQuest : public Quest {
public:
    using Quest::Quest;

    // The quest's water tile, and the floor tile of its lane paths (0 when it has none).
    virtual int waterTile() const = 0;
    virtual int pathTile() const = 0;
    // A further floor tile the mini-map and the object tools treat as path; -1 for none.
    virtual int extraPathTile() const { return -1; }

    // Leaves for the world map, remembering the party's cell as the way back in.
    virtual void exit(Followers& party, bool save = true);
    // The same for a party that stood on (tileX, tileY) (its sprite may be gone by now).
    void exitAt(int tileX, int tileY, bool save = true);
    void handleHead(int x, int y, int tile) override;
    bool isPath(int32_t cell) const override;
    void placeRoad(int x, int y, int tile) override;

    // The party's view quakes as a door opens or closes; the game's pause token is removed
    // and the view redrawn when the quake settles.
    static void quakeUnpausing(Followers& party);

protected:
    // How long and how hard the view quakes as a door moves or an ambush comes.
    static constexpr int SHAKE_TIME = 20, SHAKE_POWER = 10;

    // Underground rivers of water, each from a random column of the top row.
    void placeRivers(int water, int count);
    // Carves the map again until it has both side rooms (without them the quest could not
    // be finished).
    void carveWithBothRooms(const std::function<void()>& carve);
    // A doorway above the step at (x, y): the step becomes path, and three columns of wall
    // stand four rows high above it.
    void buildDoorway(int x, int y, int wall);
    // A two-tile door standing on (x, y), its top above, with misc object m on its lower
    // cell (-1 for none).
    void placeDoor(int x, int y, int bottom, int top, int m = -1);
    // The first cell holding misc object m, column by column from the left; none when absent.
    std::optional<std::pair<int, int>> findMisc(int m) const;
    // The altar at (x, y) lights its torch and the party fights group there; a victory
    // opens a box, and the party comes back where it stood.
    void fightAtAltar(Followers& party, EnemyGroup& group, int x, int y);
    // The door at (x, y) becomes misc object m, a way out: the next entry stands below it.
    void makeExit(int x, int y, int m);
    // A dark map: no mini-map, and the default background.
    static std::shared_ptr<kit::DisplayObject> darkBackground(AreaRenderer& view);
    // A misc object's picture cell, drawn raised above its map cell (x, y).
    static void drawMiscPicture(Tile::DrawList& list, int x, int y, double raise, int cell);
};

} // namespace world::quest
