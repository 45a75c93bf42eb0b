/*
 * Grows a tree by hanging each new island under its nearest node, then walks it from the root to
 * have the quest draw the edges.
 */
#include "world/quest/Island.h"

#include <cmath>

#include "world/Events.h"
#include "world/quest/Quest.h"

namespace world::quest {

double Island::distance(const Island& node) const { return std::abs(cx - node.cx) + std::abs(cy - node.cy); }

// For example, 2.5 gives 3 and -1.5 gives -1; a plain cast would cut toward zero.
int Island::tileOf(double c) { return static_cast<int>(std::floor(c + 0.5)); }

Island& Island::closest(const Island& node) {
    Island* best = this;
    for (const auto& child : children) {
        Island& c = child->closest(node);
        if (c.distance(node) < best->distance(node)) best = &c;
    }
    return *best;
}

void Island::insert(std::shared_ptr<Island> node) {
    Island& at = closest(*node);
    node->parent = &at;
    at.children.push_back(std::move(node));
}

void Island::createPaths(Quest& quest, const Island* parentNode) const {
    int x0 = parentNode ? tileOf(parentNode->cx) : quest.startX();
    int y0 = parentNode ? tileOf(parentNode->cy) : quest.startY();
    int x1 = tileOf(cx), y1 = tileOf(cy);
    // Centres that round to the same tile need no path, but the walk still goes on to the
    // children.
    if (x0 != x1 || y0 != y1) quest.pathfind(x0, y0, x1, y1);
    if (!isLeaf()) {
        for (const auto& child : children) child->createPaths(quest, this);
    } else if (quest.events) {
        quest.events->placeHead(quest, x1, y1);
    }
}

} // namespace world::quest
