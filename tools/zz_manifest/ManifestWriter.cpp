/*
 * Builds the manifest in one string, sending the record texts through a cache so that a repeated
 * text becomes a short numbered reference.
 */
#include "ManifestWriter.h"

#include <cctype>

namespace manifest {

std::string ManifestWriter::urlEncode(const std::string& text) {
  // Everything but letters, digits and - _ . ! ~ * ' ( ) is written as %XX of its UTF-8 bytes.
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned keeps bytes above 127 from going negative, which isalnum and the hex index need.
  for (unsigned char c : text) {
    if (std::isalnum(c) || std::string_view("-_.!~*'()").find(char(c)) != std::string_view::npos) {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

void ManifestWriter::text(const std::string& s) {
  auto it = cache_.find(s);
  if (it != cache_.end()) {
    out_ += "R" + std::to_string(it->second);
    return;
  }
  // Numbered from 0 by first appearance, so a second record starts cR0R1.
  int n = int(cache_.size());
  cache_[s] = n;
  std::string enc = urlEncode(s);
  // The length counts encoded characters: "a b" gives y5:a%20b.
  out_ += "y" + std::to_string(enc.size()) + ":" + enc;
}

std::string ManifestWriter::serialize(const std::vector<Entry>& entries) {
  // A fresh writer per call restarts the numbering.
  ManifestWriter w;
  w.out_ = "a";
  for (const Entry& e : entries) {
    w.out_ += "c";
    w.text("openfl.AssetData");
    w.text("id");
    w.text(e.id);
    w.text("path");
    w.text(e.path);
    w.text("type");
    w.out_ += "w";
    w.text("openfl.AssetType");
    w.text(e.type);
    w.out_ += ":0g";
  }
  w.out_ += "h";
  return w.out_;
}

}  // namespace manifest
