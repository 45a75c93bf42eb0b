/*
 * Turns seven big-endian binary catalogues under the run folder's data directory into lists of
 * names, kinds and tiles. Each file is read whole, then Reader walks it record by record until no
 * bytes are left, so even a field nobody keeps has to be read. A file that cannot be opened is
 * replaced by default entries, except the spells, which stay empty, and it clears fromFiles. The
 * tile list, read or made up, then goes through computeSections, which sets the starts that
 * autotileSlots counts from.
 */
#include "Catalogues.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace media {

namespace {

// Big-endian reader over one catalogue file; throws when a record is cut short.
class Reader {
 public:
  explicit Reader(std::vector<uint8_t> b) : b_(std::move(b)) {}
  bool more() const { return pos_ < b_.size(); }
  int s8() { return int8_t(byte()); }
  int u8() { return byte(); }
  // Two statements, because the operands of | may be evaluated in either order and the high byte
  // must be read first.
  int s16() { int v = byte() << 8; v |= byte(); return int16_t(v); }
  int32_t s32() { uint32_t v = 0; for (int i = 0; i < 4; ++i) v = v << 8 | byte(); return int32_t(v); }
  std::string text() {
    // The mask makes the length unsigned: bytes FF FF come back from s16 as -1 and count as 65535.
    int n = s16() & 0xFFFF;
    std::string s;
    for (int i = 0; i < n; ++i) s += char(byte());
    return s;
  }

 private:
  uint8_t byte() {
    if (pos_ >= b_.size()) throw std::runtime_error("catalogue record cut short");
    return b_[pos_++];
  }
  std::vector<uint8_t> b_;
  size_t pos_ = 0;
};

// An empty file that opens still returns true, so it yields an empty catalogue and no
// placeholders. On failure out keeps its old contents.
bool readFile(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::vector<NamedEntry> placeholders(int n) { return std::vector<NamedEntry>(size_t(n)); }

}  // namespace

Catalogues Catalogues::load(const std::string& runDir) {
  Catalogues c;
  std::string d = runDir + "/data/";
  std::vector<uint8_t> bytes;
  bool all = true;
  if (readFile(d + "followers", bytes)) {
    Reader r(bytes);
    for (int id = 0; r.more(); ++id) {
      // Braces evaluate the two reads from left to right, so the name is taken before the
      // description.
      NamedEntry e{r.text(), r.text()};
      e.type = r.s8(); e.type2 = r.s8(); e.extra = r.u8();
      for (int i = 0; i < 4; ++i) r.s16();
      for (int i = 0; i < 6; ++i) r.s8();
      // Records after the first 131 carry two more 32-bit values; left unread, they would be taken
      // for the start of the next record.
      if (id > 130) { r.s32(); r.s32(); }
      c.kinds.push_back(e);
    }
  } else { c.kinds = placeholders(131); all = false; }
  if (readFile(d + "equipment", bytes)) {
    Reader r(bytes);
    while (r.more()) {
      NamedEntry e{r.text(), r.text()};
      e.type = r.s8(); r.s8(); r.s8(); r.s8();
      e.extra = r.s8() == 1; r.s32();
      e.projectile = r.s8(); r.s16();
      c.weapons.push_back(e);
    }
  } else {
    c.weapons = placeholders(42);
    for (int i = 21; i < 42; ++i) c.weapons[size_t(i)].extra = 1;
    all = false;
  }
  if (readFile(d + "items", bytes)) {
    Reader r(bytes);
    while (r.more()) {
      NamedEntry e{r.text(), r.text()};
      e.extra = r.s8(); r.s16();
      c.items.push_back(e);
    }
  } else { c.items = placeholders(31); all = false; }
  if (readFile(d + "books", bytes)) {
    Reader r(bytes);
    while (r.more()) {
      NamedEntry e{r.text(), ""};
      e.extra = r.s16(); r.s32(); r.s16();
      c.books.push_back(e);
    }
  } else { c.books = placeholders(30); all = false; }
  if (readFile(d + "skills", bytes)) {
    Reader r(bytes);
    while (r.more()) {
      NamedEntry e{r.text(), r.text()};
      e.type = r.s8();
      for (int i = 0; i < 8; ++i) r.s8();
      c.skills.push_back(e);
    }
  } else { c.skills = placeholders(99); all = false; }
  if (readFile(d + "spells", bytes)) {
    Reader r(bytes);
    while (r.more()) {
      NamedEntry e{r.text(), r.text()};
      e.type = r.s8(); e.extra = r.s16();
      for (int i = 0; i < 5; ++i) r.s8();
      c.spells.push_back(e);
    }
  } else { all = false; }
  if (readFile(d + "tiles", bytes)) {
    Reader r(bytes);
    while (r.more()) {
      // s8 sign-extends, but the masks look at the low eight bits: byte 0x81 gives -127, which
      // splits into blocking and layer 1.
      int b = r.s8();
      TileEntry t{(b & 0x80) != 0, b & 0x7F, r.s8(), r.s8()};
      c.tiles.push_back(t);
    }
    c.computeSections();
  } else {
    // The section sizes the tile rules call for: 92 plain floors, 135 plain uppers, 23 floor
    // autotiles, 5 animated ones and 3 upper autotiles.
    for (int i = 0; i < 92; ++i) c.tiles.push_back({i >= 2 && i <= 44 && i != 14, 0, 0, 0});
    for (int i = 0; i < 135; ++i) c.tiles.push_back({i % 3 == 0, 1, 0, 0});
    for (int i = 0; i < 23; ++i) c.tiles.push_back({false, 0, 1, 0});
    for (int i = 0; i < 5; ++i) c.tiles.push_back({true, 0, 3, 0});
    for (int i = 0; i < 3; ++i) c.tiles.push_back({false, 1, 1, 0});
    c.computeSections();
    all = false;
  }
  c.fromFiles = all;
  return c;
}

// Finds the first index of each section in one pass. It relies on the tiles being sorted by
// section and does not check that they are.
void Catalogues::computeSections() {
  upperSt = autotileSt = autotileAnimSt = autotileUpperSt = -1;
  for (int id = 0; id < int(tiles.size()); ++id) {
    const TileEntry& t = tiles[size_t(id)];
    if (upperSt < 0 && t.layer != 0) upperSt = id;
    if (t.placement == 1 || t.placement == 3) {
      if (autotileSt < 0) autotileSt = id;
      if (t.layer != 0 && autotileUpperSt < 0) autotileUpperSt = id;
      if (t.placement == 3 && autotileAnimSt < 0) autotileAnimSt = id;
    }
  }
  int n = int(tiles.size());
  if (upperSt < 0) upperSt = n;
  if (autotileSt < 0) autotileSt = n;
  // With no animated tiles the start moves to the next section, so autotileSlots counts a length
  // of zero.
  if (autotileAnimSt < 0) autotileAnimSt = autotileUpperSt < 0 ? n : autotileUpperSt;
  if (autotileUpperSt < 0) autotileUpperSt = n;
}

// The fallback tiles give starts 227, 250 and 255 with 258 tiles in all, so 23 + 3 * 5 + 3 = 41
// slots.
int Catalogues::autotileSlots() const {
  int torch = tiles.empty() ? autotileUpperSt + 3 : int(tiles.size());
  // Slots run to the last upper autotile; the two appended torches are drawn as sprites.
  return (autotileAnimSt - autotileSt) + 3 * (autotileUpperSt - autotileAnimSt) + (torch - autotileUpperSt);
}

}  // namespace media
