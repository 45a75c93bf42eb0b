#pragma once
// How a walled map is dressed once its walls stand: floor variants, pools, the object
// passes, the lanes' marking tile turned back to floor, and the late variants, always in
// that order (each pass draws from the shared random stream). The rock caves and the
// tombs share their tables; other maps fill in their own.
#include <vector>

namespace world {

class Location;

struct Dressing {
    // One pass: the weights of the tiles from first on.
    struct Scatter {
        std::vector<double> weights;
        int first = 0;
    };

    int floor = 0;  // the floor every floor pass draws on
    Scatter variants, pools;
    std::vector<Scatter> objects;
    int blockedForObjects = -1;  // a tile that blocks only while the objects are scattered; -1 for none
    int pathBack = -1;           // the tile turned back to floor after the objects; -1 for none
    Scatter lateVariants;

    void apply(Location& area) const;

    // The rock caves' dressing, pools of the given water, with the lanes marked by path.
    static Dressing rockCave(int water, int path);
    // The tombs' dressing, pools of the given water.
    static Dressing tomb(int water);
};

} // namespace world
