#pragma once
// Finds the keywords of the picture tables in names, word by word, so a keyword never hides
// inside a longer word ("harp" is not in "Harpoon"). A '*' at either end of a keyword's word
// lets the name's word run on at that side: "fire*" finds "Fireball", "*bow" finds "Longbow".
#include <string>
#include <vector>

namespace media {

class KeywordMatcher {
 public:
  // A keyword as written in a table; '_' separates its words.
  explicit KeywordMatcher(const std::string& keyword);
  // The lower-case words of a name: runs of letters and digits.
  static std::vector<std::string> words(const std::string& name);
  // One past the last word of the rightmost place the keyword fits the name's words; 0 when
  // it is not there.
  size_t endIn(const std::vector<std::string>& nameWords) const;
  // How much of the name a match pins down: its letters without the wildcards.
  size_t weight() const { return weight_; }
  size_t wordCount() const { return parts_.size(); }
  const std::string& text() const { return text_; }

 private:
  struct Part {
    std::string core;
    bool openStart = false, openEnd = false;
    bool fits(const std::string& word) const;
  };
  std::vector<Part> parts_;
  std::string text_;
  size_t weight_ = 0;
};

}  // namespace media
