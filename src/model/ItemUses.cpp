/*
 * Holds the effects behind the item table. A use function checks whether the item would do
 * anything, logs the use, changes a follower, the team, the enemies or the player's deity, plays a
 * sound and returns true; a refusal returns false before anything is changed or logged. Item::use
 * reaches these functions through table(), by item id. Items for the map and story are passed on
 * to map_use instead.
 */
#include "model/ItemUses.h"

#include <cmath>
#include <string>

#include "kit/Random.h"
#include "model/CoreMath.h"
#include "model/Follower.h"
#include "model/GameServices.h"
#include "model/Helpers.h"
#include "model/SkillServices.h"

namespace {

GameServices& services() { return GameServices::get(); }

void logEntry(const std::string& message) { SkillServices::get().logItemMsg(message); }
// Adds to the last log entry, so logEntry has to come first in each use.
void logLine(const std::string& text) { SkillServices::get().logUnderLast(text); }

bool hpFull(const Follower& f) { return f.hp() == f.max_hp(); }
// A follower with 0 of 0 mana counts as full, so items that give only mana are refused for it.
bool mpFull(const Follower& f) { return f.mp == f.max_mp; }

// ---- follower restoratives ----

bool apple(Follower* f, int) {
    if (hpFull(*f)) return false;
    logEntry("used an apple on " + f->name + ".");
    f->heal(3);
    logLine(f->name + " healed " + oneDecimal(3) + " health.");
    services().playSFX("eat");
    return true;
}

bool grape(Follower* f, int) {
    if (mpFull(*f)) return false;
    logEntry("used a grape on " + f->name + ".");
    f->recharge(2);
    logLine(f->name + " recharged 2 mana.");
    services().playSFX("eat");
    return true;
}

bool salve(Follower* f, int) {
    if (hpFull(*f)) return false;
    // The amount is fixed before healing, and the log names it whatever the follower was missing:
    // a maximum of 15.5 gives 7.75, printed as 78.
    double h = 0.5 * f->max_hp();
    logEntry("used a salve on " + f->name + ".");
    f->heal(h);
    logLine(f->name + " healed " + oneDecimal(h) + " health.");
    services().playSFX("eat");
    return true;
}

bool draught(Follower* f, int) {
    if (mpFull(*f)) return false;
    // Mana is whole, so half of 7 is rounded up to 4.
    int k = roundHalfUp(0.5 * f->max_mp);
    logEntry("used a draught on " + f->name + ".");
    f->recharge(k);
    logLine(f->name + " recharged " + std::to_string(k) + " mana.");
    services().playSFX("eat");
    return true;
}

bool tonic(Follower* f, int) {
    // Refused only when both are full; a follower short of just one still uses the item up.
    if (hpFull(*f) && mpFull(*f)) return false;
    logEntry("used a tonic on " + f->name + ".");
    // Health and mana are drawn separately, each from nothing up to the maximum. Only mana is
    // rounded: 8 at a draw of 0.3 is 2.4, so 2.
    double h = f->max_hp() * kit::random();
    f->heal(h);
    int k = 0;
    // Without mana there is no second draw, and k stays 0 for the log line.
    if (f->max_mp > 0) {
        k = static_cast<int>(std::floor(f->max_mp * kit::random() + 0.5));
        f->recharge(k);
    }
    logLine(f->name + " healed " + oneDecimal(h) + " health and recharged " + std::to_string(k) + " mana.");
    services().playSFX("eat");
    return true;
}

bool elixer(Follower* f, int) {
    if (hpFull(*f) && mpFull(*f)) return false;
    logEntry("used an elixer on " + f->name + ".");
    f->fullHeal();
    logLine(f->name + " is fully healed and recharged.");
    services().playSFX("eat");
    return true;
}

bool banana(Follower* f, int) {
    if (hpFull(*f) && mpFull(*f)) return false;
    logEntry("used a banana on " + f->name + ".");
    f->heal(9);
    f->recharge(6);
    logLine(f->name + " healed " + oneDecimal(9) + " health and recharged 6 mana.");
    services().playSFX("eat");
    return true;
}

bool apricot(Follower* f, int) {
    if (hpFull(*f)) return false;
    logEntry("used an apricot on " + f->name + ".");
    f->heal(10);
    logLine(f->name + " healed " + oneDecimal(10) + " health.");
    services().playSFX("eat");
    return true;
}

bool pear(Follower* f, int) {
    if (mpFull(*f)) return false;
    logEntry("used a pear on " + f->name + ".");
    f->recharge(7);
    logLine(f->name + " recharged 7 mana.");
    services().playSFX("eat");
    return true;
}

// ---- status items ----

bool strawberry(Follower* f, int) {
    // The false sets this apart from the plain reset in soulstone and runestone; the log line
    // tells the player that a morph stays.
    f->reset(false);
    logEntry("used a strawberry on " + f->name + ".");
    logLine("All modifiers (except morph) are removed from " + f->name + ".");
    services().playSFX("eat");
    return true;
}

bool lantern(Follower* f, int) {
    f->hidden = 0;
    logEntry("used a lantern on " + f->name + ".");
    logLine(f->name + " is no longer hidden.");
    services().playSFX("holy");
    return true;
}

bool bones(Follower* f, int) {
    logEntry("used bones on " + f->name + ".");
    SkillServices::get().lowerSkl(1.8, f->def(), *f);
    SkillServices::get().lowerDef(1.8, f->def(), *f);
    services().playSFX("ghost");
    return true;
}

bool soulstone(Follower* f, int) {
    logEntry("used a soulstone on " + f->name + ".");
    logLine(f->name + " revived with half health.");
    f->reset();
    // Half is measured after the reset, from the maximum that the reset leaves.
    f->heal(0.5 * f->max_hp());
    services().teamChanged();
    services().playSFX("holy");
    return true;
}

// ---- the active team ----

bool feedTeam(bool pizza) {
    // Members are healed first and logged afterwards, because the entry must stand above their
    // lines and must not appear at all when nobody was fed.
    std::vector<Follower*> fed;
    for (const auto& m : services().team()) {
        // Fallen members are passed over, so food does not revive, and full ones do not count as
        // fed.
        if (!m || !(m->hp() > 0) || m->hp() == m->max_hp()) continue;
        m->heal(pizza ? m->max_hp() : 3);
        fed.push_back(m.get());
    }
    if (fed.empty()) return false;
    logEntry(pizza ? "used pizza." : "used meat.");
    for (Follower* m : fed)
        logLine(pizza ? m->name + " is fully healed." : m->name + " healed " + oneDecimal(3) + " health.");
    services().playSFX("eat");
    return true;
}

bool meat(Follower*, int) { return feedTeam(false); }
bool pizza(Follower*, int) { return feedTeam(true); }

// ---- permanent stat items ----

bool vitalHorn(Follower* f, int) {
    logEntry("used Vital Horn on " + f->name + ".");
    logLine(f->name + " MAX HP permanently increased by 30.");
    // Health, defence and skill are shown tenfold, so 3 here is the 30 of the log line; mana in
    // arcanum is shown as it is.
    f->increaseMaxHP(3);
    services().playSFX("summon");
    return true;
}

bool arcanum(Follower* f, int) {
    logEntry("used Arcanum on " + f->name + ".");
    logLine(f->name + " MAX MP permanently increased by 2.");
    f->increaseMaxMP(2);
    services().playSFX("summon");
    return true;
}

bool shield(Follower* f, int) {
    logEntry("used Shield on " + f->name + ".");
    logLine(f->name + " DEF permanently increased by 20.");
    f->increaseDEF(2);
    services().playSFX("summon");
    return true;
}

bool scroll(Follower* f, int) {
    logEntry("used Scroll on " + f->name + ".");
    logLine(f->name + " SKL permanently increased by 20.");
    f->increaseSKL(2);
    services().playSFX("summon");
    return true;
}

bool runestone(Follower* f, int) {
    logEntry("used Runestone on " + f->name + ".");
    logLine(f->name + " gained a level.");
    // The reset comes first, so the kind and level read below are the ones it leaves.
    f->reset();
    const Deity* d = f->owner.get();
    int32_t need = f->type->experienceToNextLevel(f->level, d);
    // The limits are totals, so the difference is the full width of the current level. With curve
    // factor 3 at level 1 it is 11 - 4 = 7: a follower holding 6 would reach 13, past the limit of
    // 11 and still 2 into its level. Level 0 starts at 0 and needs no subtraction.
    if (f->level > 0) need -= f->type->experienceToNextLevel(f->level - 1, d);
    if (f->gainExp(need, false)) {
        int32_t own = f->orig_type->id;
        // Sheep, wall, golem and ids above 999 are not reported to the bestiary; designed kinds
        // from 131 to 999 are.
        bool unlisted = own == FollowerType::SHEEP || own == FollowerType::WALL || own == FollowerType::GOLEM ||
                        own > 999;
        if (!unlisted) services().sawFollower(f->type->id, static_cast<int>(f->skills.size()));
        // Levels count from 0 inside and from 1 for the player, so level 2 is announced as LVL 3.
        services().announce(f->name + " reached LVL " + std::to_string(f->level + 1) + "!");
    }
    services().playSFX("holy");
    return true;
}

// ---- the deity's mana ----

bool charge(int amount, const char* what) {
    // Holding the shared pointer keeps the deity alive until the use is over.
    const std::shared_ptr<Deity> player = services().player();
    if (!player) return false;
    Deity& d = *player;
    // The deity has two pools, its own and the followers'; the charge is refused only when both
    // are full.
    if (d.mp_deity == d.max_deity && d.max_follower == d.mp_follower) return false;
    logEntry(std::string("used a ") + what + ".");
    logLine(d.name + " recharged " + std::to_string(amount) + " mana.");
    d.rechargeMP(amount);
    services().playSFX("charge");
    return true;
}

bool manaCharge(Follower*, int) { return charge(4, "mana charge"); }
bool heavyCharge(Follower*, int) { return charge(15, "heavy charge"); }

// ---- battle ----

bool rottenMeat(Follower*, int) {
    GameServices::FollowerList* enemies = services().enemies();
    // Outside a battle there are no enemies to stun, and the item is kept.
    if (!enemies) return false;
    logEntry("used rotten meat.");
    // The draw runs from 4.8 up to 7.2 and is rounded, so each living enemy gets its own stun of
    // 5, 6 or 7.
    const double lo = 6 * 0.8, span = 6 * 1.2 - 6 * 0.8;
    for (const auto& e : *enemies) {
        if (!e || !(e->hp() > 0)) continue;
        int n = static_cast<int>(std::floor(lo + span * kit::random() + 0.5));
        if (n > 0) {
            // Added to a stun already running: 2 left and 6 drawn make 8.
            e->stunned += n;
            logLine(e->name + " is stunned.");
        }
    }
    services().playSFX("eat");
    return true;
}

// The items that act on the area, the map and the story go to the uses the game set.
bool onMap(Follower* f, int32_t id) { return ItemUses::map_use != nullptr && ItemUses::map_use(f, id); }

// An item used on one follower does nothing, and is kept, when no follower is given.
Item::UseFunc onFollower(bool (*use)(Follower*, int)) {
    // The null test comes first, so the functions above can use f without asking. A new item for a
    // single follower has to be wrapped here too.
    return [use](Follower* f, int32_t id) { return f != nullptr && use(f, id); };
}

}  // namespace

// onMap reads this at each use, so it may be set after the table was built; while it is null, map
// items return false and are kept.
ItemUses::MapUse ItemUses::map_use = nullptr;

std::vector<Item::UseFunc> ItemUses::table() {
    // The position is the item id, so the order must not change: manaCharge has to stay at 8 and
    // heavyCharge at 30, the ids Item names. Ids 6 and 19 to 25 go to the map.
    return {
        onFollower(apple),      onFollower(grape),      onFollower(strawberry), onFollower(lantern),
        onFollower(bones),      meat,                   onMap,                  onFollower(salve),
        manaCharge,             onFollower(draught),    onFollower(tonic),      onFollower(soulstone),
        onFollower(elixer),     pizza,                  onFollower(vitalHorn),  onFollower(arcanum),
        onFollower(shield),     onFollower(scroll),     onFollower(runestone),  onMap,
        onMap,                  onMap,                  onMap,                  onMap,
        onMap,                  onMap,                  onFollower(banana),     onFollower(apricot),
        onFollower(pear),       rottenMeat,             heavyCharge,
    };
}
