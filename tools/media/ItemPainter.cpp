/*
 * Chooses colours for weapons, items and books, then leaves weapons and items to IconPicture and
 * draws books itself. The type list is held by reference, so it must outlive the painter.
 */
#include "ItemPainter.h"

#include "IconPicture.h"
#include "Palette.h"
#include "Symbols.h"

namespace media {

Rgba ItemPainter::typeColour(int t) const {
  // An empty colour means no tint, which weapon() recognises by its zero alpha before it turns to
  // the row's own tint.
  if (t < 0 || t >= int(types_.size()) || t == 0 || t == 7 || t == 8) return {};
  return Palette::get(types_[size_t(t)].colour);
}

Canvas ItemPainter::weapon(const NamedEntry& w, const IconEntry& e) const {
  if (!e.choice) return IconPicture::unnamed(3);
  Rgba tint = typeColour(w.type);
  if (!tint.a && !e.choice->tint.empty()) tint = Palette::get(e.choice->tint);
  return IconPicture::paint(*e.choice, tint, 3);
}

Canvas ItemPainter::item(const IconEntry& e) const {
  if (!e.choice) return IconPicture::unnamed(3);
  return IconPicture::paint(*e.choice, e.choice->tint.empty() ? Rgba{} : Palette::get(e.choice->tint), 3);
}

Canvas ItemPainter::book(int id, const NamedEntry& b, const std::vector<NamedEntry>& skills) const {
  bool named = !b.name.empty() && b.extra >= 0 && b.extra < int(skills.size());
  // Without a usable skill the id picks the type, so id 20 gives type 3. A type outside the list
  // gives a dark red cover without a symbol.
  int t = named ? skills[size_t(b.extra)].type : id % 17;
  Rgba cover = t >= 0 && t < int(types_.size()) ? Palette::get(types_[size_t(t)].colour).shade(0.75)
                                                 : Palette::get("darkred");
  Canvas c(32, 32);
  Symbols::draw(c, "book", 2, 2, 28, cover);
  // The type's symbol embossed on the cover.
  if (t >= 0 && t < int(types_.size())) Symbols::draw(c, types_[size_t(t)].symbol, 12, 11, 10, {});
  c.shadeEdges(0.82, 1.1);
  c.outline(Palette::get("outline"));
  return c;
}

}  // namespace media
