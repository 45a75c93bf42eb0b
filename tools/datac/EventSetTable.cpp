/*
 * Reads the event sets, checks them against the enemy bands and writes them into one byte stream
 * with the kind rows in front and each set's bands at its end. Sets and bands are joined by set
 * name, so check has to run after both tables are read. It looks both ways: for band names without
 * a set, and for sets without groups or with too many for the event byte.
 */
#include "EventSetTable.h"

#include "RowReader.h"
#include "TableRules.h"

#include <algorithm>

namespace datac {

namespace {

// The position of a name in these two lists is the number written to the data, so reordering or
// inserting a name changes what existing numbers mean.
const std::vector<std::string> terrains = {"field", "caves", "ruins", "beach", "woods", "bog",
                                           "tomb", "tundra", "volcano", "sky", "crystal"};
const std::vector<std::string> specials = {"none", "ice-cream-man", "ice-lord", "crystal-caves", "water-master",
                                           "far-object"};
// Bounds treasure amounts and weights, which are written as shorts; 9999 fits a signed one.
constexpr int MAX_AMOUNT = 9999;

// Splits "a b c" at spaces.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        size_t j = s.find(' ', i);
        if (j == std::string::npos) j = s.size();
        // Skips the empty piece between two adjacent spaces, so extra spaces do not change the
        // word count that the callers test.
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

void writeReward(kit::ByteArray& out, const fields::Reward& r) {
    out.writeByte(static_cast<int>(r.catalogue));
    out.writeByte(r.id);
}

} // namespace

const std::vector<std::string>& EventSetTable::columns() {
    static const std::vector<std::string> c = {"id", "name", "terrain", "free chests", "signs", "enemies", "items",
                                               "near bands", "regenerate", "special", "weights", "treasure",
                                               "unique"};
    return c;
}

void EventSetTable::read(const TextTable& table, const fields::Limits& limits, Diagnostics& diagnostics) {
    sets_.clear();
    // Kept for check, which reports on these rows without having the table at hand.
    file_ = table.fileName();
    std::vector<std::string> names;
    for (size_t i = 0; i < table.rows().size(); ++i) {
        RowReader row(table, table.rows()[i], diagnostics);
        rules::checkId(row, i);
        Set s;
        s.line = row.line();
        s.name = row.raw("name");
        s.terrain = row.choice("terrain", terrains);
        s.battles = row.integer("free chests", 0, 255);
        s.signs = row.flag("signs");
        s.enemies = row.integer("enemies", 0, 255);
        s.items = row.integer("items", 0, 1000);
        s.nearBands = row.flag("near bands");
        s.regenerate = row.flag("regenerate");
        s.special = row.choice("special", specials);
        readRewards(row, s, limits);
        names.push_back(s.name);
        sets_.push_back(std::move(s));
    }
    rules::checkCount(table, COUNT, COUNT, diagnostics);
    rules::checkUnique(table, names, "name", diagnostics);
}

// Parses the three list columns entry by entry; a malformed entry is reported and the loop goes on
// to the next one.
void EventSetTable::readRewards(RowReader& row, Set& s, const fields::Limits& limits) {
    for (const std::string& e : row.list("weights")) {
        size_t colon = e.find(':');
        auto item = fields::number(row, "weights", e.substr(0, colon), 0, limits.items - 1);
        if (colon == std::string::npos || !item) {
            row.fail("weights", "expected 'item: weight', found '" + e + "'");
            continue;
        }
        // "5: 2.5" gives item 5 and weight 2.5, as strtod skips the space after the colon. The
        // missing colon has to be ruled out first, since npos + 1 wraps to 0 and the item number
        // would be read as the weight.
        double w = std::strtod(e.c_str() + colon + 1, nullptr);
        // Written as a negation so that NaN fails too; text that is no number reads as 0 and is
        // refused the same way.
        if (!(w > 0)) row.fail("weights", "the weight of item " + std::to_string(*item) + " must be above 0");
        s.weights.emplace_back(*item, w);
    }
    for (const std::string& e : row.list("treasure")) {
        auto w = words(e);
        // "gold 10-50 x3" passes as reward, amount range and weight 3. The word count is tested
        // first because the other conditions index w[2].
        if (w.size() != 3 || w[2].size() < 2 || w[2][0] != 'x') {
            row.fail("treasure", "expected 'reward least-most xweight', found '" + e + "'");
            continue;
        }
        auto reward = fields::reward(row, "treasure", w[0], limits);
        auto amount = fields::range(row, "treasure", w[1], 1, MAX_AMOUNT);
        auto weight = fields::number(row, "treasure", w[2].substr(1), 1, MAX_AMOUNT);
        // The three parts are parsed before this test, so an entry with several faults gets a
        // message for each.
        if (reward && amount && weight) s.treasure.push_back({*reward, *amount, *weight});
    }
    if (s.treasure.empty()) row.fail("treasure", "a set needs at least one treasure record");
    for (const std::string& e : row.list("unique")) {
        auto w = words(e);
        auto reward = w.empty() ? std::nullopt : fields::reward(row, "unique", w[0], limits);
        // One chest unless a count follows: "E7" gives 1, "E7 x3" gives 3, and 0 to 9 are
        // accepted.
        std::optional<int> chests = 1;
        if (w.size() == 2 && w[1].size() > 1 && w[1][0] == 'x') chests = fields::number(row, "unique", w[1].substr(1), 0, 9);
        else if (w.size() != 1) row.fail("unique", "expected 'reward' or 'reward xchests', found '" + e + "'");
        if (reward && chests) s.unique.push_back({*reward, *chests});
    }
}

void EventSetTable::check(const EnemyBandTable& bands, const fields::Limits& limits, Diagnostics& d) const {
    for (const std::string& name : bands.setNames())
        if (std::none_of(sets_.begin(), sets_.end(), [&](const Set& s) { return s.name == name; }))
            d.error("enemybands.txt, fixedgroups.txt", "name the set '" + name + "', which " + file_ + " lacks");
    int rewards = limits.items + limits.weapons + limits.books;
    for (const Set& s : sets_) {
        int groups = bands.groupCount(s.name);
        if (groups == 0) d.error(file_, s.line, "name", "the set '" + s.name + "' has no enemy groups");
        // The highest misc number the set can use: 21 with signs, 10 without.
        int misc = s.signs ? SIGN_HINTS - 1 : LAST_PLAIN_MISC;
        // Adds up the highest event code. With 10 groups, 120 catalogue ids, 2 unique records and
        // signs it is 60 + 120 + 8 + 2 + 21 = 211. A further group costs 6, so 17 groups reach 253
        // and still fit, while 18 need 259. A unique record costs one code whatever its chest
        // count.
        int last = MEMBERS * groups + rewards + SPECIALS + static_cast<int>(s.unique.size()) + misc;
        if (last > LAST_EVENT_CODE)
            d.error(file_, s.line, "name", "the set '" + s.name + "' needs event code " + std::to_string(last) +
                                               " (" + std::to_string(groups) + " groups), past the byte's " +
                                               std::to_string(LAST_EVENT_CODE) + "; give it fewer groups");
    }
}

// There are no field tags, so the order and width of the writes are the format, and a reader has
// to follow them exactly. Lists are preceded by their length in one byte.
kit::ByteArray EventSetTable::write(const KindRowTable& kinds, const EnemyBandTable& bands) const {
    kit::ByteArray out;
    kinds.write(out);
    out.writeByte(static_cast<int>(sets_.size()));
    for (const Set& s : sets_) {
        out.writeUTF(s.name);
        for (int v : {s.terrain, s.battles, s.signs ? 1 : 0, s.enemies}) out.writeByte(v);
        // A short, because up to 1000 items are allowed; the values written as bytes around it
        // have limits of 255 or less.
        out.writeShort(s.items);
        for (int v : {s.nearBands ? 1 : 0, s.regenerate ? 1 : 0, s.special}) out.writeByte(v);
        out.writeByte(static_cast<int>(s.weights.size()));
        for (const auto& [item, w] : s.weights) {
            out.writeByte(item);
            out.writeDouble(w);
        }
        out.writeByte(static_cast<int>(s.treasure.size()));
        for (const auto& t : s.treasure) {
            writeReward(out, t.reward);
            for (int v : {t.amount.lo, t.amount.hi, t.weight}) out.writeShort(v);
        }
        out.writeByte(static_cast<int>(s.unique.size()));
        for (const auto& u : s.unique) {
            writeReward(out, u.reward);
            out.writeByte(u.chests);
        }
        // Looked up by name, and written inside the set's own record rather than in a separate
        // block.
        bands.write(s.name, out);
    }
    return out;
}

} // namespace datac
