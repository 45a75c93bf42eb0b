#pragma once
// The item catalogue, "data/items": exactly 31 items, since each id's use is fixed in
// code (0 the fruit of a new game, 6 the rope, 19 the letter, 24 and 25 the buckets...).
#include "Diagnostics.h"
#include "TextTable.h"
#include "kit/ByteArray.h"

#include <string>
#include <vector>

namespace datac {

class ItemTable {
public:
    struct Item {
        int line = 0;
        std::string name, desc;
        int target = 0, cost = 0;
    };

    static constexpr int COUNT = 31;
    static const char* fileName() { return "items.txt"; }
    static const std::vector<std::string>& columns();

    void read(const TextTable& table, Diagnostics& diagnostics);
    kit::ByteArray write() const;
    const std::vector<Item>& items() const { return items_; }

private:
    std::vector<Item> items_;
};

} // namespace datac
