#include "ItemTable.h"

#include "GameNames.h"
#include "RowReader.h"
#include "TableRules.h"

#include <array>

namespace datac {
namespace {

// An item's description is shown beside its picture in the item list and window, the
// shops and the found box.
const TextBox kItemWindow{TextBox::ROW_COLUMNS, TextBox::ROW_LINES, "the item windows"};

// The target each id's use needs: restoratives a living follower, mana items one
// with a mana pool, the soulstone a fallen one, team and deity items nobody, the
// lantern a hidden enemy, bones and rotten meat an enemy.
constexpr std::array<int, ItemTable::COUNT> kItemTargets = {
    1, 4, 2, 8, 7, 6, 0, 1, 0, 4, 1, 3, 1, 6, 1, 4, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 4, 7, 0};

} // namespace

const std::vector<std::string>& ItemTable::columns() {
    static const std::vector<std::string> c = {"id", "name", "target", "cost", "description"};
    return c;
}

void ItemTable::read(const TextTable& table, Diagnostics& diagnostics) {
    items_.clear();
    std::vector<std::string> names;
    for (size_t i = 0; i < table.rows().size(); ++i) {
        RowReader row(table, table.rows()[i], diagnostics);
        rules::checkId(row, i);
        Item it;
        it.line = row.line();
        it.name = row.text("name", TextBox::FOUND_NAME, 24);
        it.target = row.choice("target", names::itemTargets);
        it.cost = row.integer("cost", 0, 32767);
        it.desc = row.shownText("description", kItemWindow);
        if (i < kItemTargets.size() && it.target != kItemTargets[i])
            row.fail("target", "item " + std::to_string(i) + "'s use needs the target '" + names::itemTargets[kItemTargets[i]] + "'");
        names.push_back(it.name);
        items_.push_back(it);
    }
    rules::checkCount(table, COUNT, COUNT, diagnostics);
    rules::checkUnique(table, names, "name", diagnostics);
    // The game's own texts call item 6 a "Rope".
    if (items_.size() > 6 && items_[6].name != "Rope")
        diagnostics.error(table.fileName(), items_[6].line, "name", "item 6 must be named \"Rope\"");
}

kit::ByteArray ItemTable::write() const {
    kit::ByteArray out;
    for (const Item& it : items_) {
        out.writeUTF(it.name);
        out.writeUTF(it.desc);
        out.writeByte(it.target);
        out.writeShort(it.cost);
    }
    return out;
}

} // namespace datac
