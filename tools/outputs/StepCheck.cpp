#include "StepCheck.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "DeclaredFiles.h"
#include "StepRecord.h"
#include "kit/FileDigests.h"
#include "kit/Files.h"

namespace fs = std::filesystem;

namespace outputs {

namespace {
// What a folder standing where a step writes a file is renamed to, beside it.
constexpr const char* SET_ASIDE_TAG = "set-aside";

std::optional<kit::FileDigests> readRecord(const StepCheck::Paths& p) {
    std::error_code ec;
    if (!fs::is_regular_file(p.record, ec)) return std::nullopt;
    try {
        return StepRecord::read(p.record, p.runDir);
    } catch (const kit::FileError&) {  // unreadable or damaged: as good as none
        return std::nullopt;
    }
}

bool namesExactly(const kit::FileDigests& record, const std::vector<std::string>& declared) {
    const auto& entries = record.entries();
    if (entries.size() != declared.size()) return false;
    for (size_t i = 0; i < declared.size(); ++i)
        if (entries[i].path != declared[i]) return false;
    return true;
}
} // namespace

std::vector<std::string> StepCheck::damagedFiles(const Paths& p, bool& recorded) {
    std::optional<kit::FileDigests> record = readRecord(p);
    recorded = record && namesExactly(*record, DeclaredFiles::read(p.declared));
    std::vector<std::string> said;
    if (!recorded) return said;
    for (const auto& entry : record->entries()) {
        try {
            record->checkFile(entry);
        } catch (const kit::FileCheckError& e) {
            std::string line = e.what();
            if (auto moved = removeInTheWay(p.runDir + "/" + entry.path)) line += ", the folder moved to " + *moved;
            said.push_back(line + ": made again");
        }
    }
    return said;
}

std::vector<std::string> StepCheck::foldersInTheWay(const Paths& p) {
    std::vector<std::string> said;
    for (const auto& file : DeclaredFiles::read(p.declared))
        if (auto moved = moveFolderAside(p.runDir + "/" + file))
            said.push_back("\"" + file + "\" is a folder: moved to " + *moved);
    return said;
}

std::optional<std::string> StepCheck::moveFolderAside(const std::string& file) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(file, ec))) return std::nullopt;
    try {
        return kit::Files::moveAside(file, SET_ASIDE_TAG);
    } catch (const kit::FileError& e) {
        throw std::runtime_error(file + " is a folder where the build writes a file, and it cannot be moved aside (" +
                                 e.what() + "): move it away and build again");
    }
}

std::optional<std::string> StepCheck::removeInTheWay(const std::string& file) {
    if (auto moved = moveFolderAside(file)) return moved;
    std::error_code ec;
    fs::remove(file, ec);
    if (ec) throw std::runtime_error("cannot remove " + file + ": " + ec.message());
    return std::nullopt;
}

std::vector<std::string> StepCheck::run(const Paths& p) {
    bool recorded = false;
    std::vector<std::string> said = damagedFiles(p, recorded);
    std::error_code ec;
    if (recorded && said.empty() && fs::exists(p.mark, ec)) return said;  // the mark's time stays
    // A step run whole writes every file it declares: nothing may stand in the way.
    if (!recorded)
        for (auto& line : foldersInTheWay(p)) said.push_back(std::move(line));
    std::ofstream mark(p.mark, std::ios::trunc);
    for (const auto& line : said) mark << line << "\n";
    if (!recorded) mark << "no record of the step's files\n";
    if (!mark.flush()) throw std::runtime_error("cannot write " + p.mark);
    return said;
}

} // namespace outputs
