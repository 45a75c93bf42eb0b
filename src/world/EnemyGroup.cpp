/*
 * Draws the members of an enemy party at random and picks the order in which they fight. The
 * reorder method tries the permutations of the team in lexicographic order, puts them one by one
 * into the battle's team2 and scores them with getPriority. The members are shared between the
 * group and the battle, so healing or damage done through one shows in the other. The saved record
 * is a count followed by the members, and read rebuilds the team from it.
 */
#include "world/EnemyGroup.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "battle/Battle.h"
#include "kit/Random.h"
#include "shell/Main.h"
#include "skill/Skill.h"

namespace world {

EnemyGroup::Ptr EnemyGroup::create(const KindList& kinds, int size, int lvMin, int lvMax, int melee, int ranged) {
    if (size > 0 && kinds.empty()) throw std::invalid_argument("an enemy group needs at least one kind to draw");
    std::vector<double> cdf;
    double total = 0;
    // Running sums of the weights: rareness 1, 2 and 4 gives 1, 1.5 and 1.75, so the commoner
    // kinds take up the wider steps.
    for (const auto& k : kinds) {
        total += 1.0 / k->rareness;
        cdf.push_back(total);
    }
    FollowerList members;
    for (int i = 0; i < size; ++i) {
        const auto& kind = kinds[Main::drawCDF(cdf)];
        // The + 1 makes lvMax reachable: from 2 to 4, a draw of 0.9 gives 0.9 * 3 + 2 = 4.7, so
        // level 4.
        int level = static_cast<int>(std::floor(kit::random() * (lvMax - lvMin + 1) + lvMin));
        members.push_back(std::make_shared<Follower>(nullptr, kind, level, melee, ranged));
    }
    return std::make_shared<EnemyGroup>(std::move(members));
}

double EnemyGroup::getPriority(Battle& battle, int n) {
    double total = 0;
    auto weigh = [&battle](FollowerList& side, int position) {
        double sum = 0;
        for (int s : side[position]->skills) sum += skill::Skill::list.at(s).getPriority(battle, side, position);
        return sum;
    };
    for (int i = 0; i < n; ++i) total += weigh(battle.team2, i);
    for (int k = 0; k < static_cast<int>(battle.team1.size()); ++k) total -= weigh(battle.team1, k);
    return total;
}

void EnemyGroup::reorder(Battle& battle) {
    int n = static_cast<int>(team.size());
    std::vector<int> perm;
    FollowerList best;
    for (int i = 0; i < n; ++i) {
        team[i]->fullHeal();
        team[i]->convert = 0;
        team[i]->setOwner(battle.enemy);
        perm.push_back(i);
        best.push_back(team[i]);
    }
    double bestScore = -std::numeric_limits<double>::infinity();
    do {
        FollowerList cur;
        for (int i : perm) cur.push_back(team[i]);
        battle.team2 = cur;
        double whole = getPriority(battle, n);
        // The same party after its first member has fallen.
        for (int i = 0; i + 1 < n; ++i) battle.team2[i] = battle.team2[i + 1];
        // The shift leaves the last member in team2 twice (A B C becomes B C C), so n - 1 keeps
        // the duplicate out of the sum.
        double fallen = getPriority(battle, n - 1);
        if (whole + fallen > bestScore) {
            bestScore = whole + fallen;
            best = std::move(cur);
        }
    } while (nextOrder(perm));
    // Needed because the loop leaves team2 holding the shifted copy of the last order tried.
    battle.team2 = best;
}

bool EnemyGroup::nextOrder(std::vector<int>& perm) {
    int k = findK(perm);
    if (k < 0) return false;
    // Worked example: 0 2 1 has k = 0 and swaps with the 1 to give 1 2 0; reversing the tail after
    // k then gives 1 0 2, the next order.
    std::swap(perm[k], perm[findL(perm, k)]);
    for (int a = k + 1, b = static_cast<int>(perm.size()) - 1; a < b; ++a, --b) std::swap(perm[a], perm[b]);
    return true;
}

int EnemyGroup::findK(const std::vector<int>& a) {
    for (int i = static_cast<int>(a.size()) - 2; i >= 0; --i)
        if (a[i] < a[i + 1]) return i;
    return -1;
}

int EnemyGroup::findL(const std::vector<int>& a, int k) {
    for (int i = static_cast<int>(a.size()) - 1; i >= 0; --i)
        if (a[k] < a[i]) return i;
    return -1;
}

void EnemyGroup::write(kit::ByteArray& out) const {
    out.writeByte(static_cast<int>(team.size()) & 0xFF);
    for (const auto& f : team) f->write(out, true);
}

void EnemyGroup::read(kit::ByteArray& in) {
    int n = in.readByte();
    FollowerList members;
    for (int i = 0; i < n; ++i) members.push_back(Follower::read(in, nullptr));
    // Assigned after the last member is read, so a record that throws midway leaves the old team
    // in place.
    team = std::move(members);
}

} // namespace world
