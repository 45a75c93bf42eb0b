#pragma once
// Icons of weapons, items and books: weapons and items drawn as the icon table assigns them,
// weapons tinted by their damage type, books in the colour of the skill they teach.
#include "Catalogues.h"
#include "IconAssignments.h"
#include "KindRecipes.h"

namespace media {

class ItemPainter {
 public:
  explicit ItemPainter(const std::vector<TypeInfo>& types) : types_(types) {}
  // The damage type's colour tints the weapon; a row's own tint serves the plain types.
  Canvas weapon(const NamedEntry& w, const IconEntry& e) const;
  Canvas item(const IconEntry& e) const;
  // A book's cover takes the colour of the damage type of the skill it teaches.
  Canvas book(int id, const NamedEntry& b, const std::vector<NamedEntry>& skills) const;

 private:
  Rgba typeColour(int t) const;
  const std::vector<TypeInfo>& types_;
};

}  // namespace media
