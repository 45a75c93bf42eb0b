/*
 * Reports each fault as a message and lets the caller carry on, so one run can show several faults
 * of a table. checkId speaks through the row's own reader, while the checks on a whole table write
 * to Diagnostics; find is the lookup by which other tables turn names into positions.
 */
#include "TableRules.h"

namespace datac::rules {

// Compares text, not numbers, so at position 7 both "07" and an empty field fail.
void checkId(RowReader& row, size_t position) {
    const std::string& raw = row.raw("id");
    if (raw != std::to_string(position))
        row.fail("id", "this is row " + std::to_string(position) + " of the table, so its id must be " +
                           std::to_string(position) + ", found '" + raw + "' (ids are positions; rows may not be skipped or reordered)");
}

void checkCount(const TextTable& table, size_t minimum, size_t maximum, Diagnostics& diagnostics) {
    size_t n = table.rows().size();
    if (n >= minimum && n <= maximum) return;
    std::string wanted = minimum == maximum ? "exactly " + std::to_string(minimum)
                                            : std::to_string(minimum) + " to " + std::to_string(maximum);
    diagnostics.error(table.fileName(), "holds " + std::to_string(n) + " rows; the game needs " + wanted);
}

void checkUnique(const TextTable& table, const std::vector<std::string>& names, const std::string& column,
                 Diagnostics& diagnostics) {
    std::map<std::string, size_t> first;
    for (size_t i = 0; i < names.size() && i < table.rows().size(); ++i) {
        // emplace keeps the earlier entry, so a third use also points to the first line, not the
        // second.
        auto [it, fresh] = first.emplace(names[i], i);
        if (!fresh)
            diagnostics.error(table.fileName(), table.rows()[i].line, column,
                              "'" + names[i] + "' is already used on line " +
                                  std::to_string(table.rows()[it->second].line));
    }
}

int find(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

} // namespace datac::rules
