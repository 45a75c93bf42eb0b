/*
 * Decides before a build step runs whether its files are still as recorded, and clears what stands
 * in their way. run() reads the declared paths, checks folders, temporaries and then files, and
 * rewrites the mark file when something was found, the record is unusable or the mark is missing.
 * The lines it returns tell what was done.
 */
#include "StepCheck.h"

#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>

#include "DeclaredFiles.h"
#include "OutputFile.h"
#include "OutputFolder.h"
#include "StepRecord.h"
#include "kit/FileDigests.h"
#include "kit/Files.h"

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

// Order counts as well as content: the same paths listed in another order make the record
// unusable.
bool namesExactly(const kit::FileDigests& record, const std::vector<std::string>& declared) {
    const auto& entries = record.entries();
    if (entries.size() != declared.size()) return false;
    for (size_t i = 0; i < declared.size(); ++i)
        if (entries[i].path != declared[i]) return false;
    return true;
}
} // namespace

// Sets recorded to tell the caller whether the record could be used, since an empty result alone
// could mean either no damage or no usable record.
std::vector<std::string> StepCheck::damagedFiles(const Paths& p, const Declared& declared, bool& recorded) {
    std::optional<kit::FileDigests> record = readRecord(p);
    recorded = record && namesExactly(*record, declared);
    std::vector<std::string> said;
    if (!recorded) return said;
    for (const auto& entry : record->entries()) {
        try {
            record->checkFile(entry);
        } catch (const kit::FileCheckError& e) {
            std::string line = e.what();
            // The damaged file is cleared away here: a regular file is deleted, anything else is
            // moved aside and named in the line.
            if (auto moved = removeInTheWay(p.runDir + "/" + entry.path))
                line += std::string(", ") + moved->kind + " moved to " + moved->to;
            said.push_back(line + ": made again");
        }
    }
    return said;
}

std::vector<std::string> StepCheck::notOursInTheWay(const Paths& p, const Declared& declared) {
    std::vector<std::string> said;
    for (const auto& file : declared)
        if (auto moved = OutputFile::moveAsideIfNotOurs(p.runDir + "/" + file)) said.push_back(moved->said(file));
    return said;
}

std::vector<std::string> StepCheck::foldersNotOurs(const Paths& p, const Declared& declared) {
    std::set<std::string> folders;
    // The set keeps each folder once, so "data/a.png" and "data/b.png" lead to one check of
    // "data". A file with no folder gives an empty path, for which clear does nothing.
    for (const auto& file : declared) folders.insert(fs::path(file).parent_path().string());
    std::vector<std::string> said;
    for (const auto& folder : folders)
        for (auto& line : OutputFolder::clear(p.runDir, folder)) said.push_back(std::move(line));
    return said;
}

std::vector<std::string> StepCheck::staleTemporaries(const Paths& p, const Declared& declared) {
    std::vector<std::string> said;
    for (const auto& file : declared)
        for (auto& line : OutputFile::clearStaleTemporaries(p.runDir + "/" + file)) said.push_back(std::move(line));
    return said;
}

std::optional<OutputFile::SetAside> StepCheck::removeInTheWay(const std::string& file) {
    if (auto moved = OutputFile::moveAsideIfNotOurs(file)) return moved;
    std::error_code ec;
    // Removing a file that is already gone is no error, so a missing output passes here.
    fs::remove(file, ec);
    if (ec) throw std::runtime_error("cannot remove " + file + ": " + ec.message());
    return std::nullopt;
}

std::vector<std::string> StepCheck::run(const Paths& p) {
    const Declared declared = DeclaredFiles::read(p.declared);
    // The folders first: no file is looked at, nor removed, through a link in a folder's place.
    std::vector<std::string> said = foldersNotOurs(p, declared);
    // What a stopped writer left goes, whether or not the step runs again.
    std::vector<std::string> tidied = staleTemporaries(p, declared);
    bool recorded = false;
    for (auto& line : damagedFiles(p, declared, recorded)) said.push_back(std::move(line));
    std::error_code ec;
    // Tidied temporaries are reported but do not count as a reason to touch the mark.
    if (recorded && said.empty() && fs::exists(p.mark, ec)) return tidied;  // the mark's time stays
    // A step run whole writes every file it declares: nothing may stand in the way.
    if (!recorded)
        for (auto& line : notOursInTheWay(p, declared)) said.push_back(std::move(line));
    std::string mark;
    for (const auto& line : said) mark += line + "\n";
    if (!recorded) mark += "no record of the step's files\n";
    // Written without keepIfSame, so the mark gets a new time even when its text is the same as
    // before.
    OutputFile::write(p.mark, mark);
    // Tidied lines go in after the mark is written, so they are returned but not recorded in it.
    said.insert(said.begin(), tidied.begin(), tidied.end());
    return said;
}

} // namespace outputs
