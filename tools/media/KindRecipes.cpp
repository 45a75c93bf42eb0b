#include "KindRecipes.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Palette.h"

namespace media {

KindRecipes::KindRecipes(const std::string& creaturesFile, const std::string& typesFile) {
  std::ifstream t(typesFile);
  if (!t) throw std::runtime_error("cannot read " + typesFile);
  std::string line;
  while (std::getline(t, line)) {
    std::istringstream ls(line);
    int idx;
    TypeInfo info;
    if (line.empty() || line[0] == '#' || !(ls >> idx >> info.name >> info.colour >> info.symbol)) continue;
    if (idx != int(types_.size())) throw std::runtime_error(typesFile + ": types must be listed in order");
    types_.push_back(info);
  }
  std::ifstream in(creaturesFile);
  if (!in) throw std::runtime_error("cannot read " + creaturesFile);
  for (int n = 1; std::getline(in, line); ++n) {
    std::istringstream ls(line);
    std::string kind;
    Row row;
    row.line = n;
    if (line.empty() || line[0] == '#' || !(ls >> kind)) continue;
    if (!(ls >> row.key >> row.recipe.plan >> row.recipe.body >> row.recipe.accent))
      throw std::runtime_error(creaturesFile + ":" + std::to_string(n) + ": expected key, plan, body and accent");
    if (!CreaturePainter::knownPlan(row.recipe.plan))
      throw std::runtime_error(creaturesFile + ":" + std::to_string(n) + ": unknown body plan " + row.recipe.plan);
    for (std::string f; ls >> f;) row.recipe.features.insert(f);
    row.recipe.source = kind + " " + row.key;
    if (kind == "word") {
      row.words = KeywordMatcher(row.key);
      words_.push_back(row);
    }
    else if (kind == "type") byType_[std::stoi(row.key)] = row;
    else if (kind == "id") byId_[std::stoi(row.key)] = row;
    else throw std::runtime_error(creaturesFile + ":" + std::to_string(n) + ": unknown entry " + kind);
  }
}

CreatureRecipe KindRecipes::resolve(CreatureRecipe r, const NamedEntry& kind) const {
  auto typeColour = [&](int t, const std::string& fallback) {
    return t >= 0 && t < int(types_.size()) ? types_[size_t(t)].colour : fallback;
  };
  if (r.body == "type1") r.body = typeColour(kind.type, "grey");
  if (r.body == "type2") r.body = typeColour(kind.type2, typeColour(kind.type, "grey"));
  if (r.accent == "type1") r.accent = typeColour(kind.type, "white");
  if (r.accent == "type2") r.accent = typeColour(kind.type2, "white");
  if (r.accent == r.body) r.accent = r.body == "white" ? "silver" : "white";
  if (!Palette::has(r.body) || !Palette::has(r.accent)) throw std::runtime_error("recipe names an unknown colour");
  return r;
}

CreatureRecipe KindRecipes::recipeFor(int id, const NamedEntry& kind) const {
  if (auto it = byId_.find(id); it != byId_.end()) return resolve(it->second.recipe, kind);
  if (kind.name.empty()) {
    // No catalogue yet: give every kind a different entry of the table so none look alike.
    return resolve(words_[size_t(id * 7) % words_.size()].recipe, kind);
  }
  // The head noun of a name usually comes last ("Fire Drake", "Stone Golem"): the keyword whose
  // match ends at the later word wins, then the one that pins down more letters.
  std::vector<std::string> name = KeywordMatcher::words(kind.name);
  const Row* best = nullptr;
  size_t bestEnd = 0;
  std::vector<const Row*> all;
  for (const Row& w : words_) {
    size_t end = w.words->endIn(name);
    if (!end) continue;
    all.push_back(&w);
    if (!best || end > bestEnd || (end == bestEnd && w.words->weight() > best->words->weight())) {
      best = &w;
      bestEnd = end;
    }
  }
  CreatureRecipe r;
  if (best) {
    r = best->recipe;
    // Other words of the name add their features when they describe the same body plan
    // ("Skeleton Archer" is a skeleton with a bow); words the chosen keyword took part in
    // add nothing ("Tusked Guard" as a whole is not the sum of "Tusked" and "Guard").
    size_t bestFirst = bestEnd - best->words->wordCount();
    for (const Row* w : all)
      if (w != best && w->recipe.plan == r.plan && w->words->endIn(name) <= bestFirst) {
        r.features.insert(w->recipe.features.begin(), w->recipe.features.end());
        if (w->recipe.features.count("skeleton")) r.body = "bone";
      }
  } else {
    auto it = byType_.find(kind.type);
    r = it != byType_.end() ? it->second.recipe : byType_.at(0).recipe;
  }
  return resolve(r, kind);
}

}  // namespace media
