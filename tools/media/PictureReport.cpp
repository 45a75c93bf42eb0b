/*
 * Writes one tab-separated line per icon entry and then one per creature kind, throwing if the
 * file cannot be opened or a write fails.
 */
#include "PictureReport.h"

#include <fstream>
#include <stdexcept>

namespace media {

namespace {
std::string orDash(const std::string& s) { return s.empty() ? "-" : s; }
}  // namespace

void PictureReport::write(const std::string& path, const IconAssignments& icons, const KindRecipes& kinds,
                          const Catalogues& cat) {
  std::ofstream out(path);
  if (!out) throw std::runtime_error("cannot write " + path);
  for (const IconEntry* e : icons.all()) {
    out << e->section << '\t' << e->id << '\t' << orDash(e->name) << '\t';
    // An entry without a choice gets four dashes, keeping its line at seven columns.
    if (e->choice)
      out << e->choice->keyword << '\t' << e->choice->symbol << '\t' << orDash(e->choice->tint) << '\t' << orDash(e->choice->badge);
    else
      out << "-\t-\t-\t-";
    out << '\n';
  }
  for (size_t k = 0; k < cat.kinds.size(); ++k) {
    CreatureRecipe r = kinds.recipeFor(int(k), cat.kinds[k]);
    std::string features;
    for (const std::string& f : r.features) features += (features.empty() ? "" : ",") + f;
    out << "kind\t" << k << '\t' << orDash(cat.kinds[k].name) << '\t' << r.source << '\t' << r.plan << '\t' << r.body
        << '\t' << r.accent << '\t' << orDash(features) << '\n';
  }
  // A failed stream stays failed, so one test after both loops also covers errors from earlier
  // lines.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace media
