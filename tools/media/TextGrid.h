#pragma once
// Reads hand-drawn pixel pictures kept as text: a header line, then rows of characters
// where each character names a palette colour ('.' is transparent).
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"

namespace media {

struct GridPicture {
  std::string name;           // the header line after the leading '='
  std::vector<std::string> rows;
  Canvas paint(const std::map<char, Rgba>& colours) const;
};

class TextGrid {
 public:
  // Pictures open with a line "= name"; blank lines and lines starting with '#' are skipped.
  static std::vector<GridPicture> read(const std::string& path);
};

}  // namespace media
