#include "RunFolder.h"

#include <filesystem>
#include <stdexcept>

#include "outputs/OutputFile.h"

namespace fs = std::filesystem;

namespace media {

RunFolder::RunFolder(std::string dir) : dir_(std::move(dir)) { fs::create_directories(dir_ + "/data"); }

void RunFolder::save(const std::string& name, const Canvas& picture) const {
  const std::string target = path("data/" + name);
  outputs::OutputFile out(target);
  if (!picture.writePng(out.stream())) throw std::runtime_error("cannot write " + target);
  out.commit(true);
}

}  // namespace media
