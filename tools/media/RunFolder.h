#pragma once
// Where the painted pictures go: writes each one into data/ of the run folder (as every
// build step writes, outputs::OutputFile, into a folder of the build's own,
// outputs::OutputFolder), leaving a file alone when its bytes would not change, so
// rebuilding does not touch unchanged pictures.
#include <string>

#include "Canvas.h"

namespace media {

class RunFolder {
 public:
  explicit RunFolder(std::string dir);
  void save(const std::string& name, const Canvas& picture) const;  // throws on failure
  std::string path(const std::string& relative) const { return dir_ + "/" + relative; }

 private:
  std::string dir_;
};

}  // namespace media
