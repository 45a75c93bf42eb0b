#pragma once
// The sacred fields: a band of tall grass west of the hill, with islands of open ground cut
// out of it and joined into trees by winding routes, and a hill of six nested cliff rings
// whose gates in row 32 are held by ever stronger enemy groups. On the top the Rat Captain
// keeps the Book of Sealing; meeting him leads through his talk into his battle, and a
// victory gives the book and leaves for the world map. A lost battle ends the game.
//
// `state`: UNVISITED, ENTERED (the greeting was shown), MET (the captain was met; from then
// on the fields may be left). The islands live only while the map is drawn. A band that
// yields too few islands for the six roots and the gate is drawn again, a bounded number
// of times; a band that never does is joined straight to the hill, and a trap chest left
// standing on the only way to the hill once the floor is dressed is taken away again, so
// the map can always be finished.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "world/Node.h"
#include "world/quest/Island.h"
#include "world/quest/GridSearch.h"
#include "world/quest/WalledQuest.h"

namespace world::quest {

class Field1 : public WalledQuest {
public:
    static int PATH, WATER;
    static const std::array<std::string, 7> dialog;
    static const std::string greeting;

    enum Misc { CAPTAIN = 0 };
    enum Progress { UNVISITED = 0, ENTERED = 1, MET = 2 };
    static constexpr int START_X = 8;
    static constexpr int HILL_X = 192;            // the centre column of the rings
    static constexpr int CORRIDOR_X = 128;        // the west end of the corridor up the hill
    static constexpr int CAPTAIN_X = HILL_X - 1;  // where he stands, at the corridor's east end
    static constexpr int BAND_FIRST = 20, BAND_LAST = 111;
    static constexpr int ROOTS = 6;
    static constexpr int GATE_CANDIDATES = 8;  // the gate island is one of the last this many
    static constexpr int MAX_LAYOUTS = 50;
    static constexpr int CAPTAIN_KIND = 87;
    static constexpr int BOOK_OF_SEALING = 21;
    static constexpr int TRAP_CHEST = 7;  // the unique chest that starts a battle
    static constexpr int TRAP_CHESTS = 2;
    // The rings' gates, west to east, all in row startY().
    static constexpr std::array<int, 6> GATES{132, 142, 152, 162, 172, 182};

    explicit Field1(std::shared_ptr<Events> events);

    // Known only while the map is drawn.
    std::vector<std::shared_ptr<Island>> islands;

    int waterTile() const override { return WATER; }
    int pathTile() const override { return PATH; }
    static const Tile& bandTile();
    static const Tile& crossingTile();

    void generate() override;
    void enter(Followers& party) override;
    int startX() const override { return START_X; }
    double distance(int x, int y) const override;
    void handleMisc(int m, Followers& party, int x, int y) override;
    bool isMiscVisible(int m) const override { return m == CAPTAIN && Area::isMiscVisible(m); }
    void renderMisc(int m, Tile::DrawList& list, ChunkData* data, int x, int y) const override;
    bool canLeave() const override { return state == MET; }
    bool isPath(int32_t cell) const override;
    bool pathfind(int x0, int y0, int x1, int y1) override;

    // The patch test of the ponds and floor patches: never on a route or a big object.
    virtual bool isFloor(int x, int y, const Tile& tile, bool noEvent) const;
    // Joins the islands into six trees and the gate island to the corridor; empties islands.
    virtual void createIslandPaths();
    // Marks the route that ends at node (back to its start) with the crossing tile.
    virtual void drawPath(const Node::Ptr& node);
    // Paints a collected patch (x, y pairs) and records it as an island.
    virtual void addIsland(const Tile& tile, const std::vector<int>& cells);
    // Whether tile shows on the 3 x 3 block around (x, y) (rows off the map are not asked).
    virtual bool isSurrounded(int x, int y, const Tile& tile, bool blocking) const;
    // One cliff cell where the toolkit allows it; a refused cell leaves an opening.
    virtual void placeCliff(int x, int y, int id);
    // A ring of the eight cliff parts id.. around the w x h rectangle at (x, y).
    virtual void drawCliff2(int id, int x, int y, int w, int h);
    // Starts the captain's battle; a victory gives the book and leaves from (tileX, tileY).
    virtual void fightRatCaptain(int tileX, int tileY);

    // The route search of the open quests, on area's cells (see GridSearch::route).
    static bool doPathfind(const Area& area, int x0, int y0, int x1, int y1, const Tile& freeTile,
                           const Tile& cheapTile, const GridSearch::Found& onFound);
    // The event set's extra step: a guard group on each ring gate, then every cell that now
    // holds an event is taken out of the candidate list (x, y pairs).
    static void placeGroups(Area& area, std::vector<int>& cells);

private:
    static void pathTiles();
    // Steps 1 to 5 of a layout: corridor, captain, rings, band and its islands.
    void drawLayout();
    // The trap chests, on road heads; answers their cells.
    std::vector<std::pair<int, int>> placeTrapChests();
    void dressFloor();
    // Takes away a trap chest that the dressed floor left standing on the only way from
    // the start to the corridor up the hill.
    void keepTheWayPast(const std::vector<std::pair<int, int>>& chests);
    // Whether the party reaches the corridor's west end from the start, around every event.
    bool reachesCorridor();
    void meetCaptain(Followers& party, int x, int y);
};

} // namespace world::quest
