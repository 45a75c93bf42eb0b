#pragma once
// A node of a tree of island centres: each new island hangs under the nearest node (by
// |dx| + |dy|), and a depth-first walk asks the quest to draw a path along every edge and
// records every leaf as a road end of the quest's event set.
//
// A node owns its children; `parent` observes the node it hangs under, which outlives it.
#include <memory>
#include <vector>

namespace world::quest {

class Quest;

class Island {
public:
    Island(double cx, double cy) : cx(cx), cy(cy) {}

    double cx, cy;
    std::vector<std::shared_ptr<Island>> children;  // in insertion order; empty for a leaf
    Island* parent = nullptr;                       // null for a root
    bool closed = false;  // its children were cut off: it has none and is no road end either

    bool isLeaf() const { return children.empty() && !closed; }
    // The node of this subtree nearest to node; on equal distances the earlier one.
    Island& closest(const Island& node);
    void insert(std::shared_ptr<Island> node);
    // The paths of this subtree through quest.pathfind, from parent's centre (the quest's
    // start when null) to this node and on to every child; leaves become road ends.
    void createPaths(Quest& quest, const Island* parentNode) const;
    // Sorts by cx, largest first; never 0, so of two equal centres the first sorts after.
    static int sortX(const Island& a, const Island& b) { return a.cx > b.cx ? -1 : 1; }
    // A centre's tile: the coordinate rounded half up.
    static int tileOf(double c);

private:
    double distance(const Island& node) const;
};

} // namespace world::quest
