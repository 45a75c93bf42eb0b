#include "RunFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "outputs/OutputFile.h"
#include "outputs/OutputFolder.h"

namespace media {

RunFolder::RunFolder(std::string dir) : dir_(std::move(dir)) {
  for (const auto& line : outputs::OutputFolder::make(dir_, "data")) std::printf("%s\n", line.c_str());
}

void RunFolder::save(const std::string& name, const Canvas& picture) const {
  const std::string target = path("data/" + name);
  outputs::OutputFile out(target);
  // The writer's reason, as the failed write left it (a full disk, a file-size limit).
  if (!picture.writePng(out.stream()))
    throw std::runtime_error("cannot write " + target + ": " + std::strerror(errno ? errno : EIO));
  out.commit(true);
}

}  // namespace media
