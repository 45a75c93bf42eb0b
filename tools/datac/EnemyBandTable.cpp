/*
 * Reads the band rows and the fixed-group rows into two maps keyed by set name, then counts and
 * writes the groups of one set at a time. A value that fails to parse is reported and replaced by
 * a usable default, so the rest of the row is still checked. Both readers clear their own map
 * first and may run in either order, but groupCount, setNames and write need both to have run.
 */
#include "EnemyBandTable.h"

#include "RowReader.h"

#include <set>

namespace datac {

namespace {
const std::string ROW_PREFIX = "row ";
}

const std::vector<std::string>& EnemyBandTable::bandColumns() {
    static const std::vector<std::string> c = {"set", "band", "kinds", "tiers", "levels", "sizes", "groups", "weapons"};
    return c;
}

const std::vector<std::string>& EnemyBandTable::fixedColumns() {
    static const std::vector<std::string> c = {"set", "member", "kind", "level", "weapons"};
    return c;
}

void EnemyBandTable::readBands(const TextTable& table, const fields::Limits& limits, size_t locationRows,
                               Diagnostics& diagnostics) {
    bands_.clear();
    for (const auto& r : table.rows()) {
        RowReader row(table, r, diagnostics);
        // The lookup creates the set's list on its first row, so rows of different sets may be
        // interleaved; numbering depends on the order within a set.
        auto& list = bands_[row.raw("set")];
        // The list grows even after a failed row, so one wrong number does not make the correct
        // rows below it fail too.
        if (row.raw("band") != std::to_string(list.size()))
            row.fail("band", "the bands of a set are numbered from 0 in order; expected " + std::to_string(list.size()));
        Band b;
        b.line = row.line();
        const std::string& kinds = row.raw("kinds");
        if (kinds.rfind(ROW_PREFIX, 0) == 0) {
            // The row count is cast to int before the subtraction: with no location rows the upper
            // bound becomes -1 and refuses every number, where an unsigned 0 - 1 would wrap to a
            // huge one.
            if (auto n = fields::number(row, "kinds", kinds.substr(ROW_PREFIX.size()), 0,
                                        static_cast<int>(locationRows) - 1))
                b.row = *n;
        } else {
            b.kinds = fields::kinds(row, "kinds", row.list("kinds"), limits);
        }
        b.tiers = fields::range(row, "tiers", row.raw("tiers"), 0, 255).value_or(fields::Range{});
        b.levels = fields::range(row, "levels", row.raw("levels"), 1, MAX_LEVEL).value_or(fields::Range{1, 1});
        b.sizes = fields::range(row, "sizes", row.raw("sizes"), 1, MAX_MEMBERS).value_or(fields::Range{1, 1});
        b.groups = row.integer("groups", 1, BAND_SIZE);
        b.weapons = fields::weapons(row, "weapons", limits).value_or(fields::Weapons{0, limits.firstRanged});
        list.push_back(std::move(b));
    }
}

void EnemyBandTable::readFixed(const TextTable& table, const fields::Limits& limits, Diagnostics& diagnostics) {
    fixed_.clear();
    for (const auto& r : table.rows()) {
        RowReader row(table, r, diagnostics);
        auto& members = fixed_[row.raw("set")];
        if (row.raw("member") != std::to_string(members.size()))
            row.fail("member", "members are numbered from 0 in order; expected " + std::to_string(members.size()));
        // Testing for equality reports an oversized group once, at its seventh row; the eighth
        // finds seven members and passes this test.
        if (members.size() == MAX_MEMBERS) row.failRow("a group has at most 6 members");
        Member m;
        m.kind = row.integer("kind", 0, limits.followers - 1);
        m.level = row.integer("level", 1, MAX_LEVEL);
        m.weapons = fields::weapons(row, "weapons", limits).value_or(fields::Weapons{0, limits.firstRanged});
        members.push_back(m);
    }
}

// Bands of 5 and 3 groups plus a fixed group give 9: the fixed members count as one group however
// many there are. An unknown set gives 0.
int EnemyBandTable::groupCount(const std::string& set) const {
    int n = 0;
    if (auto it = bands_.find(set); it != bands_.end())
        for (const auto& b : it->second) n += b.groups;
    return n + (fixed_.count(set) ? 1 : 0);
}

std::vector<std::string> EnemyBandTable::setNames() const {
    std::set<std::string> names;
    for (const auto& [name, _] : bands_) names.insert(name);
    for (const auto& [name, _] : fixed_) names.insert(name);
    return {names.begin(), names.end()};
}

// A band starts with a tag byte: 1 is followed by a location row, 0 by a kind count and the kinds.
// Nine value bytes follow in both cases. A set found in neither map writes two zero counts, so its
// record stays readable.
void EnemyBandTable::write(const std::string& set, kit::ByteArray& out) const {
    static const std::vector<Band> none;
    auto it = bands_.find(set);
    const auto& list = it == bands_.end() ? none : it->second;
    out.writeByte(static_cast<int>(list.size()));
    for (const auto& b : list) {
        out.writeByte(b.row >= 0 ? 1 : 0);
        if (b.row >= 0) {
            out.writeByte(b.row);
        } else {
            out.writeByte(static_cast<int>(b.kinds.size()));
            for (int k : b.kinds) out.writeByte(k);
        }
        for (int v : {b.tiers.lo, b.tiers.hi, b.levels.lo, b.levels.hi, b.sizes.lo, b.sizes.hi, b.groups,
                      b.weapons.melee, b.weapons.ranged})
            out.writeByte(v);
    }
    auto f = fixed_.find(set);
    out.writeByte(f == fixed_.end() ? 0 : static_cast<int>(f->second.size()));
    if (f == fixed_.end()) return;
    for (const auto& m : f->second)
        for (int v : {m.kind, m.level, m.weapons.melee, m.weapons.ranged}) out.writeByte(v);
}

} // namespace datac
