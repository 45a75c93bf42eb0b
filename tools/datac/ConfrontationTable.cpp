/*
 * Compiles two tables into one catalogue of story battles. The fight rows are read first and lay
 * out empty sides, one for a fixed opponent or three for the rival; the team rows then find their
 * fight by name and fill one side each. Small parsers take apart the mana, spell and team columns,
 * reporting errors while putting usable values in place so that checking can go on. Writing walks
 * the fights in table order and puts a count before each list.
 */
#include "ConfrontationTable.h"

#include "GameNames.h"
#include "RowReader.h"
#include "TableRules.h"

#include <optional>
#include <set>
#include <sstream>

namespace datac {
namespace {

// The fights in the order the game calls them.
const std::vector<std::string> kFights = {"amber_isle", "lindi", "tak", "mainland_road", "ell", "vysara",
                                          "cooperation", "case_closed", "aia", "boudri", "rival"};
const std::string RIVAL_WORD = "rival", NONE = "-";
const std::string AS_MADE_WORDS = "as made", ALL_TO_DEITY_WORDS = "all to deity";
// The trailing space belongs to the prefix, so what follows it is the bare number.
const std::string DEITY_WORD = "deity ", FOLLOWERS_WORD = "followers ";
// One side for each alignment the rival can have; the alignment's index picks the side.
constexpr int RIVAL_SIDES = 3;
// The battle backgrounds are those of the terrains from Field to Sky; the crystal caves
// fight on the caves'.
const std::vector<std::string>& backgrounds() {
    static const std::vector<std::string> b(names::terrains.begin(), names::terrains.begin() + ConfrontationTable::BACKGROUNDS);
    return b;
}

// "Name 12": the name and the number after its last space.
struct Named {
    // The number is empty when it is absent or refused, and the error has been reported by then.
    std::string name;
    std::optional<int> number;
};
Named named(RowReader& row, const std::string& column, const std::string& entry, int lo, int hi) {
    // Searching from the end lets a name contain spaces: "Fire Wall 3" splits into "Fire Wall" and
    // 3.
    size_t space = entry.rfind(' ');
    if (space == std::string::npos) {
        row.fail(column, "'" + entry + "' needs a name and a number, e.g. 'Heal 2'");
        return {entry, std::nullopt};
    }
    return {entry.substr(0, space), fields::number(row, column, entry.substr(space + 1), lo, hi)};
}

int spellNamed(RowReader& row, const SpellTable& spells, const std::string& name) {
    // The match is exact, and the index found is the spell id that the catalogue stores.
    for (size_t i = 0; i < spells.spells().size(); ++i)
        if (spells.spells()[i].name == name) return static_cast<int>(i);
    row.fail("spells", "no spell is named '" + name + "'");
    return -1;
}

// A member "kind/level", then "mN" for its melee weapon and "rN" for its ranged one.
std::optional<ConfrontationTable::Member> member(RowReader& row, const std::string& entry, const fields::Limits& limits,
                                                 bool teamArmed, fields::Weapons armed) {
    // Reads the head word, then any weapon words. The result is empty only when the kind or level
    // is unusable; a bad weapon word is reported and the member keeps the weapon it started with.
    const std::string column = "team";
    std::istringstream words(entry);
    std::string head;
    words >> head;
    size_t slash = head.find('/');
    if (slash == std::string::npos) {
        row.fail(column, "'" + entry + "' is not written 'kind/level', e.g. '35/8 m3 r22'");
        return std::nullopt;
    }
    auto kind = fields::number(row, column, head.substr(0, slash), 0, limits.followers - 1);
    auto level = fields::number(row, column, head.substr(slash + 1), 1, ConfrontationTable::MAX_FOLLOWER_LEVEL);
    ConfrontationTable::Member m{kind.value_or(0), level.value_or(1), armed};
    for (std::string w; words >> w;) {
        // Extraction never yields an empty word, so the first character is there to read.
        bool melee = w[0] == 'm', ranged = w[0] == 'r';
        if (!melee && !ranged) {
            row.fail(column, "'" + w + "' in '" + entry + "' is neither mN (melee weapon) nor rN (ranged weapon)");
            continue;
        }
        if (teamArmed) row.fail(column, "'" + entry + "' names a weapon of its own beside the team's");
        // Melee and ranged weapons share one numbering, split at firstRanged. With firstRanged 20
        // and 30 weapons, m takes 0 to 19 and r takes 20 to 29.
        auto id = melee ? fields::number(row, column, w.substr(1), 0, limits.firstRanged - 1)
                        : fields::number(row, column, w.substr(1), limits.firstRanged, limits.weapons - 1);
        if (id) (melee ? m.weapons.melee : m.weapons.ranged) = *id;
    }
    // Tested last so that faults in the weapon words are reported along with a bad kind or level.
    if (!kind || !level) return std::nullopt;
    return m;
}

// Sets the side's split and, for the two forms with a number, its pool. The other forms leave the
// pool at 0.
void readMana(RowReader& row, int level, ConfrontationTable::Side& side) {
    using C = ConfrontationTable;
    const std::string& text = row.raw("mana");
    // The most either pool can hold: a level 5 deity has 15 points, so "deity 16" is refused.
    int total = level + C::EXTRA_MANA;
    auto pool = [&](const std::string& prefix, int split) {
        side.split = split;
        side.pool = fields::number(row, "mana", text.substr(prefix.size()), 0, total).value_or(0);
    };
    // The fixed phrases are compared whole, while the other two are matched by prefix and hand the
    // rest of the text to the number parser.
    if (text == AS_MADE_WORDS) side.split = C::AS_MADE;
    else if (text == ALL_TO_DEITY_WORDS) side.split = C::ALL_TO_DEITY;
    else if (text.rfind(DEITY_WORD, 0) == 0) pool(DEITY_WORD, C::DEITY_POOL);
    else if (text.rfind(FOLLOWERS_WORD, 0) == 0) pool(FOLLOWERS_WORD, C::FOLLOWER_POOL);
    else row.fail("mana", "'" + text + "' is not one of: as made, all to deity, deity N, followers N");
}

} // namespace

const std::vector<std::string>& ConfrontationTable::fightColumns() {
    static const std::vector<std::string> c = {"id", "fight", "opponent", "alignment", "level", "autosave", "background", "gold"};
    return c;
}

const std::vector<std::string>& ConfrontationTable::teamColumns() {
    static const std::vector<std::string> c = {"fight", "rival alignment", "mana", "spells", "weapons", "team"};
    return c;
}

void ConfrontationTable::readFights(const TextTable& table, Diagnostics& diagnostics) {
    fights_.clear();
    rules::checkCount(table, COUNT, COUNT, diagnostics);
    for (size_t i = 0; i < table.rows().size(); ++i) {
        RowReader row(table, table.rows()[i], diagnostics);
        rules::checkId(row, i);
        Fight f;
        f.line = row.line();
        f.name = row.raw("fight");
        // The name must match the position because the game calls fights by index. The bound keeps
        // a surplus row, already reported by the count check, from reading past the list.
        if (i < kFights.size() && f.name != kFights[i])
            row.fail("fight", "fight " + std::to_string(i) + " is the one the game calls '" + kFights[i] + "'");
        bool rival = row.raw("opponent") == RIVAL_WORD;
        // A rival fight skips this and keeps the default RIVAL, which readTeams and write later
        // rely on to tell the two kinds apart.
        if (!rival) f.opponent = row.integer("opponent", FIRST_DEITY_NAME, LAST_DEITY_NAME);
        if (rival && row.raw("alignment") != NONE) row.fail("alignment", "the rival's alignment follows the player's; write -");
        if (!rival) f.alignment = row.choice("alignment", names::alignments);
        f.level = row.integer("level", 1, MAX_DEITY_LEVEL);
        f.autosave = row.flag("autosave");
        f.background = row.choice("background", backgrounds());
        f.gold = fields::range(row, "gold", row.raw("gold"), 0, MAX_GOLD).value_or(fields::Range{});
        int sides = rival ? RIVAL_SIDES : 1;
        // Sides and seen flags are sized together, as readTeams uses one index for both.
        f.sides.resize(sides);
        f.seen.assign(sides, false);
        fights_.push_back(std::move(f));
    }
}

void ConfrontationTable::readTeams(const TextTable& table, const SpellTable& spells, const fields::Limits& limits,
                                   Diagnostics& diagnostics) {
    for (const auto& r : table.rows()) {
        RowReader row(table, r, diagnostics);
        Fight* fight = nullptr;
        // The pointer into fights_ holds for the whole row because nothing here adds or removes
        // fights.
        for (Fight& f : fights_)
            if (f.name == row.raw("fight")) fight = &f;
        if (!fight) {
            row.fail("fight", "no fight of " + std::string(fightFile()) + " is called '" + row.raw("fight") + "'");
            continue;
        }
        // A fixed opponent has the single side 0. For the rival the alignment's index is the side,
        // so the order of names::alignments decides the order in the file.
        size_t side = 0;
        if (fight->opponent == RIVAL) side = static_cast<size_t>(row.choice("rival alignment", names::alignments));
        else if (row.raw("rival alignment") != NONE) row.fail("rival alignment", "the fight has a fixed opponent; write -");
        // The first row for a side wins; a later one is reported with the first one's line and
        // leaves the side unchanged.
        if (fight->seen[side]) {
            row.failRow("the fight already has this team on line " + std::to_string(fight->sides[side].line));
            continue;
        }
        // Marked before the side is parsed, so a row with faults is not also reported as a missing
        // team.
        fight->seen[side] = true;
        fight->sides[side].line = row.line();
        readSide(row, *fight, spells, limits, fight->sides[side]);
    }
    // Runs after all rows, since teams may come in any order and only now is it known which sides
    // were left out.
    for (const Fight& f : fights_)
        for (size_t s = 0; s < f.seen.size(); ++s)
            if (!f.seen[s])
                diagnostics.error(table.fileName(), "has no team for " + f.name +
                                                        (f.opponent == RIVAL ? " against the " + names::alignments[s] + " rival" : ""));
}

void ConfrontationTable::readSide(RowReader& row, const Fight& fight, const SpellTable& spells,
                                  const fields::Limits& limits, Side& side) {
    readMana(row, fight.level, side);
    // Holds the spell ids already taken by this side, to catch a spell listed twice.
    std::set<int> known;
    for (const std::string& entry : row.list("spells")) {
        Named n = named(row, "spells", entry, 1, MAX_SPELL_LEVEL);
        int id = spellNamed(row, spells, n.name);
        // Without an id there is no maximum to look up, and without a number nothing to compare;
        // the error has been reported already.
        if (id < 0 || !n.number) continue;
        int most = spells.spells()[id].maxLevel;
        // Reports but does not skip: the entry is still stored, and the diagnostics mark the table
        // as failed.
        if (*n.number > most) row.fail("spells", n.name + " has at most level " + std::to_string(most));
        if (!known.insert(id).second) row.fail("spells", n.name + " is listed twice");
        side.spells.emplace_back(id, *n.number);
    }
    bool teamArmed = row.raw("weapons") != NONE;
    // When no team weapons come back, members start with weapon 0 and the first ranged weapon.
    fields::Weapons armed = fields::weapons(row, "weapons", limits).value_or(fields::Weapons{0, limits.firstRanged});
    std::vector<std::string> members = row.list("team");
    if (members.empty() || members.size() > MAX_TEAM)
        row.fail("team", "a team has 1 to " + std::to_string(MAX_TEAM) + " followers");
    // Members keep the order of the column, which is the battle order. One that cannot be read is
    // left out.
    for (const std::string& entry : members)
        if (auto m = member(row, entry, limits, teamArmed, armed)) side.team.push_back(*m);
}

// The layout has no field names or padding, so a change in order or width here must be matched by
// whatever reads the catalogue.
kit::ByteArray ConfrontationTable::write() const {
    kit::ByteArray out;
    out.writeByte(static_cast<int>(fights_.size()));
    for (const Fight& f : fights_) {
        // A short, unlike the bytes that follow; the rival's -1 goes out as it is.
        out.writeShort(f.opponent);
        for (int v : {f.alignment, f.level, f.autosave ? 1 : 0, f.background}) out.writeByte(v);
        out.writeShort(f.gold.lo);
        out.writeShort(f.gold.hi);
        // 1 for a fixed opponent and 3 for the rival, so a reader can step through the sides
        // without knowing the kind of fight.
        out.writeByte(static_cast<int>(f.sides.size()));
        for (const Side& s : f.sides) {
            out.writeByte(s.split);
            out.writeByte(s.pool);
            out.writeByte(static_cast<int>(s.spells.size()));
            for (auto [id, level] : s.spells) {
                out.writeByte(id);
                out.writeByte(level);
            }
            out.writeByte(static_cast<int>(s.team.size()));
            for (const Member& m : s.team)
                for (int v : {m.kind, m.level, m.weapons.melee, m.weapons.ranged}) out.writeByte(v);
        }
    }
    return out;
}

} // namespace datac
