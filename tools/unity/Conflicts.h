#pragma once
// Whether two files may share a unity batch, and if not, why: each problem is a line
// naming both places.
#include "FileScope.h"

#include <string>
#include <vector>

namespace unitybatches {

struct Source {
    std::string path;
    FileScope scope;
};

// What `earlier` would lend to `later` if `later` followed it in one batch.
std::vector<std::string> conflicts(const Source& earlier, const Source& later);

// Either way round: the two files must go to different batches.
bool clash(const Source& a, const Source& b);

} // namespace unitybatches
