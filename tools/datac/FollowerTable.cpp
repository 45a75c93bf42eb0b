/*
 * Reads the follower kinds, checks them at three levels and writes them in row order, so a kind's
 * id is its position and is not stored. Single fields are checked while reading, a whole kind by
 * checkKind, and rules that span kinds by checkTable once the count is right. The skill table must
 * be read first, because skill names are resolved to indices here and their costs and values enter
 * the checks.
 */
#include "FollowerTable.h"

#include "GameNames.h"
#include "RowReader.h"
#include "TableRules.h"

#include <cmath>
#include <set>
#include <utility>

namespace datac {
namespace {

// A kind's description is shown on its page of the bestiary, beside the stat chart.
const TextBox kKindPage{TextBox::PAGE_COLUMNS, TextBox::PAGE_LINES, "the kind pages"};

constexpr int MAX_GROWN_LEVEL = 39;
// The magic trial draws its enemies from kinds 0 to 92 of rareness 6 or less and
// needs six of them with different pairs of types.
constexpr int TRIAL_LAST_KIND = 92;
constexpr int TRIAL_RARENESS = 6;
constexpr int TRIAL_PAIRS = 6;

} // namespace

const std::vector<std::string>& FollowerTable::columns() {
    static const std::vector<std::string> c = {
        "id", "name", "type 1", "type 2", "alignment", "power", "warrior", "skill 1", "skill 2", "skill 3",
        "skill 4", "difficulty", "rareness", "hp", "mp", "skl", "def", "description"};
    return c;
}

// A base of 37 gives 181.3 + 72.15, floored to 253; 38 gives 260, so 37 is the highest base that
// passes the one-byte check in checkKind. The floor applies to the sum: a base of 3 gives 14.7 +
// 5.85 = 20, where flooring the parts would give 19.
int FollowerTable::maxGrownMana(int mp) {
    // Level 39 multiplies the base by 4.9, and each level gained adds a twentieth of it.
    double m = MAX_GROWN_LEVEL / 10.0 + 1;
    return static_cast<int>(std::floor(mp * m + (MAX_GROWN_LEVEL * mp) / 20.0));
}

void FollowerTable::read(const TextTable& table, const SkillTable& skills, Diagnostics& diagnostics) {
    kinds_.clear();
    std::vector<std::string> names;
    std::vector<std::string> typeOrNone = {"-"};
    typeOrNone.insert(typeOrNone.end(), names::damageTypes.begin(), names::damageTypes.end());
    for (size_t i = 0; i < table.rows().size(); ++i) {
        RowReader row(table, table.rows()[i], diagnostics);
        rules::checkId(row, i);
        Kind k;
        k.line = row.line();
        k.name = row.text("name", 14, 24);
        k.type1 = row.choice("type 1", names::damageTypes);
        // "-" sits in front of the type names, so subtracting 1 makes it -1 and brings the real
        // types back to the same numbers as type 1.
        k.type2 = row.choice("type 2", typeOrNone) - 1;
        k.alignment = row.choice("alignment", names::alignments);
        k.power = row.choice("power", names::powers);
        k.warrior = row.flag("warrior");
        for (int s = 0; s < 4; ++s) {
            std::string column = "skill " + std::to_string(s + 1);
            k.skills[s] = skills.find(row.raw(column));
            if (k.skills[s] < 0) {
                row.fail(column, "no skill is named '" + row.raw(column) + "'");
                // Skill 0 stands in for the unknown name, because checkKind uses these values as
                // indices.
                k.skills[s] = 0;
            }
        }
        k.difficulty = row.integer("difficulty", 1, 127);
        k.rareness = row.integer("rareness", 1, 127);
        k.hp = row.integer("hp", 1, 127);
        k.mp = row.integer("mp", 0, 127);
        k.skl = row.integer("skl", 1, 127);
        k.def = row.integer("def", 1, 127);
        k.desc = row.shownText("description", kKindPage);
        // Waits for a complete skill table: with an empty one even index 0 would be out of bounds,
        // and with a short one the checks would add misleading follow-up errors.
        if (skills.skills().size() == SkillTable::COUNT) checkKind(k, int(i), skills, table, diagnostics);
        names.push_back(k.name);
        kinds_.push_back(k);
    }
    rules::checkCount(table, COUNT, COUNT, diagnostics);
    rules::checkUnique(table, names, "name", diagnostics);
    // checkTable indexes kinds up to 92 directly, so a short table must not reach it.
    if (kinds_.size() == COUNT) checkTable(table, diagnostics);
}

void FollowerTable::checkKind(const Kind& k, int id, const SkillTable& skills, const TextTable& table,
                              Diagnostics& diagnostics) const {
    auto fail = [&](const std::string& column, const std::string& message) {
        diagnostics.error(table.fileName(), k.line, column, "kind " + std::to_string(id) + ": " + message);
    };
    if (maxGrownMana(k.mp) > 255)
        fail("mp", "a follower would reach " + std::to_string(maxGrownMana(k.mp)) +
                       " mana at level 39, but saved games keep mana in one byte (at most 255)");
    // The stat chart divides by the weighted sum of the skills' values.
    double weighted = 0;
    // The four skills weigh 1, 0.75, 0.5 and 0.25, so their order matters: values of 4, 2, 2 and 0
    // add up to 6.5.
    for (int s = 0; s < 4; ++s) weighted += skills.skills()[k.skills[s]].value * (1 - 0.25 * s);
    if (weighted <= 0) fail("skill 1", "the skills' values must add up to more than 0 for the kind's stat chart");
    // An Arcane kind pays its own mana; a new follower has the first skill only.
    const SkillTable::Skill& first = skills.skills()[k.skills[0]];
    if (k.power == 1 && first.mana > k.mp)
        fail("skill 1", "an Arcane kind pays its skills from its own mana; " + first.name + " costs " +
                            std::to_string(first.mana) + " but a new follower has " + std::to_string(k.mp));
    // A single type is stored as -1 and so differs from type 1.
    if (k.type2 == k.type1) fail("type 2", "the same type twice would count it squared; write - for a single type");
}

void FollowerTable::checkTable(const TextTable& table, Diagnostics& diagnostics) const {
    // The first followers a new deity may choose: three per alignment.
    for (int id = 0; id < 9; ++id) {
        // Ids 0 to 2 need alignment 2, ids 3 to 5 alignment 0 and ids 6 to 8 alignment 1, as
        // positions in names::alignments.
        int wanted = id < 3 ? 2 : id < 6 ? 0 : 1;
        if (kinds_[id].alignment != wanted)
            diagnostics.error(table.fileName(), kinds_[id].line, "alignment",
                              "kind " + std::to_string(id) + " is a starting follower of " +
                                  names::alignments[wanted] + " deities and must be " + names::alignments[wanted]);
    }
    // The pairs are ordered, so types (2, 5) and (5, 2) count as two; a single-type kind enters
    // with -1 as its second type.
    std::set<std::pair<int, int>> pairs;
    for (int id = 0; id <= TRIAL_LAST_KIND; ++id)
        if (kinds_[id].rareness <= TRIAL_RARENESS) pairs.insert({kinds_[id].type1, kinds_[id].type2});
    if (pairs.size() < TRIAL_PAIRS)
        diagnostics.error(table.fileName(), "the magic trial needs at least " + std::to_string(TRIAL_PAIRS) +
                                                " different type pairs among kinds 0 to 92 of rareness 6 or less; found " +
                                                std::to_string(pairs.size()));
}

// Like the reader's row order, the write order here is the format: kinds follow each other with no
// count in front and no ids.
kit::ByteArray FollowerTable::write() const {
    kit::ByteArray out;
    for (const Kind& k : kinds_) {
        out.writeUTF(k.name);
        out.writeUTF(k.desc);
        out.writeByte(k.type1);
        out.writeByte(k.type2);
        // Packs three fields into one byte: warrior in the top bit, alignment from bit 3 up, power
        // in the low three bits. A warrior of alignment 2 and power 1 becomes 0x80 | 0x10 | 1 =
        // 0x91. Power must stay below 8 and alignment below 16, or they would run into the
        // neighbouring field.
        out.writeByte((k.warrior ? 0x80 : 0) | (k.alignment << 3) | k.power);
        for (int s : k.skills) out.writeShort(s);
        // Reading limits these six to 127, so they fit a byte even when it is read as signed.
        for (int v : {k.difficulty, k.rareness, k.hp, k.mp, k.skl, k.def}) out.writeByte(v);
    }
    return out;
}

} // namespace datac
