/*
 * Sorts the rows of one text table into two lists of kind ids and packs both lists into bytes.
 * read() picks the list by the row's table name, reports problems to the diagnostics and carries
 * on; write() then emits what the last read() left, locations before preserve rows.
 */
#include "KindRowTable.h"

#include "RowReader.h"

namespace datac {

const std::vector<std::string>& KindRowTable::columns() {
    static const std::vector<std::string> c = {"table", "row", "kinds"};
    return c;
}

void KindRowTable::read(const TextTable& table, const fields::Limits& limits, Diagnostics& diagnostics) {
    locations_.clear();
    preserve_.clear();
    for (const auto& r : table.rows()) {
        RowReader row(table, r, diagnostics);
        int which = row.choice("table", {"location", "preserve"});
        // Each list counts its own rows, so the two may be interleaved in the text. A misnumbered
        // row still takes the next slot: after 0 and 1, a row 3 is reported as expected 2, and a 4
        // behind it as expected 3.
        auto& rows = which == 0 ? locations_ : preserve_;
        if (row.raw("row") != std::to_string(rows.size()))
            row.fail("row", "rows of each table are numbered from 0 in order; expected " + std::to_string(rows.size()));
        rows.push_back(fields::kinds(row, "kinds", row.list("kinds"), limits));
        if (which == 1 && rows.back().size() < PRESERVE_MIN)
            row.fail("kinds", "a preserve row needs at least " + std::to_string(PRESERVE_MIN) + " kinds");
    }
    if (locations_.size() != LOCATION_ROWS || preserve_.size() != PRESERVE_ROWS)
        diagnostics.error(table.fileName(), "needs exactly " + std::to_string(LOCATION_ROWS) + " location and " +
                                                std::to_string(PRESERVE_ROWS) + " preserve rows");
}

void KindRowTable::write(kit::ByteArray& out) const {
    for (const auto* rows : {&locations_, &preserve_}) {
        out.writeByte(static_cast<int>(rows->size()));
        for (const auto& r : *rows) {
            out.writeByte(static_cast<int>(r.size()));
            for (int id : r) out.writeByte(id);
        }
    }
}

} // namespace datac
