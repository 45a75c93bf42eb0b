/*
 * A bump arms a pending object, the next battle's start records it, and restFirst consults those
 * records.
 */
#include "QuestFights.h"

namespace quest_walk {

void QuestFights::fought() {
    if (armed_) fights_.insert(pending_);
    armed_ = false;
}

bool QuestFights::restFirst(int location, bool group, int x, int y, bool hurt, bool spent) const {
    if (!group && !beginsFight(location, x, y)) return false;
    return hurt || (spent && lostIn_.count(location) > 0);
}

} // namespace quest_walk
