/*
 * Chains the section starts by adding each length to the start before it, so a catalogue that
 * grows moves the later sections; with 131 kinds, weapons start at 52 + 131 = 183.
 */
#include "CoreLayout.h"

namespace media {

CoreLayout::CoreLayout(const Catalogues& c) {
  int kinds = int(c.kinds.size()), skills = int(c.skills.size());
  equipmentSt = kFollowerSt + kinds;
  itemSt = equipmentSt + int(c.weapons.size());
  bookSt = itemSt + int(c.items.size());
  eventSt = bookSt + int(c.books.size());
  skillBg = eventSt + 17;
  skillSt = skillBg + 16;
  skillExtraSt = skillSt + skills;
  projectileSt = skillSt + skills + 13;
  customSt = skillSt + skills + 40;
  tileSt = customSt + kCustomLength;
  autoTileSt = tileSt + c.autotileSt;
  autotileSlots = c.autotileSlots();
}

}  // namespace media
