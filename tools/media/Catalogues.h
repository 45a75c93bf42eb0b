#pragma once
// What the media tool needs from the compiled catalogues in the run folder: the names and
// kinds of things to draw, and the counts that decide the core sheet's layout. When a
// catalogue has not been built yet, the counts the game's rules fix are used instead.
#include <string>
#include <vector>

namespace media {

struct NamedEntry {
  std::string name, desc;
  int type = 0, type2 = -1;  // damage types; -1 none
  int extra = 0;             // weapons: 1 ranged; books: skill id; items: target; kinds: packed byte;
                             // spells: the skill picture number shown for the spell
  int projectile = 0;        // weapons only
};

struct TileEntry {
  bool blocking = false;
  int layer = 0, placement = 0, offset = 0;
};

struct Catalogues {
  std::vector<NamedEntry> kinds, weapons, items, books, skills, spells;
  std::vector<TileEntry> tiles;
  int upperSt = 92, autotileSt = 227, autotileAnimSt = 250, autotileUpperSt = 255;
  bool fromFiles = false;  // true when the compiled files were found

  static Catalogues load(const std::string& runDir);
  int autotileSlots() const;  // slots of 24 quarters, animated tiles counting three
  void computeSections();
};

}  // namespace media
