#include "RunFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace media {

namespace {
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

RunFolder::RunFolder(std::string dir) : dir_(std::move(dir)) { fs::create_directories(dir_ + "/data"); }

void RunFolder::save(const std::string& name, const Canvas& picture) const {
  std::string target = path("data/" + name), tmp = target + ".tmp";
  if (!picture.savePng(tmp)) throw std::runtime_error("cannot write " + tmp);
  if (fs::exists(target) && slurp(target) == slurp(tmp)) {
    fs::remove(tmp);
    return;
  }
  fs::rename(tmp, target);
}

}  // namespace media
