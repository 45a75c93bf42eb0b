#pragma once
// Skill pictures: the 16 backgrounds (the first carries the gilded border every window frame
// is cut from), one icon per skill plus 13 pictures of spells alone, and the 27 projectiles.
#include "Catalogues.h"
#include "IconAssignments.h"
#include "KindRecipes.h"

namespace media {

class SkillPainter {
 public:
  explicit SkillPainter(const std::vector<TypeInfo>& types) : types_(types) {}
  Canvas background(int i) const;
  // A skill's icon, or a spell-only picture, as the icon table assigns it.
  static Canvas icon(const IconEntry& e);
  static Canvas projectile(int n);

 private:
  const std::vector<TypeInfo>& types_;
};

}  // namespace media
