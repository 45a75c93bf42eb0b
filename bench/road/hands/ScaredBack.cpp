/*
 * Keeps the first living foe from one look to compare with the next.
 */
#include "ScaredBack.h"

#include <algorithm>

namespace roar_hands {

bool ScaredBack::look(const FollowerList& foes) {
    const Follower* before = front_;
    const auto standing = [](const FollowerPtr& f) { return f && !f->isDead(); };
    const auto front = std::find_if(foes.begin(), foes.end(), standing);
    front_ = front == foes.end() ? nullptr : front->get();
    if (!before || before == front_) return false;
    // With no foe standing the range is empty, so the answer is false.
    return std::any_of(front, foes.end(), [&](const FollowerPtr& f) { return f.get() == before && standing(f); });
}

} // namespace roar_hands
