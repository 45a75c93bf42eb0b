/*
 * Parses the manifest text in one forward pass and turns its array of asset objects into plain
 * records. readAll walks the array, record reads one object's fields, and enumValue, text and
 * number consume the tokens inside them. They all share one position, so each must stop exactly
 * where the next begins, and one string cache, which fills in reading order. Malformed input
 * throws instead of yielding partial records, and a reader serves for a single readAll because the
 * position is not rewound.
 */
#pragma once
// An independent reader of the manifest's text serialization, so the tests check the written
// file against the format itself rather than against the writer.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace media_test {

struct ManifestRecord {
  std::string id, path, type;
};

class ManifestReader {
 public:
  explicit ManifestReader(std::string text) : s_(std::move(text)) {}

  std::vector<ManifestRecord> readAll() {
    expect('a');
    std::vector<ManifestRecord> out;
    while (peek() != 'h') {
      char c = get();
      if (c == 'n') continue;
      // A 'u' stands for a run of nulls; its count must be consumed, though nothing is stored for
      // it.
      if (c == 'u') { number(); continue; }
      if (c != 'c') throw std::runtime_error(std::string("unexpected ") + c);
      out.push_back(record());
    }
    get();
    if (pos_ != s_.size()) throw std::runtime_error("trailing bytes");
    return out;
  }

 private:
  ManifestRecord record() {
    std::string cls = text();
    if (cls != "openfl.AssetData") throw std::runtime_error("Class not found " + cls);
    ManifestRecord r;
    // Fields may come in any order, and one that is absent stays empty.
    while (peek() != 'g') {
      std::string field = text();
      if (field == "type") r.type = enumValue();
      else if (field == "id") r.id = text();
      else if (field == "path") r.path = text();
      else throw std::runtime_error("unknown field " + field);
    }
    get();
    return r;
  }

  std::string enumValue() {
    char c = get();
    if (c != 'w' && c != 'j') throw std::runtime_error("enum expected");
    if (text() != "openfl.AssetType") throw std::runtime_error("Enum not found");
    std::string name;
    if (c == 'w') {
      name = text();
    } else {
      expect(':');
      // The order is part of the format, since 'j' stores only the index: "j", the enum name, then
      // ":2:0" reads as IMAGE.
      static const char* names[] = {"BINARY", "FONT", "IMAGE", "MOVIE_CLIP", "MUSIC", "SOUND", "TEMPLATE", "TEXT"};
      long i = number();
      if (i < 0 || i > 7) throw std::runtime_error("Unknown enum index");
      name = names[i];
    }
    expect(':');
    if (number() != 0) throw std::runtime_error("asset types take no arguments");
    return name;
  }

  // Every 'y' string is cached once decoded, class and field names included, because "R3" means
  // the fourth one read. The length counts escaped bytes: "y5:a%20b" takes five and yields "a b".
  std::string text() {
    char c = get();
    if (c == 'R') {
      long i = number();
      if (i < 0 || i >= long(cache_.size())) throw std::runtime_error("Invalid string reference");
      return cache_[size_t(i)];
    }
    if (c != 'y') throw std::runtime_error(std::string("text expected, got ") + c);
    long n = number();
    expect(':');
    if (n < 0 || pos_ + size_t(n) > s_.size()) throw std::runtime_error("Invalid string length");
    std::string raw = s_.substr(pos_, size_t(n)), out;
    pos_ += size_t(n);
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '%' && i + 2 < raw.size()) {
        out += char(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += raw[i] == '+' ? ' ' : raw[i];
      }
    }
    cache_.push_back(out);
    return out;
  }

  long number() {
    size_t start = pos_;
    if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
    while (pos_ < s_.size() && isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    if (start == pos_) throw std::runtime_error("number expected");
    return std::stol(s_.substr(start, pos_ - start));
  }
  char peek() const {
    if (pos_ >= s_.size()) throw std::runtime_error("unexpected end");
    return s_[pos_];
  }
  char get() { char c = peek(); ++pos_; return c; }
  void expect(char c) {
    if (get() != c) throw std::runtime_error(std::string("expected ") + c);
  }

  std::string s_;
  size_t pos_ = 0;
  std::vector<std::string> cache_;
};

}  // namespace media_test
