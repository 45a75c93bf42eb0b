#pragma once
// Skill pictures: the 16 backgrounds (the first carries the gilded border every window frame
// is cut from), one icon per skill plus 13 spare spell pictures, and the 27 projectiles.
#include "Catalogues.h"
#include "IconTable.h"
#include "KindRecipes.h"

namespace media {

class SkillPainter {
 public:
  SkillPainter(const IconTable& icons, const std::vector<TypeInfo>& types) : icons_(icons), types_(types) {}
  Canvas background(int i) const;
  Canvas skill(int id, const NamedEntry& s) const;
  Canvas spare(int i) const;
  static Canvas projectile(int n);

 private:
  const IconTable& icons_;
  const std::vector<TypeInfo>& types_;
};

}  // namespace media
