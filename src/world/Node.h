#pragma once
// A node of a path search over the area's cells: its cell, the node it was reached from
// and its depth (steps from the start; best-first searches add distance terms to it).
// A node shares its parent, so a found node keeps its whole route alive.
#include <cstdlib>
#include <memory>

namespace world {

class Node {
public:
    using Ptr = std::shared_ptr<Node>;
    Node(int x, int y, Ptr parent) : x(x), y(y), parent(std::move(parent)), depth(this->parent ? this->parent->depth + 1 : 0) {}

    int x, y;
    Ptr parent;
    int depth;

    // Adds the Manhattan distance to (tx, ty) to the depth.
    virtual void addTargetDist(int tx, int ty) { depth += std::abs(x - tx) + std::abs(y - ty); }
    virtual ~Node() = default;

    static int abs(int i) { return std::abs(i); }
    static bool lessThan(const Ptr& a, const Ptr& b) { return a->depth < b->depth; }
};

} // namespace world
