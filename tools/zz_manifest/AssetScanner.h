#pragma once
// Finds every asset in the run folder and gives each its type: pictures IMAGE, the volume
// table TEXT, sounds SOUND or MUSIC (music ids come from the sound sources), catalogues BINARY.
#include <set>
#include <string>
#include <vector>

#include "ManifestWriter.h"

namespace manifest {

class AssetScanner {
 public:
  AssetScanner(std::string runDir, std::set<std::string> musicIds);
  std::vector<Entry> scan() const;  // sorted by id
  static std::set<std::string> readIdList(const std::string& path);

 private:
  std::string typeOf(const std::string& folder, const std::string& file) const;
  std::string runDir_;
  std::set<std::string> music_;
};

}  // namespace manifest
