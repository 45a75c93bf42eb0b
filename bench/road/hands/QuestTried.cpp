/*
 * Remembers the quest state at each bump; entering forgets them unless kept and not stuck.
 */
#include "QuestTried.h"

namespace quest_walk {

void QuestTried::enter(bool keeps) {
    if (!keeps || stuck_) tried_.clear();
    stuck_ = false;
}

bool QuestTried::fresh(int x, int y, int state) const {
    auto it = tried_.find({x, y});
    return it == tried_.end() || it->second != state;
}

} // namespace quest_walk
