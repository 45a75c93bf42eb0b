#pragma once
// Picks the symbol of a weapon, item, book, skill or spell from its name with the keyword
// table assets/images/icons.txt.
#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"
#include "KeywordMatcher.h"

namespace media {

struct IconChoice {
  std::string keyword;  // the table's keyword that chose it
  std::string symbol;
  std::string tint;     // palette name, or empty
  std::string badge;    // a second, small symbol in the lower right corner, or empty
};

class IconTable {
 public:
  explicit IconTable(const std::string& file);
  // The head of a name ("Sword" in "Sword of Fire") decides: the keyword whose match ends at
  // the later word wins, then the one that pins down more letters, then the earlier row.
  std::optional<IconChoice> match(const std::string& name) const;

 private:
  struct Row {
    KeywordMatcher keyword;
    IconChoice choice;
  };
  std::vector<Row> rows_;
};

}  // namespace media
