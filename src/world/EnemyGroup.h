#pragma once
// One enemy party: the followers that stand together on an area map and fight the
// party that walks into them. The group owns its members; a battle gets its own array
// of the same followers from reorder, so damage taken stays on them until the next
// reorder heals them. Drawn at random from a list of kinds (create) or given as a fixed
// team. Saved as a count byte followed by the members' follower records.
#include <memory>
#include <vector>

#include "kit/ByteArray.h"
#include "model/Follower.h"
#include "model/FollowerType.h"

class Battle;

namespace world {

class EnemyGroup {
public:
    using Ptr = std::shared_ptr<EnemyGroup>;
    using KindList = std::vector<FollowerType::Ptr>;
    // Map cells code member k of group g as 6g + k: a group on a map has at most six.
    static constexpr int MAX_MEMBERS = 6;

    FollowerList team;

    EnemyGroup() = default;
    explicit EnemyGroup(FollowerList members) : team(std::move(members)) {}
    virtual ~EnemyGroup() = default;

    // size members, each of a kind drawn by the weight 1 / rareness and a level uniform
    // from lvMin to lvMax (both counted from 0), carrying the two weapon ids (0 and 21
    // mean none). Throws std::invalid_argument for members without any kind to draw.
    static Ptr create(const KindList& kinds, int size, int lvMin, int lvMax, int melee, int ranged);

    // The score of the enemy team's current order in the battle: the weights of the
    // skills of its first n followers less those of all the player's followers.
    virtual double getPriority(Battle& battle, int n);
    // Heals the members, gives them to the battle's enemy deity and sets the battle's
    // team2 to the order of the members that scores best (the earliest on ties).
    virtual void reorder(Battle& battle);

    virtual void write(kit::ByteArray& out) const;
    // Replaces team with the members read; a record cut short throws kit::EOFError.
    virtual void read(kit::ByteArray& in);

    // The largest i with a[i] < a[i + 1], or -1.
    static int findK(const std::vector<int>& a);
    // The largest i with a[k] < a[i], or -1.
    static int findL(const std::vector<int>& a, int k);

private:
    // Steps perm to the next order in lexicographic order; false after the last.
    static bool nextOrder(std::vector<int>& perm);
};

} // namespace world
