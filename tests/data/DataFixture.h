#pragma once
// A scratch copy of the game's data tables that a test may edit line by line, compile
// with the real datac tool, and read back.
#include "kit/ByteArray.h"

#include <filesystem>
#include <string>

namespace datatest {

class DataFixture {
public:
    // Copies assets/data into a fresh scratch folder.
    DataFixture();
    ~DataFixture();
    DataFixture(const DataFixture&) = delete;
    DataFixture& operator=(const DataFixture&) = delete;

    // The folder of the shipped tables, beside the test fixtures in the source tree.
    static std::filesystem::path sourceTables();

    // Replaces the first line of `table` that starts with `prefix` by `line`; fails the
    // test when no line matches.
    void replaceLine(const std::string& table, const std::string& prefix, const std::string& line);
    // Removes that line.
    void removeLine(const std::string& table, const std::string& prefix);
    // Deletes the whole table.
    void removeTable(const std::string& table);
    // Appends a line at the end of the table.
    void appendLine(const std::string& table, const std::string& line);

    // Runs datac on the scratch tables into the scratch output folder; returns its exit
    // status and keeps what it printed.
    int compile();
    const std::string& messages() const { return messages_; }
    std::filesystem::path output() const { return dir_ / "out"; }
    kit::ByteArray compiled(const std::string& name) const;

private:
    std::string read(const std::string& table) const;
    void write(const std::string& table, const std::string& text) const;

    std::filesystem::path dir_;
    std::string messages_;
};

} // namespace datatest
