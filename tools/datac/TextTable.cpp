/*
 * Turns a designer's text into rows of trimmed fields, one line at a time. load reads the whole
 * file and hands it to parse, which settles the header before it accepts rows. Faults go to
 * Diagnostics and a table is still returned, so loaded() is what tells an unusable table from an
 * empty one.
 */
#include "TextTable.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace datac {
namespace {

// Strips the carriage return too: load opens files in binary, so CRLF lines arrive with it
// attached.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Empty fields are kept, so "a||b" gives three and a trailing bar gives an empty last one.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t bar = line.find('|', start);
        out.push_back(trim(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (size_t i = 0; i < names.size(); ++i) s += (i ? " | " : "") + names[i];
    return s;
}

} // namespace

TextTable TextTable::load(const std::string& dir, const std::string& fileName,
                          const std::vector<std::string>& columns, Diagnostics& diagnostics) {
    std::ifstream in(dir + "/" + fileName, std::ios::binary);
    if (!in) {
        diagnostics.error(fileName, "cannot be read from " + dir);
        TextTable t;
        t.fileName_ = fileName;
        t.columns_ = columns;
        return t;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(fileName, text.str(), columns, diagnostics);
}

TextTable TextTable::parse(const std::string& fileName, const std::string& text,
                           const std::vector<std::string>& columns, Diagnostics& diagnostics) {
    TextTable t;
    t.fileName_ = fileName;
    t.columns_ = columns;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool headerSeen = false;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so messages match the line numbers
        // of an editor.
        ++number;
        std::string content = trim(line);
        if (content.empty() || content[0] == '#') continue;
        std::vector<std::string> fields = split(content);
        if (!headerSeen) {
            headerSeen = true;
            if (fields != columns) {
                diagnostics.error(fileName, number, "the header must be exactly: " + joined(columns));
                return t;
            }
            t.loaded_ = true;
            continue;
        }
        if (fields.size() != columns.size()) {
            diagnostics.error(fileName, number, "expected " + std::to_string(columns.size()) +
                                                    " fields separated by '|', found " +
                                                    std::to_string(fields.size()));
            // Leaving a row out moves the later ones up a position, so rules::checkId can then
            // complain about their ids as well.
            continue;
        }
        t.rows_.push_back(Row{number, std::move(fields)});
    }
    if (!headerSeen) diagnostics.error(fileName, "has no header line: " + joined(columns));
    return t;
}

size_t TextTable::column(const std::string& name) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] == name) return i;
    // A wrong name here is a mistake in the program, not in a designer's table, so it throws
    // instead of reporting.
    throw std::logic_error("table " + fileName_ + " has no column " + name);
}

} // namespace datac
