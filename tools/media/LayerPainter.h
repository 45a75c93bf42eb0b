#pragma once
// Paints the 128 layer pictures of designed follower kinds (assets/images/layers.txt) on one
// shared figure, so that any race, garment, hair, hat and pair of hands stack into a person.
#include <string>
#include <vector>

#include "Canvas.h"

namespace media {

class LayerPainter {
 public:
  explicit LayerPainter(const std::string& file);
  int count() const { return int(rows_.size()); }
  Canvas paint(int cell) const;

 private:
  struct Row {
    std::string layer, style;
    std::vector<std::string> colours;
  };
  std::vector<Row> rows_;
};

}  // namespace media
