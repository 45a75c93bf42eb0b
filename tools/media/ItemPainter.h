#pragma once
// Icons of weapons, items and books, chosen from their names, tinted by their damage type.
#include "Catalogues.h"
#include "IconTable.h"
#include "KindRecipes.h"

namespace media {

class ItemPainter {
 public:
  ItemPainter(const IconTable& icons, const std::vector<TypeInfo>& types) : icons_(icons), types_(types) {}
  Canvas weapon(int id, const NamedEntry& w) const;
  Canvas item(int id, const NamedEntry& it) const;
  // A book's cover takes the colour of the damage type of the skill it teaches.
  Canvas book(int id, const NamedEntry& b, const std::vector<NamedEntry>& skills) const;

 private:
  Canvas icon(const std::string& symbol, Rgba tint) const;
  Rgba typeColour(int t) const;
  const IconTable& icons_;
  const std::vector<TypeInfo>& types_;
};

}  // namespace media
