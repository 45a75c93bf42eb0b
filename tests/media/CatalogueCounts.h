#pragma once
// Counts the records of the compiled catalogues in the run folder, independently of the media
// tool, so the core sheet can be checked against the layout the game computes from them.
// Missing files count as the standard sizes the game's rules fix.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace media_test {

struct CatalogueCounts {
  int kinds = 131, weapons = 42, items = 31, books = 30, skills = 99;
  int upperSt = 92, autotileSt = 227, animSt = 250, upperAutoSt = 255, torch = 258;

  static CatalogueCounts load() {
    CatalogueCounts c;
    std::vector<uint8_t> b;
    // Each lambda skips one record and returns false at the end of the bytes.
    auto count = [&](const char* file, int& n, auto skip) {
      if (!read(file, b)) return;
      size_t pos = 0;
      n = 0;
      while (pos < b.size()) { skip(pos, n); ++n; }
    };
    auto text = [&](size_t& pos) { pos += 2 + (size_t(b[pos]) << 8 | b[pos + 1]); };
    count("data/followers", c.kinds, [&](size_t& p, int id) { text(p); text(p); p += 17 + (id > 130 ? 8 : 0); });
    count("data/equipment", c.weapons, [&](size_t& p, int) { text(p); text(p); p += 5 + 4 + 1 + 2; });
    count("data/items", c.items, [&](size_t& p, int) { text(p); text(p); p += 3; });
    count("data/books", c.books, [&](size_t& p, int) { text(p); p += 8; });
    count("data/skills", c.skills, [&](size_t& p, int) { text(p); text(p); p += 9; });
    if (read("data/tiles", b)) {
      c.upperSt = c.autotileSt = c.animSt = c.upperAutoSt = -1;
      int n = int(b.size() / 3);
      for (int id = 0; id < n; ++id) {
        int layer = b[3 * id] & 0x7F, placement = int8_t(b[3 * id + 1]);
        if (c.upperSt < 0 && layer) c.upperSt = id;
        if (placement == 1 || placement == 3) {
          if (c.autotileSt < 0) c.autotileSt = id;
          if (layer && c.upperAutoSt < 0) c.upperAutoSt = id;
          if (placement == 3 && c.animSt < 0) c.animSt = id;
        }
      }
      c.torch = n;
    }
    return c;
  }

  // Section starts, as the game computes them.
  int equipmentSt() const { return 52 + kinds; }
  int itemSt() const { return equipmentSt() + weapons; }
  int skillBg() const { return itemSt() + items + books + 17; }
  int skillSt() const { return skillBg() + 16; }
  int projectileSt() const { return skillSt() + skills + 13; }
  int customSt() const { return skillSt() + skills + 40; }
  int tileSt() const { return customSt() + 128; }
  int autoTileSt() const { return tileSt() + autotileSt; }
  int autotileSlots() const { return (animSt - autotileSt) + 3 * (upperAutoSt - animSt) + (torch - upperAutoSt); }

 private:
  static bool read(const char* path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
  }
};

}  // namespace media_test
