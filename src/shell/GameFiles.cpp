/*
 * Checks the game's files at start and turns each failure into text for a message box. problem
 * reserves file handles, compares sizes with the checksum list, then hands that list to the assets
 * for later reads. A kit::FileCheckError, caught here or passed in by a caller, goes through
 * describe, which picks wording and advice from one table. The opening phrase tells whether the
 * game cannot start, cannot go on or plays on.
 */
#include "shell/GameFiles.h"

#include <cerrno>
#include <cctype>
#include <cstring>
#include <memory>

#include "kit/Assets.h"
#include "kit/MessageBox.h"
#include "kit/System.h"
#include "shell/GameInfo.h"
#include "shell/RescueSave.h"

namespace {

using Problem = kit::FileCheckError::Problem;

constexpr const char* CANNOT_START = "Quorveld cannot start: ";
constexpr const char* CANNOT_GO_ON = "Quorveld cannot go on: ";
constexpr const char* PLAYS_ON = "Quorveld plays on without it: ";
constexpr const char* REBUILD = "Building the game again with ./run.sh writes its files anew.";
constexpr const char* RAISE_LIMIT = "Raise the limit (for example with ulimit -n 1024) and start the game again.";
constexpr const char* CHECK_RIGHTS =
    "Check that you may read the game's folder, or build the game again with ./run.sh, which writes its files anew.";

struct Wording {
    Problem problem;
    const char* what;  // after the file's name
    const char* advice;
    const char* whatOfAFolder = nullptr;  // when a folder of the file's is named; none: what
};

// Unreadable has no full stop because describe adds the system's reason and the stop after it.
constexpr Wording WORDINGS[] = {
    {Problem::Missing, "is missing.", REBUILD},
    {Problem::NotAFile, "is not a file: something else has taken its place.", REBUILD,
     "is not a folder: something else has taken its place."},
    {Problem::Link, "is a link, which the game does not follow.", REBUILD},
    {Problem::Damaged, "is damaged.", REBUILD},
    {Problem::Unreadable, "cannot be read", CHECK_RIGHTS},
};

std::string paragraph(const std::string& said, const char* advice, const char* opening = CANNOT_START) {
    return opening + said + "\n\n" + advice;
}

std::string tooFewHandles() {
    return paragraph("the system lets it open only " + std::to_string(kit::System::fileHandleLimit()) +
                         " files at once, and it needs " + std::to_string(GameFiles::FILE_HANDLES) + ".",
                     RAISE_LIMIT);
}

// The system's reason in lower case, as part of a sentence ("permission denied").
std::string reason(int error) {
    std::string text = std::strerror(error);
    // The cast to unsigned char matters: tolower is undefined for a negative char other than EOF.
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

std::string describe(const kit::FileCheckError& e, const char* opening = CANNOT_START) {
    // Tested before the table, since running out of handles says nothing about the file being
    // opened, and rebuilding would not help.
    if (e.error() == EMFILE || e.error() == ENFILE) return tooFewHandles();
    for (const auto& w : WORDINGS) {
        if (w.problem != e.problem()) continue;
        const bool folder = e.place() == kit::FileCheckError::Place::Folder;
        // A folder takes its own wording where the row has one: NotAFile gives "is not a folder"
        // for a folder and "is not a file" for a file. Other rows share one text.
        std::string said = std::string(folder ? "its folder \"" : "its file \"") + e.path() + "\" " +
                           (folder && w.whatOfAFolder ? w.whatOfAFolder : w.what);
        if (e.problem() == Problem::Unreadable) said += " (" + reason(e.error()) + ").";
        return paragraph(said, w.advice, opening);
    }
    // Reached only by a problem that has no row in WORDINGS.
    return paragraph("its file \"" + e.path() + "\" is not as it was written.", REBUILD, opening);
}

} // namespace

std::optional<std::string> GameFiles::problem() {
    // Comes first, so that the limit is raised before the list and the files are opened.
    if (!kit::System::reserveFileHandles(FILE_HANDLES)) return tooFewHandles();
    try {
        auto list = std::make_shared<const kit::FileDigests>(kit::FileDigests::read(CHECKSUMS));
        list->checkSizes();
        for (const auto& entry : list->entries())
            if (entry.path == LICENCES) list->checkFile(entry);
        // Must stay last: the move empties list, and a throw above leaves the assets without a
        // list from this call.
        kit::Assets::checkReadsAgainst(std::move(list));
    } catch (const kit::FileCheckError& e) {
        return describe(e);
    }
    return std::nullopt;
}

bool GameFiles::check() {
    auto said = problem();
    // A failed check ends the start: a signal while its box is up ends the process at once.
    if (said) kit::MessageBox::showLastError(GameInfo::TITLE, *said);
    return !said;
}

void GameFiles::tellDamaged(const kit::FileCheckError& error, Moment moment) {
    // Either way the run ends with this box: a signal while it is up ends the process at once.
    if (moment == Moment::Starting) return kit::MessageBox::showLastError(GameInfo::TITLE, describe(error));
    std::string said = describe(error, CANNOT_GO_ON);
    // Saved before the box opens, because a signal while the box is up would end the process with
    // the game unsaved. An outcome with neither slot nor failure adds nothing to the message.
    const RescueSave::Outcome kept = RescueSave::write();
    if (kept.slot)
        said += "\n\nYour game as you left it is saved as \"" + *kept.slot +
                "\": load it with Load Game once the game is built again. The autosave is as it was.";
    else if (!kept.failure.empty())
        said += "\n\nYour game since the last autosave could not be saved (" + kept.failure + ").";
    kit::MessageBox::showLastError(GameInfo::TITLE, said);
}

void GameFiles::tellPlayingOnWithout(const kit::FileCheckError& error) {
    // Uses showError, not showLastError as above, because the run continues after this box.
    kit::MessageBox::showError(GameInfo::TITLE, describe(error, PLAYS_ON));
}
