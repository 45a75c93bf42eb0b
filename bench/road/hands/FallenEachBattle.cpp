// What a newcomer remembers of each follower's last battles, to choose whom to field.
#include "FallenEachBattle.h"

#include <algorithm>

namespace newcomer_walk {

void FallenEachBattle::won(const FollowerList& fought) {
    for (const auto& f : fought) {
        if (f->hp() > 0) fallen_.erase(f);
        else ++fallen_[f];
    }
}

bool FallenEachBattle::setAside(const FollowerPtr& f) const {
    auto it = fallen_.find(f);
    return it != fallen_.end() && it->second >= FALLEN_IN_A_ROW;
}

size_t FallenEachBattle::setAside(const FollowerList& followers) const {
    return static_cast<size_t>(std::count_if(followers.begin(), followers.end(), [this](const auto& f) { return setAside(f); }));
}

} // namespace newcomer_walk
