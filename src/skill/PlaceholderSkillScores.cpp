/*
 * Picks a target by the skill's id and scores 1 if there is one, else 0. The target is handed back
 * through SkillPriority::target, not the return value.
 */
#include "skill/PlaceholderSkillScores.h"

#include <algorithm>

#include "Battle.h"
#include "skill/Skill.h"
#include "skill/SkillPriority.h"

namespace skill {

namespace {
bool in(int32_t id, std::initializer_list<int32_t> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
Follower* first(const FollowerList& list, size_t from, bool (*ok)(const Follower&)) {
    for (size_t i = from; i < list.size(); ++i)
        if (ok(*list[i])) return list[i].get();
    return nullptr;
}
bool livingInView(const Follower& f) { return f.hp() > 0 && f.hidden == 0; }
bool fallen(const Follower& f) { return f.hp() == 0 && !Battle::isSummoned(f); }
} // namespace

double PlaceholderSkillScores::score(const Skill& skill, Battle& battle, FollowerList& team, int index) {
    const int32_t id = skill.id;
    Follower& user = *team[index];
    const FollowerList& enemies = battle.getEnemy(team);
    Follower* t = nullptr;
    if (in(id, {4, 7, 10, 30, 98})) return 0; // passive: nothing to do by hand
    if (in(id, {11, 12, 27, 52, 56, 72})) {
        t = &user;
    } else if (id == 36) {
        // The loop does not stop at a match, so the last living ally wins: with the user at 0 and
        // living allies at 1 and 3, it is the one at 3.
        for (auto& f : team)
            if (f.get() != &user && f->hp() > 0) t = f.get();
    } else if (in(id, {61, 92})) {
        t = first(team, 0, fallen);
    } else if (id == 16) {
        // Starts at 1, so the front enemy is never chosen.
        t = first(enemies, 1, livingInView);
    } else if (id == 18) {
        if (enemies.size() >= 2 && enemies[0]->hp() > 0 && enemies[1]->hp() > 0) t = enemies[0].get();
    } else {
        t = first(enemies, 0, livingInView);
    }
    // Written even when null, so no target of an earlier skill lingers.
    SkillPriority::target = t;
    return t ? 1 : 0;
}

} // namespace skill
