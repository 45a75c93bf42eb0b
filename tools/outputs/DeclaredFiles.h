#pragma once
// The files a build step declares it writes, as the build wrote them down when it was
// configured: one path a line, relative to the run folder.
#include <string>
#include <vector>

namespace outputs {

class DeclaredFiles {
public:
    // The paths in order; std::runtime_error when the list cannot be read.
    static std::vector<std::string> read(const std::string& listPath);
};

} // namespace outputs
