#include "skill/SpellFunc.h"

#include <array>

#include "skill/PlaceholderSpellEffects.h"

namespace skill {

const SpellEffect* SpellFunc::effect(int32_t id) {
    static const std::array<SpellEffect, COUNT> table = [] {
        std::array<SpellEffect, COUNT> t;
        t.fill(PlaceholderSpellEffects::noEffect);
        return t;
    }();
    return id >= 0 && id < COUNT ? &table[id] : nullptr;
}

} // namespace skill
