/*
 * Gives a test its own throwaway copy of the data tables, so that spoiling a row leaves the source
 * tree alone. The constructor copies the .txt tables into a folder with a random name, the edit
 * methods change one table there, and compile() runs datac on the result. Each line edit reads the
 * table whole, changes the text and writes it back, so several edits before a compile add up. The
 * exit status, the captured error stream and the compiled files are what a test then looks at.
 */
#include "DataFixture.h"

#include "CatalogueFiles.h"
#include "FixturesFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace datatest {

fs::path DataFixture::sourceTables() {
    return fs::weakly_canonical(test_fixtures::sourceRoot() / "assets" / "data");
}

DataFixture::DataFixture() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("quorveld-data-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_ / "tables");
    for (const auto& entry : fs::directory_iterator(sourceTables()))
        if (entry.path().extension() == ".txt") fs::copy_file(entry.path(), dir_ / "tables" / entry.path().filename());
}

DataFixture::~DataFixture() {
    // The error_code overload keeps a failed clean-up from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string DataFixture::read(const std::string& table) const {
    std::ifstream in(dir_ / "tables" / table, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void DataFixture::write(const std::string& table, const std::string& text) const {
    std::ofstream out(dir_ / "tables" / table, std::ios::binary | std::ios::trunc);
    out << text;
}

// Where the first line that starts with prefix begins, or npos.
static size_t findLine(const std::string& text, const std::string& prefix) {
    // A prefix counts only at the start of a line: "5 |" finds row 5 but not row 15, where it
    // follows a digit.
    if (text.compare(0, prefix.size(), prefix) == 0) return 0;
    size_t at = text.find("\n" + prefix);
    return at == std::string::npos ? at : at + 1;
}

void DataFixture::replaceLine(const std::string& table, const std::string& prefix, const std::string& line) {
    std::string text = read(table);
    size_t start = findLine(text, prefix);
    ASSERT_NE(start, std::string::npos) << table << " has no line starting with " << prefix;
    size_t end = text.find('\n', start);
    text.replace(start, end == std::string::npos ? std::string::npos : end - start, line);
    write(table, text);
}

void DataFixture::removeLine(const std::string& table, const std::string& prefix) {
    std::string text = read(table);
    size_t start = findLine(text, prefix);
    ASSERT_NE(start, std::string::npos) << table << " has no line starting with " << prefix;
    size_t end = text.find('\n', start);
    // The line break goes too, so no empty line is left where the row was.
    text.erase(start, end == std::string::npos ? std::string::npos : end - start + 1);
    write(table, text);
}

void DataFixture::removeTable(const std::string& table) {
    fs::remove(dir_ / "tables" / table);
}

void DataFixture::appendLine(const std::string& table, const std::string& line) {
    write(table, read(table) + line + "\n");
}

int DataFixture::compile() {
    fs::path tool = fs::path(runFolder()) / "datac";
    fs::path log = dir_ / "datac.log";
    std::string command = "\"" + tool.string() + "\" \"" + (dir_ / "tables").string() + "\" \"" +
                          output().string() + "\" 2> \"" + log.string() + "\"";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    std::ostringstream s;
    s << in.rdbuf();
    messages_ = s.str();
    // A command that did not exit normally gives -1, so it cannot pass for a refusal, which is 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

kit::ByteArray DataFixture::compiled(const std::string& name) const {
    return readFile((output() / name).string());
}

} // namespace datatest
