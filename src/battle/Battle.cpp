/*
 * Runs a battle between two teams tick by tick until a side has nobody left or the tick limit
 * makes it a draw. start() sets the countdowns; then each tick getSnapshot fixes the turn order,
 * handleSnapshot plays one entry of it, and endSnapshot lets the enemy deity act, clears the teams
 * and settles the result. handleFrame runs these three in that order. Followers and the deity
 * count down to their turn, then draw a skill or spell weighted by priority. Once result leaves
 * IN_PROGRESS, the remaining steps of the tick do nothing.
 */
#include "battle/Battle.h"

#include <algorithm>
#include <cmath>

#include "model/BattleView.h"
#include "model/Helpers.h"
#include "skill/BattleLog.h"
#include "skill/Skill.h"
#include "skill/SkillPriority.h"
#include "skill/Spell.h"
#include "skill/SpellPriority.h"

Battle::Battle(Deity::Ptr player, Deity::Ptr enemy) : BattleState(std::move(player), std::move(enemy)) {}

void Battle::status(const Follower& f, const char* message) { skill::BattleLog::addString(f.name + message); }

void Battle::start() {
    for (FollowerList* team : {&team1, &team2}) {
        for (auto& f : *team) {
            f->reset();
            f->setNextTurn(f->getPriority());
        }
    }
    if (enemy) enemy->recharge = enemy->max_recharge = 4;
}

// --- One tick ---

const FollowerList* Battle::getSnapshot() {
    ct += 1;
    // The tick that brings ct to MAX_CT is not played: the battle is a draw before anyone acts.
    if (ct > MAX_CT - 1) result = DRAW;
    if (result != IN_PROGRESS) return nullptr;
    turnOrder_.clear();
    const size_t n = std::max(team1.size(), team2.size());
    // The teams alternate, team1 first, and the longer one's rest follows: sizes 1 and 3 give
    // team1[0], team2[0], team2[1], team2[2].
    for (size_t i = 0; i < n; ++i) {
        if (i < team1.size()) turnOrder_.push_back(team1[i]);
        if (i < team2.size()) turnOrder_.push_back(team2[i]);
    }
    return &turnOrder_;
}

void Battle::handleSnapshot(const FollowerList& list, int index) {
    const Follower* f = list.at(index).get();
    if (result != IN_PROGRESS) return; // the battle ended in the middle of this tick
    // The place is looked up by pointer in each tick entry, since earlier entries may have
    // reordered a team or moved the follower to the other one.
    if (int p = getIndex(team1, f); p >= 0)
        handleFollower(team1, p);
    else if (int q = getIndex(team2, f); q >= 0)
        handleFollower(team2, q);
    // A follower that has left both teams in the middle of a replayed tick (an early
    // end step after a conversion) has no entry any more.
}

bool Battle::deityQualifies() const {
    // The first spell's level decides for all: at 0 the enemy deity does not act, even with other
    // spells learned.
    return enemy && !enemy->spell_lvls.empty() && enemy->spell_lvls[0] > 0;
}

void Battle::endSnapshot(bool deityActs) {
    if (result != IN_PROGRESS) return; // already ended earlier in this tick
    if (deityActs && deityQualifies()) handleDeity(*enemy);
    // Both teams are cleared before either count is judged, so two sides emptied in the same tick
    // draw.
    const int32_t a = removeDead(team1);
    const int32_t b = removeDead(team2);
    if (a == 0 && b == 0)
        result = DRAW;
    else if (a == 0)
        result = TEAM2_VICTORY;
    else if (b == 0)
        result = TEAM1_VICTORY;
    if (result != IN_PROGRESS) resetAll();
}

bool Battle::handleFrame(bool deityActs) {
    const FollowerList* order = getSnapshot();
    if (!order) return true;
    // The order is copied: an early end step inside an entry may start no new tick,
    // but the list must not change under the loop either way.
    const FollowerList entries = *order;
    for (size_t i = 0; i < entries.size(); ++i) handleSnapshot(entries, static_cast<int>(i));
    endSnapshot(deityActs);
    return true;
}

// --- One entry ---

void Battle::handleFollower(FollowerList& team, int index) {
    if (index < 0 || index >= static_cast<int>(team.size())) return;
    FollowerPtr keep = team[index]; // effects may reorder the team under us
    Follower& f = *keep;
    // The dead stay in the team list after removeDead, so they still get entries and are passed
    // over here.
    if (f.hp() == 0) return;
    if (f.hasRegenerate()) {
        const skill::Skill* regen = skill::Skill::get(skill::Skill::REGENERATE);
        const int level = regen ? skill::Skill::getSkillLevel(*regen, f) : 1;
        // Level 1 heals REGEN_P of the maximum, and each further level adds half of that: level 3
        // heals twice as much.
        f.heal(f.max_hp() * REGEN_P * (level + 1) * 0.5);
    }
    if (f.owner && f.owner->alignment == 2) f.heal(REGEN_P * f.max_hp());
    f.damageOverTime();
    if (f.hidden > 0) {
        f.hidden -= 1;
        if (f.hidden == 0) status(f, " is no longer hidden.");
    }
    if (f.stunned > 0) {
        f.stunned -= 1;
        // A stun of 2 costs this tick's turn; a stun of 1 ends here and the follower goes on to
        // act.
        if (f.stunned > 0) return;
        status(f, " is no longer stunned.");
    }
    handleTick(f, team, getIndex(team, &f));
    // Swarm adds two more countdown steps, three in all for this tick. The index is found again
    // before each, as a skill just used may have moved the follower.
    if (f.swarm > 0) {
        f.swarm -= 1;
        handleTick(f, team, getIndex(team, &f));
        handleTick(f, team, getIndex(team, &f));
        if (f.swarm == 0) status(f, "'s Call wore off.");
    }
}

void Battle::handleTick(Follower& f, FollowerList& team, int index) {
    f.nextTurn -= 1;
    // A countdown of 2 drops to 1 and waits, then drops to 0 and acts.
    if (f.nextTurn >= 1) return;
    if (index < 0) return; // no longer in its team: nothing to act from
    if (f.owner->mode != Deity::RUN && !f.refusesToFight()) {
        handleSkill(f, team, index);
        // useSkill normally sets the next turn from the skill's recharge; this covers a countdown
        // still below 1, as when the skill is unknown.
        if (f.nextTurn < 1) f.setNextTurn(f.getPriority());
        return;
    }
    if (f.refusesToFight()) status(f, " is a higher level than you and will not fight for you!");
    status(f, " will retreat as soon as possible.");
    FollowerList& escape = &team == &team1 ? escape1 : escape2;
    // The follower keeps its place until removeDead drops it at the end of the tick. Swarm can
    // bring it here again before that, hence the check against a second entry.
    if (!contains(&f, escape)) escape.push_back(team[index]);
}

void Battle::handleSkill(Follower& f, FollowerList& team, int index) {
    f.notification = 0;
    const size_t n = f.skills.size();
    std::vector<double> cdf(n);
    std::vector<Follower*> targets(n);
    double total = 0;
    for (size_t k = 0; k < n; ++k) {
        double w = 0;
        if (f.skills_enabled & (1 << k)) {
            const skill::Skill* s = skill::Skill::get(f.skills[k]);
            w = s ? s->getPriority(*this, team, index) : 0;
        }
        // The target is a static that getPriority leaves behind, so it is saved before the next
        // skill's call can replace it.
        targets[k] = skill::SkillPriority::target;
        total += w;
        // Running totals: weights 2, 0 and 3 give 2, 2 and 5, so a disabled skill adds no width to
        // the draw.
        cdf[k] = total;
    }
    if (total != 0) { // NaN counts as not 0
        const int k = std::min(drawCDF(cdf), static_cast<int>(n) - 1);
        f.notification = 0;
        const skill::Skill* s = skill::Skill::get(f.skills[k]);
        if (!isHost && view && s) view->showSkill(team, index, *s, targets[k]);
        useSkill(team, index, k, targets[k]);
        return;
    }
    // The notification was cleared before the priorities were asked, so a value found now comes
    // from this pass.
    if (f.notification == 0 || (f.notification == Follower::OUT_OF_RANGE && f.owner->mode == Deity::DEFEND))
        f.notification = Follower::NOTHING_ENABLED;
    else if (f.notification == Follower::OUT_OF_RANGE)
        status(f, " cannot attack as it is out of range.");
    else if (f.notification == Follower::NO_MANA)
        status(f, noManaMessage(f).c_str());
    f.setNextTurn(f.getPriority());
}

// Whose mana is short: the follower's own, the player's ("you"), or the other deity's,
// named, so that the player is never told of a want that is not theirs.
std::string Battle::noManaMessage(const Follower& f) const {
    if (f.type->power == FollowerType::ARCANE) return " cannot attack as it is out of mana.";
    if (!f.owner || f.owner == player) return " cannot attack as you do not have enough mana for it.";
    return " cannot attack as " + f.owner->name + " does not have enough mana for it.";
}

void Battle::useSkill(FollowerList& team, int index, int slot, Follower* target) {
    if (onUseSkill) onUseSkill(team, index, slot, target);
    // Holds the follower itself, because the skill may reorder the team and index would then name
    // another.
    FollowerPtr f = team[index];
    const int32_t id = slot >= 0 && slot < static_cast<int>(f->skills.size()) ? f->skills[slot] : 0;
    const skill::Skill* s = skill::Skill::get(id);
    if (!s) return;
    s->useSkill(*this, team, index, target);
    f->setNextTurn(s->getRecharge(*f));
}

// --- End of tick ---

int32_t Battle::removeDead(FollowerList& team) {
    const FollowerList& escaped = &team == &team1 ? escape1 : escape2;
    FollowerList living, dead;
    int32_t count = 0;
    for (auto& f : team) {
        // Escaped followers leave the list whether alive or dead, and are not counted.
        if (contains(f.get(), escaped)) continue;
        if (f->hp() != 0) {
            living.push_back(f);
            // Summons fight on but do not count: a team with only summons left returns 0 and has
            // lost.
            if (!f->isSummon()) ++count;
        } else if (!f->isSummon()) {
            dead.push_back(f);
        }
    }
    // The living move to the front in their old order with the dead behind; dead summons are in
    // neither list and vanish.
    living.insert(living.end(), dead.begin(), dead.end());
    team = std::move(living);
    return count;
}

void Battle::resetAll() {
    for (FollowerList* list : {&team1, &team2, &converted, &escape1, &escape2})
        for (auto& f : *list) f->reset();
}

// --- Deities ---

bool Battle::castSpell(Deity& deity, const skill::Spell& spell, Follower* target) {
    return spell.castSpell(deity, *this, target);
}

void Battle::handleDeity(Deity& d) {
    d.recharge -= 1;
    if (d.recharge >= 1) return;
    const auto& spells = skill::Spell::list;
    std::vector<double> cdf(spells.size());
    std::vector<Follower*> targets(spells.size());
    double total = 0;
    for (size_t s = 0; s < spells.size(); ++s) {
        double w = 0;
        Follower* t = nullptr;
        // spell_lvls may be shorter than the spell list; spells past its end count as not learned
        // and weigh nothing.
        if (s < d.spell_lvls.size() && d.spell_lvls[s] != 0) {
            w = spells[s].getPriority(d, *this);
            t = skill::SpellPriority::target;
        }
        total += w;
        cdf[s] = total;
        targets[s] = t;
    }
    if (spells.empty() || total == 0) {
        // With nothing worth casting, the deity looks again in 4 ticks.
        d.recharge = d.max_recharge = 4;
        return;
    }
    const int s = std::min(drawCDF(cdf), static_cast<int>(spells.size()) - 1);
    const skill::Spell& spell = spells[s];
    if (!isHost && view) view->showSpell(spell, targets[s]);
    // Mana and the spell's own recharge are charged only when the cast succeeds. After a failure a
    // recharge of 0 becomes 4 below.
    if (spell.castSpell(d, *this, targets[s])) {
        d.mp_deity -= spell.mana;
        d.recharge = d.max_recharge = spell.recharge;
    }
    if (d.recharge == 0) d.recharge = 4;
    d.max_recharge = d.recharge;
}
