/*
 * Goes down a relative path one folder at a time, moving aside whatever stands there that is not a
 * folder. make and clear share this walk and differ in whether missing folders are created. Both
 * return the lines that tell what was moved.
 */
#include "OutputFolder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

#include "OutputFile.h"

namespace outputs {

namespace {

constexpr mode_t NEW_FOLDER_MODE = 0777;  // narrowed by the umask, as any tool's folder is

[[noreturn]] void failOn(const std::string& what, const std::string& path, int err) {
    throw std::runtime_error(what + " " + path + ": " + std::strerror(err));
}

enum class Found { Nothing, Folder, Other };

// Uses lstat, so a link to a folder counts as Other and is not followed.
Found lookAt(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? Found::Folder : Found::Other;
    if (errno == ENOENT) return Found::Nothing;
    failOn("cannot look at", path, errno);
}

} // namespace

std::vector<std::string> OutputFolder::make(const std::string& runDir, const std::string& relative) {
    return walk(runDir, relative, true);
}

std::vector<std::string> OutputFolder::clear(const std::string& runDir, const std::string& relative) {
    return walk(runDir, relative, false);
}

std::vector<std::string> OutputFolder::walk(const std::string& runDir, const std::string& relative, bool making) {
    std::vector<std::string> said;
    if (making) {
        std::error_code ec;
        std::filesystem::create_directories(runDir, ec);
        if (ec) throw std::runtime_error("cannot make " + runDir + ": " + ec.message());
    }
    std::string shown;
    for (const auto& step : std::filesystem::path(relative)) {
        // A trailing slash yields an empty step, which is skipped like ".". For "a/b" the loop
        // handles "a", then "a/b".
        if (step.empty() || step == ".") continue;
        if (!shown.empty()) shown += '/';
        shown += step.string();
        const std::string path = runDir + "/" + shown;
        Found found = lookAt(path);
        if (found == Found::Other) {
            if (auto moved = OutputFile::moveAsideIfNotOurs(path)) said.push_back(moved->said(shown));
            // Looked at again because the name is usually free now, though another step may
            // already have put a folder there.
            found = lookAt(path);
        }
        if (found == Found::Folder) continue;
        if (!making) break;  // nothing further down stands in the way
        // Another step may make it meanwhile: one made by either is the build's own.
        if (::mkdir(path.c_str(), NEW_FOLDER_MODE) == 0) continue;
        const int err = errno;
        // EEXIST is accepted only when a real folder, not a link, now stands at the name.
        if (err != EEXIST || lookAt(path) != Found::Folder) failOn("cannot make", path, err);
    }
    return said;
}

} // namespace outputs
