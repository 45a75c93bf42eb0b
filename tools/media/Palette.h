#pragma once
// The game's fixed palette, read from assets/images/palette.txt; every painter picks colours by name.
#include <map>
#include <string>

#include "Canvas.h"

namespace media {

class Palette {
 public:
  static void load(const std::string& path);
  static Rgba get(const std::string& name);  // throws on an unknown name
  static bool has(const std::string& name);

 private:
  static std::map<std::string, Rgba>& table();
};

// Short for Palette::get, for painters that pick many colours: P("navy").
inline Rgba P(const std::string& name) { return Palette::get(name); }

}  // namespace media
