/*
 * Splits keywords and names into lower-case words and compares them as runs of neighbouring words.
 * The constructor guarantees at least one part and no empty core, which lets endIn() use 0 for no
 * match.
 */
#include "KeywordMatcher.h"

#include <cctype>
#include <stdexcept>

namespace media {

KeywordMatcher::KeywordMatcher(const std::string& keyword) : text_(keyword) {
  std::string spaced = keyword;
  for (char& c : spaced) if (c == '_') c = ' ';
  std::string word;
  auto flush = [&] {
    if (word.empty()) return;
    Part p;
    p.openStart = word.front() == '*';
    // The size check keeps a lone "*" from counting as two stars, which would take the length
    // below zero. Its core is then empty and it is rejected.
    p.openEnd = word.size() > 1 && word.back() == '*';
    p.core = word.substr(p.openStart, word.size() - p.openStart - p.openEnd);
    for (char& c : p.core) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (p.core.empty()) throw std::runtime_error("keyword '" + keyword + "' has an empty word");
    weight_ += p.core.size();
    parts_.push_back(p);
    word.clear();
  };
  for (char c : spaced) {
    if (c == ' ') flush();
    else word += c;
  }
  flush();
  if (parts_.empty()) throw std::runtime_error("empty keyword");
}

std::vector<std::string> KeywordMatcher::words(const std::string& name) {
  std::vector<std::string> out;
  std::string word;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) {
      word += char(std::tolower(u));
    } else if (!word.empty()) {
      out.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

bool KeywordMatcher::Part::fits(const std::string& word) const {
  // Must come first: the suffix test below subtracts the lengths. Equal lengths pass, so "*bow"
  // also fits "bow".
  if (word.size() < core.size()) return false;
  if (!openStart && !openEnd) return word == core;
  if (openStart && openEnd) return word.find(core) != std::string::npos;
  if (openEnd) return word.compare(0, core.size(), core) == 0;
  return word.compare(word.size() - core.size(), core.size(), core) == 0;
}

size_t KeywordMatcher::endIn(const std::vector<std::string>& nameWords) const {
  // Goes from the right, so the first fit is the rightmost: "fire_drake" in "Old Fire Drake"
  // returns 3. A keyword with more words than the name skips the loop.
  for (size_t end = nameWords.size(); end >= parts_.size() && end > 0; --end) {
    size_t first = end - parts_.size();
    bool all = true;
    for (size_t i = 0; i < parts_.size() && all; ++i) all = parts_[i].fits(nameWords[first + i]);
    if (all) return end;
  }
  return 0;
}

}  // namespace media
