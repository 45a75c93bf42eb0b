#pragma once
// The follower kinds by place, kindrows.txt: the 23 location rows the enemy bands and
// the quiz read, and the 10 preserve rows by terrain, weakest kinds first.
#include "Diagnostics.h"
#include "EventFields.h"
#include "TextTable.h"
#include "kit/ByteArray.h"

#include <string>
#include <vector>

namespace datac {

class KindRowTable {
public:
    static constexpr size_t LOCATION_ROWS = 23, PRESERVE_ROWS = 10;
    // The preserve cuts a row into four overlapping windows of at least five kinds.
    static constexpr size_t PRESERVE_MIN = 8;
    static const char* fileName() { return "kindrows.txt"; }
    static const std::vector<std::string>& columns();

    void read(const TextTable& table, const fields::Limits& limits, Diagnostics& diagnostics);
    // Appends both tables: a row count, then each row as a count and its kind ids.
    void write(kit::ByteArray& out) const;
    const std::vector<std::vector<int>>& locations() const { return locations_; }

private:
    std::vector<std::vector<int>> locations_, preserve_;
};

} // namespace datac
