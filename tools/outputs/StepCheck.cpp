#include "StepCheck.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "DeclaredFiles.h"
#include "StepRecord.h"
#include "kit/FileDigests.h"

namespace fs = std::filesystem;

namespace outputs {

namespace {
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
            removeInTheWay(p.runDir + "/" + entry.path);
            said.push_back(std::string(e.what()) + ": made again");
        }
    }
    return said;
}

void StepCheck::removeInTheWay(const std::string& file) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(file, ec)))
        throw std::runtime_error(file + " is a folder where the build writes a file: move it away and build again");
    fs::remove(file, ec);
    if (ec) throw std::runtime_error("cannot remove " + file + ": " + ec.message());
}

std::vector<std::string> StepCheck::run(const Paths& p) {
    bool recorded = false;
    std::vector<std::string> said = damagedFiles(p, recorded);
    std::error_code ec;
    if (recorded && said.empty() && fs::exists(p.mark, ec)) return said;  // the mark's time stays
    std::ofstream mark(p.mark, std::ios::trunc);
    for (const auto& line : said) mark << line << "\n";
    if (!recorded) mark << "no record of the step's files\n";
    if (!mark.flush()) throw std::runtime_error("cannot write " + p.mark);
    return said;
}

} // namespace outputs
