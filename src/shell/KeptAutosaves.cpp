#include "shell/KeptAutosaves.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

#include "kit/Files.h"
#include "shell/Main.h"

namespace {

std::string autosaveIn(const std::string& folder) { return folder + "/" + Main::AUTOSAVE; }

bool isRegularEntry(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFree(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

} // namespace

bool KeptAutosaves::isKept(std::string_view slot) { return isKeptAs(slot, TAG) || isKeptAs(slot, EARLIER_TAG); }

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

// Kept autosaves that cannot be listed or removed stay listed; the game goes on all the same.
void KeptAutosaves::dropOldest(const std::string& folder, int keep, const std::string& spared) {
    try {
        std::vector<std::pair<double, std::string>> kept;  // newest first
        for (const auto& name : kit::Files::listDirectory(folder)) {
            const std::string path = folder + "/" + name;
            if (!isKeptAs(name, TAG) || path == spared || !isRegularEntry(path)) continue;
            kept.emplace_back(kit::Files::modificationTime(path), path);
        }
        std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (size_t i = static_cast<size_t>(std::max(keep, 0)); i < kept.size(); ++i) kit::Files::remove(kept[i].second);
    } catch (const kit::FileError& e) {
        std::fprintf(stderr, "Old autosaves were kept: %s\n", e.what());
    }
}
