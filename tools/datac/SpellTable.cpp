/*
 * Reads the spell rows, checks them against the effect of each id and the fixed shape of the spell
 * tree, and packs them into bytes. While reading, parents are resolved from names to ids, which
 * works only because a parent stands above its children. The checks by id run once the table is
 * known to be complete, since they index spells_ directly. Problems go to the diagnostics and
 * reading continues; write() emits the spells in id order.
 */
#include "SpellTable.h"

#include "GameNames.h"
#include "RowReader.h"
#include "TableRules.h"

#include <array>
#include <set>

namespace datac {
namespace {

// A spell's description is shown beside its icon in the spell window.
const TextBox kSpellWindow{TextBox::ROW_COLUMNS, TextBox::ROW_LINES, "the spell window"};

// The target code each id's effect needs: whole-side effects take a side, chains an
// enemy with neighbours, revivals a fallen ally, reinforcements nothing.
constexpr std::array<int, SpellTable::COUNT> kSpellTargets = {
    7, 4, 1, 7, 8, 1, 1, 10, 0, 6, 1, 7, 6, 6, 10, 7, 1, 3, 7, 9, 10, 1, 10, 9, 3, 7};

// First ids of the three wings (Neutral, Good, Evil) of the spell tree.
constexpr std::array<int, 3> kWings = {2, 10, 18};

} // namespace

const std::vector<std::string>& SpellTable::columns() {
    static const std::vector<std::string> c = {"id", "name", "type", "image", "mana", "recharge",
                                               "parent", "requires", "target", "max level", "description"};
    return c;
}

void SpellTable::read(const TextTable& table, Diagnostics& diagnostics) {
    spells_.clear();
    std::vector<std::string> names;
    for (size_t i = 0; i < table.rows().size(); ++i) {
        RowReader row(table, table.rows()[i], diagnostics);
        rules::checkId(row, i);
        Spell s;
        s.line = row.line();
        s.name = row.text("name", 16, 24);
        s.type = row.choice("type", names::damageTypes);
        s.image = row.integer("image", 0, IMAGE_COUNT - 1);
        s.mana = row.integer("mana", 1, 127);
        s.recharge = row.integer("recharge", 0, 127);
        // The parent is written as a name, or "-" for none.
        const std::string& parent = row.raw("parent");
        if (parent != "-") {
            // names holds only the rows read so far, so the index found is the parent's id, and a
            // spell that names itself or a later one is refused.
            s.parent = rules::find(names, parent);
            if (s.parent < 0) {
                row.fail("parent", "'" + parent + "' is not a spell above this one (a parent must come first)");
                // Replaces the negative result with 0, the value that checkTree() takes for no
                // parent.
                s.parent = 0;
            }
        }
        // At most 7, because write() has three bits for this level.
        s.parentLevel = row.integer("requires", 0, 7);
        s.target = row.choice("target", names::spellTargets);
        s.maxLevel = row.integer("max level", 1, 127);
        s.desc = row.shownText("description", kSpellWindow);
        // Added only after the parent lookup, so that a spell cannot find itself.
        names.push_back(s.name);
        spells_.push_back(s);
    }
    rules::checkCount(table, COUNT, COUNT, diagnostics);
    rules::checkUnique(table, names, "name", diagnostics);
    // Both checks reach fixed ids without testing the size; with a wrong row count, which
    // checkCount() has been given to judge, they are skipped.
    if (spells_.size() == COUNT) {
        checkFixedRoles(table, diagnostics);
        checkTree(table, diagnostics);
    }
}

void SpellTable::checkFixedRoles(const TextTable& table, Diagnostics& diagnostics) const {
    for (int id = 0; id < COUNT; ++id) {
        const Spell& s = spells_[id];
        if (s.target != kSpellTargets[id])
            diagnostics.error(table.fileName(), s.line, "target",
                              "spell " + std::to_string(id) + "'s effect needs the target '" +
                                  names::spellTargets[kSpellTargets[id]] + "'");
    }
    // The conversion spell charges the rest of its price itself: its own cost is 1.
    if (spells_[0].mana != 1)
        diagnostics.error(table.fileName(), spells_[0].line, "mana", "spell 0 converts and charges its price itself; its mana must be 1");
}

void SpellTable::checkTree(const TextTable& table, Diagnostics& diagnostics) const {
    auto fail = [&](int id, const std::string& column, const std::string& message) {
        diagnostics.error(table.fileName(), spells_[id].line, column, "spell " + std::to_string(id) + ": " + message);
    };
    // Parent 0 means none, so the message then asks for "-" instead of naming spell 0.
    auto expectParent = [&](int id, int parent) {
        if (spells_[id].parent != parent)
            fail(id, "parent", parent == 0 ? "must have no parent (write -)" : "must hang under spell " + std::to_string(parent) + ", " + spells_[parent].name);
    };
    expectParent(0, 0);
    expectParent(1, 0);
    // A wing is eight ids in a row: two roots, two children under each root, and two extras. For f
    // = 10 the roots are 10 and 11, spells 12 and 13 hang under 10, 14 and 15 under 11, and 16 and
    // 17 are the extras. With spells 0 and 1, the three wings cover ids 0 to 25.
    for (int f : kWings) {
        expectParent(f, 0);
        expectParent(f + 1, 0);
        expectParent(f + 2, f);
        expectParent(f + 3, f);
        expectParent(f + 4, f + 1);
        expectParent(f + 5, f + 1);
        // Compares the two children of the first root; the pair under the second root follows. A
        // difference is reported on the later spell of the pair.
        if (spells_[f + 2].parentLevel != spells_[f + 3].parentLevel)
            fail(f + 3, "requires", "the two branches of a fork share one arrow, so they need the same level as spell " + std::to_string(f + 2));
        if (spells_[f + 4].parentLevel != spells_[f + 5].parentLevel)
            fail(f + 5, "requires", "the two branches of a fork share one arrow, so they need the same level as spell " + std::to_string(f + 4));
        // The parents taken by this wing's extras; a new set for each wing.
        std::set<int> used;
        for (int extra : {f + 6, f + 7}) {
            int p = spells_[extra].parent;
            // For f = 10 the parent has to be one of 12 to 15, so an extra can hang neither under
            // a root nor under another wing. Only a parent that passes is entered in used, so a
            // misplaced extra does not also cause a report of a shared place.
            if (p < f + 2 || p > f + 5)
                fail(extra, "parent", "an extra spell sits under one of its wing's lower four spells (" + std::to_string(f + 2) + " to " + std::to_string(f + 5) + ")");
            else if (!used.insert(p).second)
                fail(extra, "parent", "both extra spells of a wing would sit on the same place");
        }
    }
}

kit::ByteArray SpellTable::write() const {
    kit::ByteArray out;
    for (const Spell& s : spells_) {
        out.writeUTF(s.name);
        out.writeUTF(s.desc);
        out.writeByte(s.type);
        out.writeShort(s.image);
        out.writeByte(s.mana);
        out.writeByte(s.recharge);
        // Two values share one byte: the required level in the upper three bits, the parent id in
        // the lower five. Level 3 under spell 12 gives 96 + 12 = 108. This holds while levels stay
        // at 7 or below and parent ids below 32.
        out.writeByte((s.parentLevel << 5) | s.parent);
        out.writeByte(s.target);
        out.writeByte(s.maxLevel);
    }
    return out;
}

} // namespace datac
