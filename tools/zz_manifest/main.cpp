// Writes the run folder's "manifest" from the assets found there.
// Usage: quorveld_manifest <run folder> <music id list>
#include <fstream>
#include <iostream>
#include <sstream>

#include "AssetScanner.h"
#include "kit/Manifest.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quorveld_manifest <run folder> <music id list>\n";
    return 2;
  }
  std::string run = argv[1];
  manifest::AssetScanner scanner(run, manifest::AssetScanner::readIdList(argv[2]));
  std::string text = kit::Manifest::serialize(scanner.scan());
  std::string path = run + "/manifest";
  std::ifstream old(path, std::ios::binary);
  std::stringstream current;
  current << old.rdbuf();
  if (old && current.str() == text) return 0;  // unchanged: keep the file's time
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    std::cerr << "cannot write " << path << "\n";
    return 1;
  }
  return 0;
}
