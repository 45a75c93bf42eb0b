#include "ItemPainter.h"

#include "Palette.h"
#include "Symbols.h"

namespace media {

namespace {
// What an item is drawn as before the catalogue names it: the uses its id is known for.
const char* kItemDefaults[] = {"apple", "bread", "potion", "potion", "herb", "meat", "rope", "mushroom", "potion",
                               "egg", "amulet", "orb", "gem", "ring", "feather", "book", "bell", "mirror",
                               "key", "letter", "planks", "skull", "crystal", "torch", "bucket", "waterbucket",
                               "flute", "horn", "statue", "hourglass", "potion"};
const char* kMeleeDefaults[] = {"fist", "sword", "axe", "spear", "hammer", "dagger", "club", "trident", "scythe", "claw", "staff"};
const char* kRangedDefaults[] = {"sling", "bow", "crossbow", "wand", "bow", "crossbow", "wand"};
}  // namespace

Rgba ItemPainter::typeColour(int t) const {
  if (t < 0 || t >= int(types_.size()) || t == 0 || t == 7 || t == 8) return {};
  return Palette::get(types_[size_t(t)].colour);
}

Canvas ItemPainter::icon(const std::string& symbol, Rgba tint) const {
  Canvas c(32, 32);
  Symbols::draw(c, symbol, 3, 3, 26, tint);
  c.shadeEdges(0.82, 1.1);
  c.outline(Palette::get("outline"));
  return c;
}

Canvas ItemPainter::weapon(int id, const NamedEntry& w) const {
  auto m = icons_.match(w.name);
  std::string symbol;
  Rgba tint = typeColour(w.type);
  if (m) {
    symbol = m->symbol;
    if (!tint.a && !m->tint.empty()) tint = Palette::get(m->tint);
  } else if (w.extra) {
    symbol = kRangedDefaults[size_t(id) % std::size(kRangedDefaults)];
  } else {
    symbol = kMeleeDefaults[size_t(id) % std::size(kMeleeDefaults)];
  }
  // The two "no weapon" entries (bare hands and nothing to shoot) read as a fist and a stone.
  if (!m && (id == 0 || id == 21)) symbol = id == 0 ? "fist" : "sling";
  return icon(symbol, tint);
}

Canvas ItemPainter::item(int id, const NamedEntry& it) const {
  auto m = icons_.match(it.name);
  if (m) return icon(m->symbol, m->tint.empty() ? Rgba{} : Palette::get(m->tint));
  return icon(kItemDefaults[size_t(id) % std::size(kItemDefaults)], {});
}

Canvas ItemPainter::book(int id, const NamedEntry& b, const std::vector<NamedEntry>& skills) const {
  bool named = !b.name.empty() && b.extra >= 0 && b.extra < int(skills.size());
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
