/*
 * Puts into words why a hotbar entry cannot be used, or how it should be. An entry is a single
 * number: a spell's index when it is 0 or more, the complement of an item's id when it is
 * negative. The helpers look the entry up in the static lists with a bounds check and yield its
 * target code, which then drives both the test of a follower (takes) and much of the wording, so
 * the answer for a refused follower rests on the same test as the drop. Nothing here changes the
 * battle, the deities or the lists.
 */
#include "battlescreen/CastRefusal.h"

#include <cmath>
#include <string_view>

#include "battle/Battle.h"
#include "draw/FollowerFigure.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "skill/Spell.h"

namespace {

// Doubles as the spell's entry and as its place in a deity's spell_lvls, where unusable reads
// index 0.
constexpr int32_t CONVERT = 0;
constexpr std::string_view SLIDER_HINT = ": drag the mana slider left";

bool isItem(int32_t entry) { return entry < 0; }

const Item* itemOf(int32_t entry) {
    // Undoes the coding: entry -1 gives item 0, entry -3 gives item 2. A spell entry gives a
    // negative id, so isItem has to be tested before the list is indexed.
    const int32_t id = ~entry;
    return isItem(entry) && id < static_cast<int32_t>(Item::list.size()) ? &Item::list[id] : nullptr;
}

const skill::Spell* spellOf(int32_t entry) {
    return !isItem(entry) && entry < static_cast<int32_t>(skill::Spell::list.size()) ? &skill::Spell::list[entry]
                                                                                     : nullptr;
}

int32_t targetCode(int32_t entry) {
    if (const Item* item = itemOf(entry)) return item->target;
    if (const skill::Spell* spell = spellOf(entry)) return spell->target;
    // An entry found in neither list counts as INSTANT, so howToUse words it as a click.
    return skill::Spell::INSTANT;
}

// Where a drop of this target code lands, after "onto".
std::string whereTo(int32_t code) {
    switch (code) {
    case skill::Spell::ALLY:
    case skill::Spell::ALLYANY: return "your follower";
    case skill::Spell::ALLYENEMY: return "a follower";
    case skill::Spell::ALLYDEAD: return "your fallen follower";
    case skill::Spell::ALLYARCANE: return "a follower with mana";
    case skill::Spell::ALLIES: return "your team";
    case skill::Spell::ENEMYHIDDEN: return "a hidden enemy";
    case skill::Spell::ENEMIES: return "the enemies";
    // Codes without a case of their own are split by order: those above ALLIES aim at the enemy
    // side. DragIcon picks the side it searches by the same comparison, so a new code must be
    // numbered to suit both.
    default: return code > skill::Spell::ALLIES ? "an enemy" : "your follower";
    }
}

// The least level from which a follower of this kind converts:
// its conversion parameter, half its level and its kind's difficulty less one, above 0.
int firstConvertibleLevel(const FollowerType& kind) {
    // Solves level / 2 + difficulty - 1 > 0 for the level. A difficulty of -1 gives 4, where level
    // 4 only reaches 0, so the answer is 5; a difficulty of -0.75 gives 3.5 and the answer 4.
    // Floor plus one covers both, where ceil would return 4 for the first. The bound of -1 keeps
    // the answer from going below 0.
    const double below = 2.0 * (1 - kind.difficulty);
    return static_cast<int>(std::floor(std::max(-1.0, below))) + 1;
}

} // namespace

int CastRefusal::held(int32_t entry) {
    const int32_t id = ~entry;
    return id >= 0 && id < static_cast<int32_t>(Main::item_list.size()) ? Main::item_list[id] : 0;
}

std::string CastRefusal::nameOf(int32_t entry) {
    if (const Item* item = itemOf(entry)) return item->name;
    if (const skill::Spell* spell = spellOf(entry)) return spell->name;
    return "";
}

std::string CastRefusal::howToUse(int32_t entry) {
    const int32_t code = targetCode(entry);
    if (code == skill::Spell::INSTANT) return "Click " + nameOf(entry) + (isItem(entry) ? " to use it" : " to cast it");
    return "Drag " + nameOf(entry) + " onto " + whereTo(code);
}

// The order of the tests decides which reason is told when several hold. The recharge comes last,
// so a player short of mana hears of the mana and not of the wait.
std::string CastRefusal::unusable(int32_t entry, const Battle& battle, const Deity& player, bool pausedAtPress) {
    const std::string name = nameOf(entry);
    if (isItem(entry) && held(entry) <= 0) return "You have no " + name + " left";
    if (battle.result != Battle::IN_PROGRESS) return "The battle is over";
    if (pausedAtPress) return "Wait until the battle goes on";
    if (const skill::Spell* spell = spellOf(entry)) {
        const auto& levels = battle.enemy->spell_lvls;
        if (entry == CONVERT && !levels.empty() && levels[0] > 0) {
            const std::string rival = battle.enemy->name;
            return rival + " knows Convert: the followers of " + rival + " cannot be converted";
        }
        if (player.mp_deity < spell->mana) {
            const std::string needs = name + " needs " + std::to_string(spell->mana) + " mana";
            // With a cost of 30, 20 in the deity's pool and 15 in the followers', the sum of 35
            // suffices and the slider is suggested; with only 5 there, the answer is "needs 30
            // mana, you have 20". The hint must stay at the very end, where asksForSlider looks
            // for it.
            if (player.mp_deity + player.mp_follower >= spell->mana) return needs + std::string(SLIDER_HINT);
            return needs + ", you have " + std::to_string(player.mp_deity);
        }
    }
    if (player.recharge > 0) return "Wait for the hotbar to recharge";
    return "";
}

// Tests the follower's condition, not its side, except that ALLYENEMY lets the player's own
// follower be hidden. The caller must already have searched the right team. Codes without a case
// accept any follower.
bool CastRefusal::takes(int32_t code, const Follower& f, int32_t entry, const Deity& player) {
    switch (code) {
    case skill::Spell::ALLY: return f.hp() != 0;
    case skill::Spell::ALLYENEMY: return f.hp() != 0 && (f.owner.get() == &player || f.hidden <= 0);
    case skill::Spell::ALLYDEAD: return f.hp() <= 0;
    case skill::Spell::ALLYARCANE: return f.hp() != 0 && f.max_mp != 0;
    case skill::Spell::ENEMY: return f.hp() > 0 && f.hidden == 0 && (entry != CONVERT || !f.isSummon());
    case skill::Spell::ENEMYHIDDEN: return f.hp() != 0 && f.hidden != 0;
    case skill::Spell::CHAIN: return f.hp() > 0 && f.hidden == 0;
    default: return true;
    }
}

std::string CastRefusal::wrongTarget(int32_t entry, const Follower& f, const Deity& player) {
    const int32_t code = targetCode(entry);
    if (takes(code, f, entry, player)) return "";
    // This must precede the general test for the fallen, since here a follower is refused for
    // being alive. Past that test the follower lives, so a refusal for ALLYARCANE can only mean no
    // mana, and one for ENEMYHIDDEN only that it is not hidden.
    if (code == skill::Spell::ALLYDEAD) return f.name + " has not fallen";
    if (f.hp() <= 0) return f.name + " has fallen";
    if (code == skill::Spell::ALLYARCANE) return f.name + " has no mana";
    if (code == skill::Spell::ENEMYHIDDEN) return f.name + " is not hidden";
    if (f.hidden != 0) return f.name + " is hidden";
    if (entry == CONVERT && f.isSummon()) return "Summoned followers cannot be converted";
    return howToUse(entry);
}

std::string CastRefusal::noEffect(int32_t entry, const Follower* f) {
    const std::string name = nameOf(entry);
    if (entry == CONVERT && f) {
        const FollowerType& kind = *f->orig_type;
        return f->name + " cannot be converted below " + FollowerFigure::levelLabel(firstConvertibleLevel(kind));
    }
    if (isItem(entry)) {
        const int32_t code = targetCode(entry);
        if (code == skill::Spell::ALLIES) return "Your team does not need " + name + " now";
        // The follower is optional: without one, or with a code above ALLIES, the sentence names
        // the item alone.
        if (f && code <= skill::Spell::ALLIES) return f->name + " does not need " + name + " now";
        return name + " would do nothing now";
    }
    return name + " did nothing";
}

std::string CastRefusal::moved(int32_t entry, const Follower& aimed) {
    const std::string what = nameOf(entry) + (isItem(entry) ? " not used: " : " not cast: ");
    return what + aimed.name + (aimed.hp() <= 0 ? " has fallen" : " moved away");
}

bool CastRefusal::asksForSlider(const std::string& why) {
    return why.ends_with(SLIDER_HINT);
}
