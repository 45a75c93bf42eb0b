#pragma once
// Collects every problem found in the tables, each naming its table, row line and
// column, so one run tells a designer about all of their mistakes at once.
#include <string>
#include <vector>

namespace datac {

class Diagnostics {
public:
    // A problem with one field of one row.
    void error(const std::string& file, int line, const std::string& column, const std::string& message);
    // A problem with one row as a whole.
    void error(const std::string& file, int line, const std::string& message);
    // A problem with a table as a whole (its count, a missing row, ...).
    void error(const std::string& file, const std::string& message);

    bool ok() const { return messages_.empty(); }
    const std::vector<std::string>& messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
};

} // namespace datac
