#pragma once
// Chooses how each follower kind is drawn from its name and damage types, using the recipe
// table assets/images/creatures.txt and the type colours of assets/images/types.txt.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Catalogues.h"
#include "CreaturePainter.h"
#include "KeywordMatcher.h"

namespace media {

struct TypeInfo {
  std::string name, colour, symbol;
};

class KindRecipes {
 public:
  KindRecipes(const std::string& creaturesFile, const std::string& typesFile);
  CreatureRecipe recipeFor(int id, const NamedEntry& kind) const;
  const std::vector<TypeInfo>& types() const { return types_; }

 private:
  struct Row {
    std::string key;  // keyword, or the number of a type or id
    CreatureRecipe recipe;
    int line = 0;
    std::optional<KeywordMatcher> words;  // word entries only
  };
  CreatureRecipe resolve(CreatureRecipe r, const NamedEntry& kind) const;
  std::vector<Row> words_;
  std::map<int, Row> byType_, byId_;
  std::vector<TypeInfo> types_;
};

}  // namespace media
