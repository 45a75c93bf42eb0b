#pragma once
// Remembers a digest of everything the pictures are painted from (asset sources, compiled
// catalogues, the tool itself), so a build with nothing changed skips the painting.
#include <string>
#include <vector>

namespace media {

class InputStamp {
 public:
  InputStamp(std::string stampFile, const std::vector<std::string>& inputs);
  bool upToDate(const std::vector<std::string>& outputs) const;
  void save() const;
  const std::string& digest() const { return digest_; }

 private:
  std::string file_, digest_;
};

}  // namespace media
