#pragma once
// The walled quests' shared behaviour: leaving for the world map through `exit`, road ends
// recorded for the enemy groups, the path test of the mini-map and the object tools, and
// the drawing of one road cell that never overwrites a path and bridges water on the path.
// Each quest answers its own water and path tiles (its class statics); nothing else differs.
#include <memory>

#include "world/quest/Quest.h"

namespace world {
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
};

} // namespace world::quest
