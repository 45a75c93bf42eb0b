/*
 * Matches the catalogue names against the icon table in the constructor and keeps the results in
 * four lists. The queries only read these, and the pointers they return lead into this object, so
 * they must not outlive it.
 */
#include "IconAssignments.h"

namespace media {

namespace {
std::vector<IconEntry> assign(const IconTable& table, const std::vector<NamedEntry>& list, const char* section) {
  std::vector<IconEntry> out;
  for (size_t i = 0; i < list.size(); ++i) {
    // An unnamed entry keeps its slot, so later ids still equal their index, but it never counts
    // as unresolved.
    IconEntry e{section, int(i), list[i].name, !list[i].name.empty(), std::nullopt};
    if (e.catalogued) e.choice = table.match(e.name);
    out.push_back(e);
  }
  return out;
}
}  // namespace

std::string IconEntry::describe() const {
  if (section == "spell picture" && name.empty()) return "skill picture " + std::to_string(id) + ", shown by no spell";
  return section + " " + std::to_string(id) + " '" + name + "'";
}

IconAssignments::IconAssignments(const IconTable& table, const Catalogues& cat)
    : weapons_(assign(table, cat.weapons, "weapon")),
      items_(assign(table, cat.items, "item")),
      skills_(assign(table, cat.skills, "skill")) {
  // Spell pictures are numbered on from the skills: 40 skills give 40 to 52.
  int first = int(cat.skills.size());
  for (int i = 0; i < kSpellPictures; ++i) {
    // Once the spell list has entries, a picture no named spell shows counts as unresolved.
    IconEntry e{"spell picture", first + i, "", !cat.spells.empty(), std::nullopt};
    for (const NamedEntry& s : cat.spells)
      if (s.extra == e.id && !s.name.empty()) {
        e.name = s.name;
        e.choice = table.match(s.name);
        // Stops even when the match failed; later spells sharing the picture are not tried.
        break;
      }
    spellPictures_.push_back(e);
  }
}

std::vector<const IconEntry*> IconAssignments::all() const {
  std::vector<const IconEntry*> out;
  for (const auto* list : {&weapons_, &items_, &skills_, &spellPictures_})
    for (const IconEntry& e : *list) out.push_back(&e);
  return out;
}

std::vector<const IconEntry*> IconAssignments::unresolved() const {
  std::vector<const IconEntry*> out;
  for (const IconEntry* e : all())
    if (e->unresolved()) out.push_back(e);
  return out;
}

}  // namespace media
