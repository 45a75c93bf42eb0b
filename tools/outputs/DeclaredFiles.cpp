/*
 * Reads a list file into a vector of paths, skipping empty lines and keeping the others untrimmed
 * and in order.
 */
#include "DeclaredFiles.h"

#include <fstream>
#include <stdexcept>

namespace outputs {

std::vector<std::string> DeclaredFiles::read(const std::string& listPath) {
    std::ifstream in(listPath);
    if (!in) throw std::runtime_error("cannot read " + listPath);
    std::vector<std::string> paths;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) paths.push_back(line);
    return paths;
}

} // namespace outputs
