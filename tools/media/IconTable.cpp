#include "IconTable.h"

#include <cctype>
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
    std::istringstream ls(line);
    Row row;
    if (!(ls >> row.keyword >> row.choice.symbol) || !Symbols::known(row.choice.symbol))
      throw std::runtime_error(file + ":" + std::to_string(n) + ": expected a keyword and a known symbol");
    for (char& c : row.keyword) if (c == '_') c = ' ';
    if (ls >> row.choice.tint) {
      if (!Palette::has(row.choice.tint)) throw std::runtime_error(file + ":" + std::to_string(n) + ": unknown colour");
    }
    rows_.push_back(row);
  }
}

std::optional<IconChoice> IconTable::match(const std::string& fullName) const {
  std::string name;
  for (char c : fullName) name += char(std::tolower(static_cast<unsigned char>(c)));
  if (size_t of = name.find(" of "); of != std::string::npos) name = name.substr(0, of);
  const Row* best = nullptr;
  size_t bestEnd = 0;
  auto alpha = [&](size_t i) { return i < name.size() && std::isalpha(static_cast<unsigned char>(name[i])); };
  for (const Row& r : rows_) {
    size_t pos = name.rfind(r.keyword);
    if (pos == std::string::npos) continue;
    size_t end = pos + r.keyword.size();
    bool start = pos == 0 || !alpha(pos - 1), finish = !alpha(end);
    if (r.keyword.size() <= 3 && !start && !finish) continue;
    if (!best || end > bestEnd || (end == bestEnd && r.keyword.size() > best->keyword.size())) {
      best = &r;
      bestEnd = end;
    }
  }
  if (!best) return std::nullopt;
  return best->choice;
}

}  // namespace media
