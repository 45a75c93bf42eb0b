/*
 * Makes event sets filled with random enemy groups. make gathers the usable follower kinds and,
 * through withGroups, has groups add teams for each level band. The follower type list must be
 * filled beforehand, or the groups come out empty.
 */
#include "placeholders/PlaceholderEventSets.h"

#include <algorithm>
#include <cmath>

#include "Follower.h"
#include "FollowerType.h"
#include "kit/Random.h"

namespace {
constexpr int LEVELS_PER_SET = 1, BAND_LEVELS = 2, MAX_SIZE = 4;
}

void PlaceholderEventSets::groups(GroupList& list, const std::vector<int>& kinds, int minLevel, int maxLevel,
                                  int minSize, int maxSize, int count, int melee, int ranged) {
    for (int g = 0; g < count; ++g) {
        auto group = std::make_shared<PlaceholderEnemyGroup>();
        int size = static_cast<int>(std::floor(kit::random() * (maxSize - minSize + 1) + minSize));
        for (int m = 0; m < size && !kinds.empty(); ++m) {
            int kind = kinds[static_cast<size_t>(kit::random() * kinds.size()) % kinds.size()];
            // An unknown kind is skipped without a new roll, so a team may end up smaller than the
            // rolled size.
            if (kind < 0 || static_cast<size_t>(kind) >= FollowerType::list.size()) continue;
            // The bounds count levels from 1, but the follower gets a level counted from 0: bounds
            // 1 and 3 give 0 to 2.
            int level = static_cast<int>(std::floor(kit::random() * (maxLevel - minLevel + 1) + minLevel)) - 1;
            group->team.push_back(std::make_shared<Follower>(nullptr, FollowerType::list[kind], std::max(0, level),
                                                             melee, ranged));
        }
        list.push_back(group);
    }
}

std::shared_ptr<PlaceholderEvents> PlaceholderEventSets::withGroups(const std::function<void(GroupList&)>& fill) {
    auto set = std::make_shared<PlaceholderEvents>();
    fill(set->enemy_groups);
    return set;
}

std::shared_ptr<PlaceholderEvents> PlaceholderEventSets::make(int id) {
    if (!has(id)) return nullptr;
    return withGroups([id](GroupList& list) {
        std::vector<int> kinds;
        // The smaller of the two counts keeps each kind a valid index into the list.
        int built = std::min<int>(FollowerType::TOTAL, static_cast<int>(FollowerType::list.size()));
        for (int k = 0; k < built; ++k) kinds.push_back(k);
        for (int b = 0; b < BANDS; ++b) {
            // For id 2 and band 1 this is 1 + 2 + 2 = 5, so levels 5 to 7 are rolled. The top
            // level of one band is also the lowest of the next.
            int lo = 1 + id * LEVELS_PER_SET + b * BAND_LEVELS;
            groups(list, kinds, lo, lo + BAND_LEVELS, 1, MAX_SIZE, GROUPS_PER_BAND);
        }
    });
}
