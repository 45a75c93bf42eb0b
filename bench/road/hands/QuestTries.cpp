/*
 * Settles the next training goal and counts tries when a visit ends.
 */
#include "QuestTries.h"

#include <algorithm>

namespace quest_walk {

void QuestTries::ended(int lost, bool restOnly, bool duelRest, bool spare) {
    if (duelRest) {
        goal_ = std::min(goal_ + 1, ceiling_);
        return;
    }
    if (!restOnly) ++tries_;
    if (restOnly && lost == 0) return;
    if (lost > 0 && goal_ >= ceiling_ && (ceiling_ >= highest_ || !spare)) ++beatenAtTop_;
    // Raised before the goal, so losing at goal 5, ceiling 5 gives 6 at once.
    if (lost > 0 && goal_ >= ceiling_ && spare) ceiling_ = std::min(ceiling_ + 1, highest_);
    goal_ = std::min(goal_ + 1, ceiling_);
}

} // namespace quest_walk
