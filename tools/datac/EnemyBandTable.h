#pragma once
// The enemy groups of the event sets: their bands (enemybands.txt) and the fixed groups
// some sets append after them (fixedgroups.txt), both by set name in row order.
#include "Diagnostics.h"
#include "EventFields.h"
#include "TextTable.h"
#include "kit/ByteArray.h"

#include <map>
#include <string>
#include <vector>

namespace datac {

class EnemyBandTable {
public:
    static constexpr int BAND_SIZE = 5, MAX_MEMBERS = 6, MAX_LEVEL = 40;
    struct Band {
        int line = 0;
        int row = -1;  // a location row, or -1 for the kinds
        std::vector<int> kinds;
        fields::Range tiers, levels, sizes;
        int groups = BAND_SIZE;
        fields::Weapons weapons;
    };
    struct Member {
        int kind = 0, level = 1;
        fields::Weapons weapons;
    };

    static const char* bandFile() { return "enemybands.txt"; }
    static const char* fixedFile() { return "fixedgroups.txt"; }
    static const std::vector<std::string>& bandColumns();
    static const std::vector<std::string>& fixedColumns();

    void readBands(const TextTable& table, const fields::Limits& limits, size_t locationRows, Diagnostics& diagnostics);
    void readFixed(const TextTable& table, const fields::Limits& limits, Diagnostics& diagnostics);

    // The groups a set makes: its bands', and one more for a fixed group.
    int groupCount(const std::string& set) const;
    // Appends a set's bands, then its fixed members.
    void write(const std::string& set, kit::ByteArray& out) const;
    // Names of sets with bands or fixed groups, for the check that each one exists.
    std::vector<std::string> setNames() const;
    const std::map<std::string, std::vector<Band>>& bands() const { return bands_; }

private:
    std::map<std::string, std::vector<Band>> bands_;
    std::map<std::string, std::vector<Member>> fixed_;
};

} // namespace datac
