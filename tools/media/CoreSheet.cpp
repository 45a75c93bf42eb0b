/*
 * Builds the whole sheet in the constructor, one section after another, by asking a painter for
 * each picture and pasting it at the place the layout gives. The catalogues set how many pictures
 * a section gets, and the text files in the images folder say what they look like. Whole pictures
 * go through putIndex, quarter pictures through putQuarter, and autotiles through putCell, since
 * their indices do not map one to one onto cells.
 */
#include "CoreSheet.h"

#include <stdexcept>

#include "IconAssignments.h"
#include "IconPainter.h"
#include "IconTable.h"
#include "ItemPainter.h"
#include "KindRecipes.h"
#include "LayerPainter.h"
#include "SkillPainter.h"
#include "TilePainter.h"

namespace media {

// The sheet's height comes from layout_, so layout_ must stay declared before sheet_. File names
// are appended directly to images, which therefore has to end in a separator.
CoreSheet::CoreSheet(const std::string& images, const Catalogues& cat)
    : layout_(cat), sheet_(1024, 32 * layout_.rows()) {
  KindRecipes recipes(images + "creatures.txt", images + "types.txt");
  IconTable icons(images + "icons.txt");
  const auto& types = recipes.types();

  for (int i = 0; i < 32; ++i) putQuarter(CoreLayout::kAttrSt + i, IconPainter::smallIcon(i, types));
  for (int i = 0; i < 12; ++i) putIndex(CoreLayout::kMiscSt + i, IconPainter::menuPicture(i));
  // The seed depends on the kind's number alone, so a kind gets the same seed on each run.
  for (size_t k = 0; k < cat.kinds.size(); ++k)
    putIndex(CoreLayout::kFollowerSt + int(k),
             CreaturePainter::paint(recipes.recipeFor(int(k), cat.kinds[k]), unsigned(k) * 977u + 13u));

  IconAssignments assigned(icons, cat);
  // Stops before the assigned icons are used, naming the first entry that has none.
  if (auto missing = assigned.unresolved(); !missing.empty())
    throw std::runtime_error("icons.txt: no keyword matches " + missing.front()->describe());
  ItemPainter items(types);
  for (size_t i = 0; i < cat.weapons.size(); ++i)
    putIndex(layout_.equipmentSt + int(i), items.weapon(cat.weapons[i], assigned.weapons()[i]));
  for (size_t i = 0; i < cat.items.size(); ++i) putIndex(layout_.itemSt + int(i), items.item(assigned.items()[i]));
  for (size_t i = 0; i < cat.books.size(); ++i) putIndex(layout_.bookSt + int(i), items.book(int(i), cat.books[i], cat.skills));
  for (int i = 0; i < 17; ++i) putIndex(layout_.eventSt + i, IconPainter::eventPicture(i));

  SkillPainter skills(types);
  for (int i = 0; i < 16; ++i) putIndex(layout_.skillBg + i, skills.background(i));
  for (size_t i = 0; i < cat.skills.size(); ++i) putIndex(layout_.skillSt + int(i), SkillPainter::icon(assigned.skills()[i]));
  for (int i = 0; i < IconAssignments::kSpellPictures; ++i)
    putIndex(layout_.skillExtraSt + i, SkillPainter::icon(assigned.spellPictures()[size_t(i)]));
  // The layout leaves 40 - 13 = 27 cells between projectileSt and customSt.
  for (int i = 0; i < 27; ++i) putIndex(layout_.projectileSt + i, SkillPainter::projectile(i));

  LayerPainter layers(images + "layers.txt");
  for (int i = 0; i < CoreLayout::kCustomLength; ++i) putIndex(layout_.customSt + i, layers.paint(i));

  TilePainter tiles(images + "tiles.txt", images + "../data/tiles.txt", cat);
  auto plain = tiles.plainTiles();
  for (size_t i = 0; i < plain.size(); ++i) putIndex(layout_.tileSt + int(i), plain[i]);
  auto autos = tiles.autotileCells();
  for (size_t i = 0; i < autos.size(); ++i) putCell(layout_.autotileCell(0) + int(i), autos[i]);
}

void CoreSheet::putCell(int cell, const Canvas& c) { sheet_.paste(c, (cell % 32) * 32, (cell / 32) * 32); }

// Index 13 is quarter 5: cell 1, part 1, pasted at x = 32 + 16, y = 0. The row is not worked out,
// so this serves the sheet's first row of cells.
void CoreSheet::putQuarter(int attrIndex, const Canvas& c) {
  int q = attrIndex - CoreLayout::kAttrSt, cell = q / 4, part = q % 4;
  sheet_.paste(c, cell * 32 + (part % 2) * 16, (part / 2) * 16);
}

}  // namespace media
