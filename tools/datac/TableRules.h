#pragma once
// Checks shared by every catalogue table: rows numbered from 0 in order, the expected
// count, and names that must not repeat.
#include "Diagnostics.h"
#include "RowReader.h"
#include "TextTable.h"

#include <map>
#include <string>
#include <vector>

namespace datac::rules {

// The row's "id" column must equal its position among the rows.
void checkId(RowReader& row, size_t position);
// The table must hold between minimum and maximum rows.
void checkCount(const TextTable& table, size_t minimum, size_t maximum, Diagnostics& diagnostics);
// Every name must be unique; reports each repeat with the line of its first use.
void checkUnique(const TextTable& table, const std::vector<std::string>& names, const std::string& column,
                 Diagnostics& diagnostics);
// Position of a name in a list of names, or -1.
int find(const std::vector<std::string>& names, const std::string& name);

} // namespace datac::rules
