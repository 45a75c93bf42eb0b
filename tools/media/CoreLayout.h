#pragma once
// The index space of the core sheet: where each section starts, computed from the catalogue
// lengths exactly as the game computes it, and which 32 x 32 cell an index lands in.
#include "Catalogues.h"

namespace media {

struct CoreLayout {
  static constexpr int kAttrSt = 8, kMiscSt = 40, kFollowerSt = 52, kCustomLength = 128;
  int equipmentSt = 0, itemSt = 0, bookSt = 0, eventSt = 0, skillBg = 0, skillSt = 0, skillExtraSt = 0,
      projectileSt = 0, customSt = 0, tileSt = 0, autoTileSt = 0;
  int autotileSlots = 0;

  explicit CoreLayout(const Catalogues& c);
  // Cell (in reading order on a 32-cell-wide sheet) of a whole-cell index.
  static int cellOf(int index) { return index - 32; }
  // First cell of autotile slot s; the slot takes this cell and the five that follow.
  int autotileCell(int slot) const { return cellOf(autoTileSt) + 6 * slot; }
  int cellCount() const { return cellOf(autoTileSt) + 6 * autotileSlots; }
  int rows() const { return (cellCount() + 31) / 32; }
};

}  // namespace media
