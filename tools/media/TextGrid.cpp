/*
 * Turns a text file into named character grids, and a grid into pixels through a colour map
 * supplied only at paint time.
 */
#include "TextGrid.h"

#include <fstream>
#include <stdexcept>

namespace media {

Canvas GridPicture::paint(const std::map<char, Rgba>& colours) const {
  size_t w = 0;
  for (auto& r : rows) w = std::max(w, r.size());
  Canvas c(int(w), int(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      // A character missing from the map leaves its pixel as the new canvas had it.
      auto it = colours.find(rows[y][x]);
      if (it != colours.end()) c.set(int(x), int(y), it->second);
    }
  return c;
}

std::vector<GridPicture> TextGrid::read(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<GridPicture> out;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '=') {
      size_t s = line.find_first_not_of(" ", 1);
      out.push_back({s == std::string::npos ? "" : line.substr(s), {}});
    } else if (!out.empty()) {
      // Rows before the first header are dropped, since no picture is open to take them.
      out.back().rows.push_back(line);
    }
  }
  return out;
}

}  // namespace media
