#pragma once
// Reading the names of the tile table ("cliff (top left)", "oak trunk (left)"): the tile
// painters choose shapes and sides by the words a name holds.
#include <string>

namespace media {

// Whether name holds word anywhere, even inside a longer word.
inline bool contains(const std::string& name, const char* word) { return name.find(word) != std::string::npos; }

}  // namespace media
