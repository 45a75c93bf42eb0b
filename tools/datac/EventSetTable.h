#pragma once
// The 43 event sets, eventsets.txt, compiled together with the kind rows and the enemy
// bands into "data/events". Checks each set's values, that every set has groups and
// every band names a set, and that every event code an area of the set can write fits
// the event byte of a map cell.
#include "Diagnostics.h"
#include "EnemyBandTable.h"
#include "EventFields.h"
#include "KindRowTable.h"
#include "TextTable.h"
#include "kit/ByteArray.h"

#include <string>
#include <vector>

namespace datac {

class EventSetTable {
public:
    static constexpr int COUNT = 43;
    // The hints a sign can show (misc 0 to 21); without signs the highest misc object is
    // the checkpoint, 10.
    static constexpr int SIGN_HINTS = 22, LAST_PLAIN_MISC = 10;
    // Codes a group, the fixed specials and the one unused code before the unique chests.
    static constexpr int MEMBERS = 6, SPECIALS = 8, LAST_EVENT_CODE = 254;

    struct Treasure {
        fields::Reward reward;
        fields::Range amount;
        int weight = 1;
    };
    struct Unique {
        fields::Reward reward;
        int chests = 1;
    };
    struct Set {
        int line = 0;
        std::string name;
        int terrain = 0, battles = 2, enemies = 64, items = 32, special = 0;
        bool signs = false, nearBands = false, regenerate = true;
        std::vector<std::pair<int, double>> weights;
        std::vector<Treasure> treasure;
        std::vector<Unique> unique;
    };

    static const char* fileName() { return "eventsets.txt"; }
    static const std::vector<std::string>& columns();

    void read(const TextTable& table, const fields::Limits& limits, Diagnostics& diagnostics);
    // The cross-checks against the bands (run after both are read).
    void check(const EnemyBandTable& bands, const fields::Limits& limits, Diagnostics& diagnostics) const;
    kit::ByteArray write(const KindRowTable& kinds, const EnemyBandTable& bands) const;
    const std::vector<Set>& sets() const { return sets_; }

private:
    void readRewards(RowReader& row, Set& set, const fields::Limits& limits);
    std::vector<Set> sets_;
    std::string file_;
};

} // namespace datac
