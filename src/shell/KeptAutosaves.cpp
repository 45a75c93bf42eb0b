#include "shell/KeptAutosaves.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "kit/Files.h"
#include "shell/Main.h"

namespace {

std::string autosaveIn(const std::string& folder) { return folder + "/" + Main::AUTOSAVE; }

// The last modification of a regular file itself (never what a link leads to), in seconds;
// none for anything else or nothing.
std::optional<double> regularFileTime(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return double(st.st_mtim.tv_sec) + double(st.st_mtim.tv_nsec) * 1e-9;
}

bool isRegularEntry(const std::string& path) { return regularFileTime(path).has_value(); }

bool isFree(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

} // namespace

bool KeptAutosaves::isKept(std::string_view slot) { return isKeptAs(slot, TAG) || isKeptAs(slot, EARLIER_TAG); }

bool KeptAutosaves::isKeptIn(const std::string& folder, std::string_view slot) {
    return isKept(slot) && isRegularEntry(folder + "/" + std::string(slot));
}

void KeptAutosaves::removeReplaced(const std::string& folder, std::string_view slot) {
    if (isKeptIn(folder, slot)) kit::Files::remove(folder + "/" + std::string(slot));
}

bool KeptAutosaves::isKeptAs(std::string_view slot, const char* tag) {
    const std::string first = kit::Files::asideName(Main::AUTOSAVE, tag, 1);
    if (slot.substr(0, first.size()) != first) return false;
    std::string_view rest = slot.substr(first.size());
    if (rest.empty()) return true;
    // "-2" … "-100", written as the kit writes them: no sign, no leading zero.
    if (rest.size() < 2 || rest.size() > 4 || rest[0] != '-' || rest[1] == '0') return false;
    int n = 0;
    for (char c : rest.substr(1)) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return n >= 2 && n <= kit::Files::MOST_ASIDE_NAMES;
}

std::string KeptAutosaves::label(int age, int count) {
    if (age <= 1) return "Prior autosave";
    // The oldest of three or more; of two, the second is only older.
    constexpr int FEWEST_WITH_AN_OLDEST = 3;
    if (age >= count && count >= FEWEST_WITH_AN_OLDEST) return "Oldest autosave";
    return "Older autosave";
}

void KeptAutosaves::checkKeepable(const std::string& folder) {
    const std::string autosave = autosaveIn(folder);
    if (!kit::Files::exists(autosave)) return;
    kit::Files::checkWritable(folder);
    // A free name, or enough kept autosaves that the oldest go and free one.
    int kept = 0;
    for (int n = 1; n <= kit::Files::MOST_ASIDE_NAMES; ++n) {
        const std::string name = kit::Files::asideName(autosave, TAG, n);
        if (isFree(name)) return;
        if (isRegularEntry(name) && ++kept >= MOST_KEPT) return;
    }
    throw kit::FileError("Cannot move aside \"" + autosave + "\": every name for it is taken", EEXIST);
}

void KeptAutosaves::keepAside(const std::string& folder) {
    const std::string autosave = autosaveIn(folder);
    if (!kit::Files::exists(autosave)) return;
    std::string kept;
    try {
        kept = kit::Files::moveAside(autosave, TAG);
    } catch (const kit::FileError& e) {
        if (e.error() != EEXIST) throw;
        // Every name taken (by a version that kept them all): the oldest make room.
        dropOldest(folder, MOST_KEPT - 1);
        kept = kit::Files::moveAside(autosave, TAG);
    }
    dropOldest(folder, MOST_KEPT - 1, kept);
}

// Kept autosaves that cannot be removed stay listed; the game goes on all the same. The
// names this version keeps them under are looked up one by one, so that the cost is the
// same over a folder of a million slots as over an empty one.
void KeptAutosaves::dropOldest(const std::string& folder, int keep, const std::string& spared) {
    try {
        const std::string autosave = autosaveIn(folder);
        std::vector<std::pair<double, std::string>> kept;  // newest first
        for (int n = 1; n <= kit::Files::MOST_ASIDE_NAMES; ++n) {
            std::string path = kit::Files::asideName(autosave, TAG, n);
            if (path == spared) continue;
            if (auto time = regularFileTime(path)) kept.emplace_back(*time, std::move(path));
        }
        std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (size_t i = static_cast<size_t>(std::max(keep, 0)); i < kept.size(); ++i) kit::Files::remove(kept[i].second);
    } catch (const kit::FileError& e) {
        std::fprintf(stderr, "Old autosaves were kept: %s\n", e.what());
    }
}
