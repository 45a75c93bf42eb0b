#pragma once
// The run folder's "manifest" and the list the game checks at start beside it
// ("checksums"), made from the build steps' records (StepRecord) alone: a file no step
// declares is never listed, whatever lies in the run folder, and a digest on the list is
// the one taken when the step wrote the file, never one of a file found damaged later.
// Each asset gets its type from where it lies: pictures IMAGE, the volume table TEXT,
// sounds SOUND or MUSIC (music ids come from the sound sources), catalogues BINARY.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/AssetLibrary.h"
#include "kit/AssetType.h"
#include "kit/FileDigests.h"

namespace outputs {

class AssetList {
public:
    static constexpr const char* MANIFEST = kit::AssetLibrary::MANIFEST;
    static constexpr const char* CHECKSUMS = kit::FileDigests::RUN_LIST;

    // std::runtime_error when a record does not read, two steps declare one file, or a
    // file has no asset type.
    AssetList(const std::vector<std::string>& recordPaths, std::set<std::string> musicIds);

    std::string manifest() const;
    // The manifest's line, then every recorded file's, by path.
    std::string checksums(const std::string& manifestText) const;

    static std::set<std::string> readIdList(const std::string& path);

private:
    std::optional<kit::AssetType> typeOf(const std::string& path) const;

    std::vector<kit::FileDigests::Entry> files_;  // by path
    std::set<std::string> music_;
};

} // namespace outputs
