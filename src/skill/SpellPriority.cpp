#include "skill/SpellPriority.h"

#include <array>

namespace skill {

Follower* SpellPriority::target = nullptr;

const SpellScore* SpellPriority::function(int32_t id) {
    // Until the spells have scores of their own, the computer deity never casts.
    static const std::array<SpellScore, COUNT> table = [] {
        std::array<SpellScore, COUNT> t;
        t.fill([](const Spell&, Deity&, Battle&) { return 0.0; });
        return t;
    }();
    return id >= 0 && id < COUNT ? &table[id] : nullptr;
}

} // namespace skill
