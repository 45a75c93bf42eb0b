#pragma once
// Writes the asset manifest: an array of (id, path, type) records in the game's text
// serialization, with texts URL-encoded and repeated texts written as references.
#include <map>
#include <string>
#include <vector>

namespace manifest {

struct Entry {
  std::string id;
  std::string path;
  std::string type;  // BINARY, FONT, IMAGE, MOVIE_CLIP, MUSIC, SOUND, TEMPLATE or TEXT
};

class ManifestWriter {
 public:
  static std::string serialize(const std::vector<Entry>& entries);
  static std::string urlEncode(const std::string& text);

 private:
  void text(const std::string& s);
  std::string out_;
  std::map<std::string, int> cache_;
};

}  // namespace manifest
