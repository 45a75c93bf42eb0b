/*
 * Reads the skill rows, checks them against what the game's code expects of each id, and packs
 * them into bytes. read() first checks every field by itself, then the row count and the names,
 * and last calls checkFixedRoles(), which compares the stored skills with the constant tables
 * below and looks up special names with find(). Nothing stops at a problem; it goes to the
 * diagnostics. write() emits the skills in id order, without the ids.
 */
#include "SkillTable.h"

#include "GameNames.h"
#include "RowReader.h"
#include "TableRules.h"

#include <algorithm>
#include <array>

namespace datac {
namespace {

// Skill descriptions are shown beside the skill's icon in every skill list.
const TextBox kSkillList{TextBox::ROW_COLUMNS, TextBox::ROW_LINES, "the skill lists"};

// The reach each id's AI score works with (8 or more reads as "every enemy"); the
// skill's range is what the game reports when a zero score is down to reach.
constexpr std::array<int, SkillTable::COUNT> kReach = {
    0, 0, 0, 0, 0, 1, 1, 0, 1, 1,   0, 0, 0, 2, 1, 2, 8, 1, 8, 2,
    1, 1, 8, 2, 1, 1, 8, 0, 8, 1,   0, 8, 8, 8, 0, 6, 0, 1, 2, 2,
    5, 0, 8, 2, 4, 1, 6, 3, 0, 8,   0, 3, 0, 6, 8, 3, 0, 2, 0, 0,
    8, 0, 4, 2, 8, 6, 1, 0, 8, 2,   8, 2, 0, 8, 1, 1, 1, 2, 2, 0,
    4, 2, 5, 5, 6, 2, 2, 2, 0, 8,   1, 2, 0, 3, 4, 1, 8, 3, 0};

// Ids whose effect strikes with a weapon, and which weapon the row must name.
struct WeaponRole { int id; int weapon; bool ownType; };
// The first four are plain strikes that deal the weapon's type. The four with ownType set are
// enchanted strikes, which need a damage type of their own.
constexpr std::array<WeaponRole, 8> kWeaponSkills = {{
    {0, 1, false}, {1, 2, false}, {2, 1, false}, {3, 2, false},
    {41, 1, true}, {58, 2, true}, {79, 1, true}, {88, 2, true}}};

// Ids whose effect does nothing; the special skills live here.
constexpr std::array<int, 5> kPassive = {4, 7, 10, 30, 98};
// As many names as there are passive ids. checkFixedRoles() tests the match from both sides, so in
// a full table with unique names each passive id holds exactly one of them, in whatever order.
const std::vector<std::string> kSpecialNames = {"Nothing", "Evade", "Block", "Reflect", "Regenerate"};

// Two extra names stand before the damage types, so a position here is the type code plus 2. The
// list can be built from damageTypes at startup because that inline variable is defined earlier,
// in the included header.
const std::vector<std::string> kTypeNames = [] {
    std::vector<std::string> v = {"Weapon", "Inherit"};  // codes -2 and -1
    v.insert(v.end(), names::damageTypes.begin(), names::damageTypes.end());
    return v;
}();

} // namespace

const std::vector<std::string>& SkillTable::columns() {
    static const std::vector<std::string> c = {"id", "name", "type", "mana", "value", "recharge", "weapon",
                                               "offense", "defense", "support", "range", "description"};
    return c;
}

void SkillTable::read(const TextTable& table, Diagnostics& diagnostics) {
    skills_.clear();
    for (size_t i = 0; i < table.rows().size(); ++i) {
        RowReader row(table, table.rows()[i], diagnostics);
        rules::checkId(row, i);
        Skill s;
        s.line = row.line();
        s.name = row.text("name", 16, 24);
        // Undoes the shift of kTypeNames: "Weapon" at 0 becomes -2, "Inherit" at 1 becomes -1,
        // "Normal" at 2 becomes 0 and "Fire" at 3 becomes 1.
        s.type = row.choice("type", kTypeNames) - 2;
        // The bounds of the numeric fields from here on stay within a signed byte, because write()
        // stores each of them with writeByte().
        s.mana = row.integer("mana", 0, 127);
        s.value = row.integer("value", -128, 127);
        s.recharge = row.integer("recharge", 0, 127);
        s.weapon = row.choice("weapon", names::skillWeapons);
        s.offense = row.integer("offense", -128, 127);
        s.defense = row.integer("defense", -128, 127);
        s.support = row.integer("support", -128, 127);
        s.range = row.integer("range", 0, 127);
        s.desc = row.shownText("description", kSkillList);
        skills_.push_back(s);
    }
    rules::checkCount(table, COUNT, COUNT, diagnostics);
    std::vector<std::string> names;
    for (const Skill& s : skills_) names.push_back(s.name);
    rules::checkUnique(table, names, "name", diagnostics);
    // Comes last because it works on skills_, not on the rows, and takes the line numbers for its
    // messages from there.
    checkFixedRoles(table, diagnostics);
}

void SkillTable::checkFixedRoles(const TextTable& table, Diagnostics& diagnostics) const {
    const std::string file = table.fileName();
    auto fail = [&](int id, const std::string& column, const std::string& message) {
        diagnostics.error(file, skills_[id].line, column, "skill " + std::to_string(id) + ": " + message);
    };
    // Bounded by both sizes, so a table with too few or too many rows still has its known ids
    // checked.
    for (size_t id = 0; id < skills_.size() && id < kReach.size(); ++id) {
        const Skill& s = skills_[id];
        // The range must match exactly, not just suffice: id 13 has a reach of 2, so both 1 and 3
        // are reported.
        if (s.range != kReach[id])
            fail(int(id), "range", "its AI reaches " + std::string(kReach[id] >= 8 ? "every enemy (write 8)" : kReach[id] == 0 ? "without a range (write 0)" : std::to_string(kReach[id]) + " places") + ", found " + std::to_string(s.range));
        auto weaponRole = std::find_if(kWeaponSkills.begin(), kWeaponSkills.end(),
                                       [&](const WeaponRole& r) { return r.id == int(id); });
        // An id outside kWeaponSkills may still use "Inherit" (-1); only "Weapon" (-2) is refused.
        // The continue matters, since weaponRole points past the end here and must not be read
        // below.
        if (weaponRole == kWeaponSkills.end()) {
            if (s.weapon != 0) fail(int(id), "weapon", "this id's effect strikes with no weapon; write none");
            if (s.type == -2) fail(int(id), "type", "only weapon skills can take the weapon's type");
            continue;
        }
        if (s.weapon != weaponRole->weapon)
            fail(int(id), "weapon", "this id strikes with the " + names::skillWeapons[weaponRole->weapon] + " weapon");
        // Refuses both negative codes: "Inherit" names no type of the skill's own either.
        if (weaponRole->ownType && (s.type < 0))
            fail(int(id), "type", "an enchanted strike adds damage of the skill's own type; name one of the 17 types");
        if (!weaponRole->ownType && s.type != -2)
            fail(int(id), "type", "a plain weapon strike deals the weapon's type; write Weapon");
    }
    // What follows indexes skills_ by ids up to 98 and expects names that a short table may simply
    // not have reached, so it runs only on a full table.
    if (skills_.size() != COUNT) return;
    for (size_t k = 0; k < kSpecialNames.size(); ++k) {
        int id = find(kSpecialNames[k]);
        if (id < 0) {
            diagnostics.error(file, "needs a skill named \"" + kSpecialNames[k] + "\" (the game looks it up by name)");
        } else if (std::find(kPassive.begin(), kPassive.end(), id) == kPassive.end()) {
            fail(id, "name", "\"" + kSpecialNames[k] + "\" must sit on one of the ids whose effect does nothing (4, 7, 10, 30, 98)");
        }
    }
    // The reverse of the loop above: that one makes sure each special name sits on a passive id,
    // this one that no passive id carries another name.
    for (int id : kPassive) {
        if (std::find(kSpecialNames.begin(), kSpecialNames.end(), skills_[id].name) == kSpecialNames.end())
            fail(id, "name", "this id does nothing in battle; it must be one of Nothing, Evade, Block, Reflect, Regenerate");
    }
    if (find("Reap") < 0) diagnostics.error(file, "needs a skill named \"Reap\" (the lab hides it by that name)");
}

// Compares case-sensitively, unlike RowReader::choice(), and returns the first match.
int SkillTable::find(const std::string& name) const {
    for (size_t i = 0; i < skills_.size(); ++i)
        if (skills_[i].name == name) return static_cast<int>(i);
    return -1;
}

kit::ByteArray SkillTable::write() const {
    kit::ByteArray out;
    for (const Skill& s : skills_) {
        out.writeUTF(s.name);
        out.writeUTF(s.desc);
        // The order of this list is the order of the bytes in the file. The damage type goes out
        // as a signed value, -2 to 16.
        for (int v : {s.type, s.mana, s.value, s.recharge, s.weapon, s.offense, s.defense, s.support, s.range})
            out.writeByte(v);
    }
    return out;
}

} // namespace datac
