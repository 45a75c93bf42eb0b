// Writes the run folder's "manifest" from the assets found there, and beside it the
// list the game checks its files against at start ("checksums": the manifest and every
// file it names, with their sizes and digests).
// Usage: quorveld_manifest <run folder> <music id list>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "AssetScanner.h"
#include "kit/FileDigests.h"
#include "kit/Manifest.h"

namespace {

constexpr const char* MANIFEST = "manifest";
constexpr const char* CHECKSUMS = "checksums";

// Writes the file unless it already holds the text: an unchanged file keeps its time.
bool writeIfChanged(const std::string& path, const std::string& text) {
  std::ifstream old(path, std::ios::binary);
  std::stringstream current;
  current << old.rdbuf();
  if (old && current.str() == text) return true;
  old.close();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    std::cerr << "cannot write " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quorveld_manifest <run folder> <music id list>\n";
    return 2;
  }
  std::string run = argv[1];
  manifest::AssetScanner scanner(run, manifest::AssetScanner::readIdList(argv[2]));
  const auto records = scanner.scan();
  if (!writeIfChanged(run + "/" + MANIFEST, kit::Manifest::serialize(records))) return 1;
  std::vector<std::string> files{MANIFEST};
  for (const auto& r : records) files.push_back(r.path);
  try {
    if (!writeIfChanged(run + "/" + CHECKSUMS, kit::FileDigests::describe(run, files))) return 1;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
