#include "InputStamp.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "outputs/OutputFile.h"

namespace fs = std::filesystem;

namespace media {

namespace {
// FNV-1a over a file's bytes and name; a missing file still changes the digest.
void mixIntoDigest(uint64_t& h, const std::string& bytes) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001B3ull;
  }
}
}  // namespace

InputStamp::InputStamp(std::string stampFile, const std::vector<std::string>& inputs) : file_(std::move(stampFile)) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (const std::string& path : inputs) {
    mixIntoDigest(h, path);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      mixIntoDigest(h, "<missing>");
      continue;
    }
    mixIntoDigest(h, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  std::ostringstream os;
  os << std::hex << h;
  digest_ = os.str();
}

bool InputStamp::upToDate(const std::vector<std::string>& outputs) const {
  std::ifstream in(file_);
  std::string old;
  if (!(in >> old) || old != digest_) return false;
  // A link in a picture's place is not one the tool painted.
  for (const std::string& o : outputs)
    if (!fs::is_regular_file(fs::symlink_status(o))) return false;
  return true;
}

void InputStamp::save() const { outputs::OutputFile::write(file_, digest_ + "\n"); }

}  // namespace media
