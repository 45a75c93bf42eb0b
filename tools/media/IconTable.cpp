/*
 * Loads the keyword rows once, checking them as they are read, then compares a name with them in
 * file order. A bad row stops the load with an exception naming file and line, so match() works on
 * rows whose symbols and colours were found known.
 */
#include "IconTable.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Palette.h"
#include "Symbols.h"

namespace media {

IconTable::IconTable(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty() || line[0] == '#') continue;
    auto fail = [&](const std::string& why) { return std::runtime_error(file + ":" + std::to_string(n) + ": " + why); };
    std::istringstream ls(line);
    std::string keyword;
    IconChoice choice;
    if (!(ls >> keyword >> choice.symbol) || !Symbols::known(choice.symbol))
      throw fail("expected a keyword and a known symbol");
    // Badge and tint may come in either order, a repeated one replaces the earlier, and a '#' ends
    // the row.
    for (std::string extra; ls >> extra;) {
      if (extra[0] == '#') break;
      if (extra[0] == '+') {
        choice.badge = extra.substr(1);
        if (!Symbols::known(choice.badge)) throw fail("unknown badge symbol " + choice.badge);
      } else if (Palette::has(extra)) {
        if (!Symbols::takesTint(choice.symbol)) throw fail("symbol " + choice.symbol + " takes no tint");
        choice.tint = extra;
      } else {
        throw fail("unknown colour " + extra);
      }
    }
    choice.keyword = keyword;
    try {
      rows_.push_back({KeywordMatcher(keyword), choice});
    } catch (const std::exception& e) {
      throw fail(e.what());
    }
  }
}

std::optional<IconChoice> IconTable::match(const std::string& name) const {
  std::vector<std::string> words = KeywordMatcher::words(name);
  // Starting at 1 keeps a leading "of", so the cut leaves at least one word.
  for (size_t i = 1; i < words.size(); ++i)
    if (words[i] == "of") words.resize(i);
  const Row* best = nullptr;
  size_t bestEnd = 0;
  for (const Row& r : rows_) {
    size_t end = r.keyword.endIn(words);
    if (!end) continue;
    // For "Fire Sword", "fire" ends at 1 and "sword" at 2, so "sword" wins. The strict comparisons
    // leave a full tie to the earlier row.
    if (!best || end > bestEnd || (end == bestEnd && r.keyword.weight() > best->keyword.weight())) {
      best = &r;
      bestEnd = end;
    }
  }
  if (!best) return std::nullopt;
  return best->choice;
}

}  // namespace media
