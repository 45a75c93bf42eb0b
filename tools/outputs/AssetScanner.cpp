/*
 * Builds asset records by looking at what lies in the run folder's data and sound folders. scan()
 * walks both, asks typeOf for each file's type and leaves out files that get none. The music ids
 * given to the constructor decide which .ogg files are music.
 */
#include "AssetScanner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace manifest {

namespace {
// Files the game itself writes beside its data; they are not shipped assets.
const std::set<std::string> kPlayerFiles = {"custom_followers"};
}  // namespace

AssetScanner::AssetScanner(std::string runDir, std::set<std::string> musicIds)
    : runDir_(std::move(runDir)), music_(std::move(musicIds)) {}

std::set<std::string> AssetScanner::readIdList(const std::string& path) {
  std::set<std::string> ids;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    line.erase(0, line.find_first_not_of(" \t"));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (!line.empty() && line[0] != '#') ids.insert(line);
  }
  return ids;
}

std::optional<kit::AssetType> AssetScanner::typeOf(const std::string& folder, const std::string& file) const {
  using kit::AssetType;
  fs::path p(file);
  std::string ext = p.extension().string();
  if (folder == "sound") {
    if (ext != ".ogg") return std::nullopt;
    return music_.count(p.stem().string()) ? AssetType::MUSIC : AssetType::SOUND;
  }
  if (ext == ".png") return AssetType::IMAGE;
  if (ext == ".xml" || ext == ".txt") return AssetType::TEXT;
  // The player's own files are matched by full name, and only here, where a file has no extension.
  if (ext.empty() && !kPlayerFiles.count(file)) return AssetType::BINARY;
  return std::nullopt;
}

std::vector<kit::AssetData> AssetScanner::scan() const {
  std::vector<kit::AssetData> out;
  for (const char* folder : {"data", "sound"}) {
    fs::path dir = fs::path(runDir_) / folder;
    // A missing folder adds nothing; iterating over it would throw.
    if (!fs::is_directory(dir)) continue;
    for (const auto& f : fs::directory_iterator(dir)) {
      if (!f.is_regular_file()) continue;
      std::string name = f.path().filename().string();
      if (name.empty() || name[0] == '.') continue;
      auto type = typeOf(folder, name);
      if (!type) continue;
      // The id uses a forward slash, as in "data/core.png", and serves as the path too.
      std::string id = std::string(folder) + "/" + name;
      out.push_back({id, id, *type});
    }
  }
  // Directory order is unspecified, so sorting keeps the result the same from run to run.
  std::sort(out.begin(), out.end(), [](const kit::AssetData& a, const kit::AssetData& b) { return a.id < b.id; });
  return out;
}

}  // namespace manifest
