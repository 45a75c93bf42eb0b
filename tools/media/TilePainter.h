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
  TilePainter(const std::string& file, const Catalogues& catalogues);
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
  Canvas plain(int id, const Plain& p) const;
  std::vector<Canvas> autotile(const Auto& a, int frame) const;
  const Catalogues& cat_;
  std::map<int, Plain> plain_;
  std::map<int, Auto> auto_;
};

}  // namespace media
