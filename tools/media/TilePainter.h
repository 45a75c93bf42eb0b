#pragma once
// Map tiles: plain 32 x 32 floors, wall faces and upper-layer objects, and autotiles as six
// cells (the tile alone, its inner corners, and a 2 x 2 patch with its border), three frames
// for the animated ones. Driven by assets/images/tiles.txt and the tile catalogue.
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Catalogues.h"

namespace media {

class TilePainter {
 public:
  // namesFile: the designers' tile table (assets/data/tiles.txt); when it names the tiles,
  // pictures are chosen by name, otherwise by the id rows of `file`.
  TilePainter(const std::string& file, const std::string& namesFile, const Catalogues& catalogues);
  // Pictures of every plain tile, ids 0 to AUTOTILE_ST - 1.
  std::vector<Canvas> plainTiles() const;
  // The six cells of each autotile slot, in slot order (animated tiles give three slots).
  std::vector<Canvas> autotileCells() const;

 private:
  struct Plain {
    std::string painter, material;
  };
  struct Auto {
    std::string material, under;
  };
  struct Named {
    std::string keyword, painter, material, symbol, tint;
  };
  Canvas plain(int id, const Plain& p) const;
  const Named* byName(const std::string& name) const;
  std::string autoMaterial(int id, Auto& a) const;
  // Paints tile `id` from its name; returns how many ids the picture covered (objects that
  // span several cells are painted whole and cut into consecutive ids).
  int paintNamed(int id, std::vector<Canvas>& out) const;
  std::vector<Canvas> autotile(const Auto& a, int frame) const;
  const Catalogues& cat_;
  std::map<int, Plain> plain_;
  std::map<int, Auto> auto_;
  std::map<int, std::string> names_;
  std::vector<Named> named_;
  std::vector<std::pair<std::string, Auto>> autoNamed_;
};

}  // namespace media
