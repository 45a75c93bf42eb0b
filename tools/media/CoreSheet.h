#pragma once
// Assembles "data/core.png": 1024 pixels wide, 32 x 32 cells in reading order, every section
// placed where the game's index arithmetic looks for it.
#include <string>

#include "Canvas.h"
#include "Catalogues.h"
#include "CoreLayout.h"

namespace media {

class CoreSheet {
 public:
  CoreSheet(const std::string& imagesDir, const Catalogues& catalogues);
  const Canvas& picture() const { return sheet_; }
  const CoreLayout& layout() const { return layout_; }

 private:
  void putCell(int cell, const Canvas& c);
  void putIndex(int index, const Canvas& c) { putCell(CoreLayout::cellOf(index), c); }
  void putQuarter(int attrIndex, const Canvas& c);
  CoreLayout layout_;
  Canvas sheet_;
};

}  // namespace media
