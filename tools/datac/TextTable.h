#pragma once
// One designer table read from a text file: '#' starts a comment line, the first other
// line names the columns, and every further line is one row with its fields separated
// by '|'. Blank lines are skipped; fields are trimmed.
#include "Diagnostics.h"

#include <string>
#include <vector>

namespace datac {

class TextTable {
public:
    struct Row {
        int line = 0;                     // line number in the file, from 1
        std::vector<std::string> fields;  // one per column
    };

    // Reads dir/fileName and checks that its header is exactly `columns`. Rows whose
    // field count is wrong are reported and left out. A table that cannot be read
    // or has the wrong header has no rows.
    static TextTable load(const std::string& dir, const std::string& fileName,
                          const std::vector<std::string>& columns, Diagnostics& diagnostics);
    // The same from text already in memory.
    static TextTable parse(const std::string& fileName, const std::string& text,
                           const std::vector<std::string>& columns, Diagnostics& diagnostics);

    const std::string& fileName() const { return fileName_; }
    // False when the file could not be read or its header was wrong.
    bool loaded() const { return loaded_; }
    const std::vector<std::string>& columns() const { return columns_; }
    const std::vector<Row>& rows() const { return rows_; }
    // Index of a column by name; the tables only ask for columns they declared.
    size_t column(const std::string& name) const;

private:
    std::string fileName_;
    std::vector<std::string> columns_;
    std::vector<Row> rows_;
    bool loaded_ = false;
};

} // namespace datac
