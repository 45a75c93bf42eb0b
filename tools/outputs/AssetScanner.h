#pragma once
// Finds every asset in the run folder and gives each its type: pictures IMAGE, the volume
// table TEXT, sounds SOUND or MUSIC (music ids come from the sound sources), catalogues BINARY.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/AssetType.h"

namespace manifest {

class AssetScanner {
 public:
  AssetScanner(std::string runDir, std::set<std::string> musicIds);
  std::vector<kit::AssetData> scan() const;  // sorted by id
  static std::set<std::string> readIdList(const std::string& path);

 private:
  std::optional<kit::AssetType> typeOf(const std::string& folder, const std::string& file) const;
  std::string runDir_;
  std::set<std::string> music_;
};

}  // namespace manifest
