/*
 * Turns the rows of the book table into records and the records into the catalogue's bytes.
 * Reading resolves each skill name against the skill table, so that table has to be read first,
 * and folds three list columns into one learner mask. A bad field is reported to the diagnostics
 * and replaced by a usable value, so one pass can report the faults of many rows. Writing emits
 * whatever the last read kept, in row order.
 */
#include "BookTable.h"

#include "GameNames.h"
#include "RowReader.h"
#include "TableRules.h"

namespace datac {
namespace {

constexpr int TYPE_BITS = 17;
// Seventeen set bits, 0x1FFFF.
constexpr int32_t ALL_TYPES = (1 << TYPE_BITS) - 1;
// The three power bits take 17 to 19, which puts this flag at bit 20.
constexpr int ANYONE_BIT = TYPE_BITS + 3;

// Bits of the names in a list column, "All" standing for every name.
int32_t maskOf(RowReader& row, const std::string& column, const std::vector<std::string>& names) {
    std::vector<std::string> items = row.list(column);
    // "All" counts only when it stands alone; beside other entries it is looked up like any name.
    // For three names it gives (1 << 3) - 1 = 7.
    if (items.size() == 1 && items[0] == "All") return (1 << names.size()) - 1;
    if (items.empty()) row.fail(column, "name at least one, or write All");
    int32_t mask = 0;
    for (const std::string& item : items) {
        // The position in names is the bit number, so reordering the names changes the mask. A
        // name listed twice sets the same bit again.
        int bit = rules::find(names, item);
        if (bit < 0) row.fail(column, "'" + item + "' is not one of the names this column takes");
        else mask |= 1 << bit;
    }
    return mask;
}

} // namespace

const std::vector<std::string>& BookTable::columns() {
    static const std::vector<std::string> c = {"id", "name", "skill", "types", "powers", "learners", "cost"};
    return c;
}

void BookTable::read(const TextTable& table, const SkillTable& skills, Diagnostics& diagnostics) {
    books_.clear();
    std::vector<std::string> names;
    for (size_t i = 0; i < table.rows().size(); ++i) {
        RowReader row(table, table.rows()[i], diagnostics);
        rules::checkId(row, i);
        Book b;
        b.line = row.line();
        b.name = row.text("name", TextBox::FOUND_NAME, 24);
        b.skill = skills.find(row.raw("skill"));
        // The lookup's negative answer must not reach the output, so 0 stands in once the error is
        // reported.
        if (b.skill < 0) {
            row.fail("skill", "no skill is named '" + row.raw("skill") + "'");
            b.skill = 0;
        } else if (row.raw("skill") == "Nothing") {
            row.fail("skill", "a book must teach a real skill");
        }
        int32_t types = maskOf(row, "types", names::damageTypes) & ALL_TYPES;
        int32_t powers = maskOf(row, "powers", names::powers);
        bool anyone = row.choice("learners", names::learners) == 1;
        // Type 0, power 1 and anyone give 1 + (2 << 17) + (1 << 20) = 1310721.
        b.learners = types | (powers << TYPE_BITS) | (anyone ? (1 << ANYONE_BIT) : 0);
        b.cost = row.integer("cost", 0, 32767);
        names.push_back(b.name);
        books_.push_back(b);
    }
    rules::checkCount(table, COUNT, COUNT, diagnostics);
    rules::checkUnique(table, names, "name", diagnostics);
}

kit::ByteArray BookTable::write() const {
    kit::ByteArray out;
    for (const Book& b : books_) {
        out.writeUTF(b.name);
        out.writeShort(b.skill);
        out.writeInt(b.learners);
        out.writeShort(b.cost);
    }
    return out;
}

} // namespace datac
