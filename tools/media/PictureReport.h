#pragma once
// A plain-text account of how the core sheet draws every named thing: for each weapon, item,
// skill and spell-only picture the icon table's row that drew it, for each follower kind the
// creature table's entry and the recipe it gave. One line per picture, fields split by tabs:
//   weapon|item|skill|spell picture  id  name  keyword|-  symbol|-  tint|-  badge|-
//   kind  id  name  entry  plan  body  accent  features (comma-separated)
#include <string>

#include "Catalogues.h"
#include "IconAssignments.h"
#include "KindRecipes.h"

namespace media {

class PictureReport {
 public:
  static void write(const std::string& path, const IconAssignments& icons, const KindRecipes& kinds,
                    const Catalogues& catalogues);
};

}  // namespace media
