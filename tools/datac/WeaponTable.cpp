/*
 * Turns the weapon table into the bytes of the game's weapon catalogue. read replaces the stored
 * list with one record per row and sends problems to the diagnostics, and write then serialises
 * that list in row order. write checks nothing itself, so it has to follow a read that left no
 * problems.
 */
#include "WeaponTable.h"

#include "GameNames.h"
#include "RowReader.h"
#include "TableRules.h"

namespace datac {
namespace {

// A weapon's description is shown beside its icon in the weapon windows, the shops and
// the found box.
const TextBox kWeaponWindow{TextBox::ROW_COLUMNS, TextBox::ROW_LINES, "the weapon windows"};

} // namespace

const std::vector<std::string>& WeaponTable::columns() {
    static const std::vector<std::string> c = {"id", "name", "kind", "type", "range", "recharge", "stun",
                                               "damage", "projectile", "cost", "description"};
    return c;
}

void WeaponTable::read(const TextTable& table, Diagnostics& diagnostics) {
    weapons_.clear();
    std::vector<std::string> names;
    for (size_t i = 0; i < table.rows().size(); ++i) {
        RowReader row(table, table.rows()[i], diagnostics);
        rules::checkId(row, i);
        Weapon w;
        w.line = row.line();
        w.name = row.text("name", TextBox::FOUND_NAME, 24);
        w.ranged = row.choice("kind", names::weaponKinds) == 1;
        w.type = row.choice("type", names::damageTypes);
        // The upper bounds fit what write emits: range, recharge and stun go out as one byte each
        // and the cost as a short, whose largest signed values are 127 and 32767.
        w.range = row.integer("range", 1, 127);
        w.recharge = row.integer("recharge", 1, 127);
        w.stun = row.integer("stun", 0, 127);
        w.damage = static_cast<float>(row.real("damage", 0, 100));
        w.projectile = row.integer("projectile", 0, PROJECTILES - 1);
        w.cost = row.integer("cost", 0, 32767);
        w.desc = row.shownText("description", kWeaponWindow);
        // Position decides the kind, so row 20 must be melee and row 21 ranged.
        bool shouldBeRanged = i >= FIRST_RANGED;
        if (w.ranged != shouldBeRanged)
            row.fail("kind", "ids 0 to 20 are melee weapons and 21 to 41 ranged ones (bands pair m with m + 21)");
        names.push_back(w.name);
        weapons_.push_back(w);
    }
    rules::checkCount(table, COUNT, COUNT, diagnostics);
    rules::checkUnique(table, names, "name", diagnostics);
}

// No count goes out, and the field order differs from the columns: the description comes second
// and the kind after the stun.
kit::ByteArray WeaponTable::write() const {
    kit::ByteArray out;
    for (const Weapon& w : weapons_) {
        out.writeUTF(w.name);
        out.writeUTF(w.desc);
        for (int v : {w.type, w.range, w.recharge, w.stun}) out.writeByte(v);
        out.writeByte(w.ranged ? 1 : 0);
        out.writeFloat(w.damage);
        out.writeByte(w.projectile);
        out.writeShort(w.cost);
    }
    return out;
}

} // namespace datac
