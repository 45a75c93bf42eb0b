/*
 * Holds one process-wide map from colour name to value, filled by load, which must run before get.
 */
#include "Palette.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace media {

std::map<std::string, Rgba>& Palette::table() {
  static std::map<std::string, Rgba> t;
  return t;
}

void Palette::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    std::string name, hex;
    // The value is read as hexadecimal. A repeated name replaces the earlier colour, and a line
    // without a second field is skipped silently.
    if (ls >> name >> hex) table()[name] = rgb(uint32_t(std::stoul(hex, nullptr, 16)));
  }
}

Rgba Palette::get(const std::string& name) {
  auto it = table().find(name);
  if (it == table().end()) throw std::runtime_error("no palette colour named " + name);
  return it->second;
}

bool Palette::has(const std::string& name) { return table().count(name) != 0; }

}  // namespace media
