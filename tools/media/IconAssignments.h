#pragma once
// Which row of the icon table draws each weapon, item, skill and spell-only picture of the
// core sheet, decided once from the catalogues' names so the sheet, the report and the
// build's check agree. A spell-only picture takes the name of the first spell that shows it.
#include <optional>
#include <string>
#include <vector>

#include "Catalogues.h"
#include "IconTable.h"

namespace media {

struct IconEntry {
  std::string section;      // "weapon", "item", "skill" or "spell picture"
  int id = 0;               // catalogue id; for spell pictures the skill picture number
  std::string name;         // empty when the catalogue is missing or no spell shows the picture
  bool catalogued = false;  // whether the catalogue naming it was built
  std::optional<IconChoice> choice;
  // A picture that must be drawn from the table but that no row draws.
  bool unresolved() const { return catalogued && !choice; }
  std::string describe() const;
};

class IconAssignments {
 public:
  static constexpr int kSpellPictures = 13;
  IconAssignments(const IconTable& table, const Catalogues& catalogues);
  const std::vector<IconEntry>& weapons() const { return weapons_; }
  const std::vector<IconEntry>& items() const { return items_; }
  const std::vector<IconEntry>& skills() const { return skills_; }
  const std::vector<IconEntry>& spellPictures() const { return spellPictures_; }
  // Every entry in sheet order, and those of them no row draws.
  std::vector<const IconEntry*> all() const;
  std::vector<const IconEntry*> unresolved() const;

 private:
  std::vector<IconEntry> weapons_, items_, skills_, spellPictures_;
};

}  // namespace media
