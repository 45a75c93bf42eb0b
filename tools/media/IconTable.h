#pragma once
// Picks the symbol of a weapon, item, book or skill from its name with the keyword table
// assets/images/icons.txt.
#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace media {

struct IconChoice {
  std::string symbol;
  std::string tint;  // palette name, or empty
};

class IconTable {
 public:
  explicit IconTable(const std::string& file);
  // The head of a name ("Sword" in "Sword of Fire") decides; a match ending later wins, then a
  // longer one. Keywords of three letters or fewer must begin or end a word.
  std::optional<IconChoice> match(const std::string& name) const;

 private:
  struct Row {
    std::string keyword;
    IconChoice choice;
  };
  std::vector<Row> rows_;
};

}  // namespace media
