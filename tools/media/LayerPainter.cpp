/*
 * Draws the cells of a layer table as 32 x 32 pictures that stack into one figure. The constructor
 * reads the table once and checks cell order and colour names; paint then looks a row up by cell
 * number, sends it by layer name to a drawing helper, and finishes with edge shading and an
 * outline. The helpers share fixed body coordinates and keep no state, so alignment between layers
 * rests on those numbers alone. Colours are resolved by name, so Palette::load has to run before a
 * LayerPainter is built from rows that name colours.
 */
#include "LayerPainter.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Palette.h"
#include "Symbols.h"

namespace media {

namespace {

// The shared figure: head centre (16, 8), torso x 11-20 and y 13-21, arms beside it, hands at
// (9, 21) and (22, 21), legs y 22-29, feet on the bottom rows.
constexpr double kHeadX = 16, kHeadY = 8, kHeadR = 4.5;

// The neck goes down first and the torso covers its lower row, y 13. The female torso narrows to x
// 13-19 at y 17, and her arms start one pixel further in, at x 11 and 20, to meet the narrower
// shoulders; both figures end in the same hands, so held things fit either.
void skinBody(Canvas& c, Rgba skin, bool female, bool arms = true) {
  c.fillRect(14, 12, 4, 2, skin.shade(0.9));
  if (female) c.fillPolygon({{12, 13}, {20, 13}, {19, 17}, {20, 21}, {12, 21}, {13, 17}}, skin);
  else c.fillRect(11, 13, 10, 9, skin);
  if (arms) {
    c.thickLine(female ? 11 : 10, 14, 9, 20, 2.6, skin);
    c.thickLine(female ? 20 : 21, 14, 22, 20, 2.6, skin);
    c.fillCircle(9, 21, 1.6, skin);
    c.fillCircle(22.5, 21, 1.6, skin);
  }
}

// Ears and horns are drawn before the head circle, which then covers their roots; marks on the
// face come after it. An empty or unknown extra adds nothing, and only one extra can be asked for
// at a time.
void skinHead(Canvas& c, Rgba skin, bool female, const std::string& extra) {
  if (extra == "ears") {
    c.fillPolygon({{12, 8}, {8, 4}, {12, 6}}, skin);
    c.fillPolygon({{20, 8}, {24, 4}, {20, 6}}, skin);
  }
  if (extra == "horns") {
    c.fillPolygon({{12, 5}, {7, 1}, {10, 5}}, P("bone"));
    c.fillPolygon({{20, 5}, {25, 1}, {22, 5}}, P("bone"));
  }
  c.fillCircle(kHeadX, kHeadY, kHeadR, skin);
  if (extra == "snout") c.fillEllipse(17, 10.5, 3, 2, skin.shade(1.15));
  if (extra == "tusks") { c.set(14, 11, P("white")); c.set(18, 11, P("white")); }
  c.fillRect(14, 7, 1, 2, P("outline"));
  c.fillRect(18, 7, 1, 2, P("outline"));
  if (female) c.fillRect(15, 11, 2, 1, P("red"));
}

// A trailing f in the style selects the female figure and is cut off before the comparisons: nagaf
// becomes naga with female set. The first colour is the skin; the optional second colours an
// animal lower body and falls back to the skin.
void race(Canvas& c, const std::string& style, const std::vector<std::string>& col) {
  Rgba skin = P(col[0]);
  Rgba lower = col.size() > 1 ? P(col[1]) : skin;
  bool female = style.back() == 'f';
  std::string s = female ? style.substr(0, style.size() - 1) : style;
  // Lower bodies come before skinBody, so that the torso overlaps the join at the hips. Styles
  // without a lower body here show no legs of their own, since the legs belong to the base layer.
  if (s == "centaur") {
    c.thickLine(5, 22, 1, 29, 2, lower.shade(0.7));            // tail
    // The rear pair at x 6 and 9 is darkened to 0.8, the front pair at 20 and 23 keeps the full
    // colour.
    for (double x : {6.0, 9.0, 20.0, 23.0}) c.fillRect(int(x), 25, 2, 6, lower.shade(x < 12 ? 0.8 : 1));
    c.fillEllipse(15, 23, 11, 4.5, lower);
  } else if (s == "merfolk") {
    c.fillPolygon({{11, 21}, {21, 21}, {20, 26}, {24, 28}, {22, 30}, {16, 28}, {12, 25}}, lower);
    c.fillPolygon({{22, 28}, {29, 25}, {28, 31}}, lower.shade(1.2));
    for (int y = 23; y < 28; y += 2) c.fillRect(14, y, 4, 1, lower.shade(0.8));
  } else if (s == "naga") {
    c.fillEllipse(16, 27, 11, 3.5, lower);
    c.fillRect(12, 20, 8, 7, lower);
    c.thickLine(6, 27, 2, 23, 2.5, lower);
    for (int x = 8; x < 25; x += 4) c.fillRect(x, 26, 2, 1, lower.shade(1.25));
  }
  skinBody(c, skin, female);
  std::string extra = s == "elf" ? "ears" : s == "minotaur" ? "horns" : s == "orc" ? "tusks" : "";
  if (s == "spriggan") extra = "ears";
  skinHead(c, skin, female, extra);
  // The minotaur's one extra is already spent on horns, so the muzzle is added here, over the
  // finished head, where it also hides the female mouth mark at (15, 11).
  if (s == "minotaur") c.fillEllipse(17, 10.5, 3, 2, skin.shade(1.2));
  // Bandages fall on rows 5, 8, 11, 14, 17 and 20; the one on row 8 covers the lower half of the
  // eyes, so this must follow skinHead.
  if (s == "mummy")
    for (int y = 5; y < 22; y += 3) c.fillRect(11, y, 10, 1, skin.shade(0.75));
  // Recolours the lower pixel of each two-pixel eye, which skinHead has just drawn.
  if (s == "ghoul") { c.set(14, 8, P("red")); c.set(18, 8, P("red")); }
  if (s == "spriggan") c.fillCircle(16, 3, 2, P("green"));
}

// Garments for the hips and legs. An unknown style is not an error: it falls through to the
// loincloth.
void bottomLayer(Canvas& c, const std::string& style, Rgba col) {
  if (style == "tailband") {
    c.fillRect(11, 20, 10, 3, col);
    c.fillRect(11, 21, 10, 1, col.shade(1.3));
  } else if (style == "horsebard") {
    c.fillPolygon({{8, 19}, {22, 19}, {24, 26}, {6, 26}}, col);
    c.fillRect(6, 25, 18, 1, P("gold"));
  } else if (style == "pants") {
    c.fillRect(11, 20, 10, 3, col);
    // The trouser legs use the same columns, x 12-15 and 17-20, as the legs of the base layer;
    // move one and the other has to follow.
    c.fillRect(12, 22, 4, 7, col);
    c.fillRect(17, 22, 4, 7, col);
  } else if (style == "skirt") {
    c.fillPolygon({{11, 20}, {21, 20}, {23, 27}, {9, 27}}, col);
  } else if (style == "greaves") {
    c.fillRect(12, 24, 4, 6, col);
    c.fillRect(17, 24, 4, 6, col);
    c.fillRect(12, 24, 9, 1, col.shade(1.3));
  } else {  // loincloth
    c.fillRect(11, 20, 10, 2, col.shade(0.8));
    c.fillRect(14, 21, 4, 5, col);
  }
}

// The trim is the second colour, or a darker shade of the first when the row names just one. An
// unknown style falls through to the pelt.
void topLayer(Canvas& c, const std::string& style, const std::vector<std::string>& cols) {
  Rgba col = P(cols[0]), trim = cols.size() > 1 ? P(cols[1]) : col.shade(0.7);
  // Sleeves follow the arms but stop at y 18, leaving forearms and hands bare, and are 2.8 thick
  // against the arm's 2.6 so that no skin shows along their edges.
  auto sleeves = [&](Rgba s) {
    c.thickLine(10, 14, 9, 18, 2.8, s);
    c.thickLine(21, 14, 22, 18, 2.8, s);
  };
  auto torso = [&](Rgba s) { c.fillRect(11, 13, 10, 9, s); };
  if (style == "vest") {
    torso(col); sleeves(col);
    c.fillRect(11, 13, 3, 9, trim); c.fillRect(18, 13, 3, 9, trim);
  } else if (style == "dress") {
    torso(col); sleeves(col);
    c.fillPolygon({{11, 19}, {21, 19}, {24, 30}, {8, 30}}, col);
    c.fillRect(11, 19, 10, 1, trim);
  } else if (style == "armor") {
    torso(col); sleeves(trim);
    c.fillRect(11, 19, 10, 1, P("darkbrown"));
  } else if (style == "mail" || style == "plate" || style == "heavy") {
    torso(col); sleeves(col.shade(0.85));
    // The rings alternate: (y / 2) % 2 shifts the start by one on each drawn row, so row 14 begins
    // at x 12, row 16 at x 11 and row 18 at x 12 again.
    if (style == "mail") for (int y = 14; y < 22; y += 2) for (int x = 11 + (y / 2) % 2; x < 21; x += 2) c.set(x, y, col.shade(0.7));
    if (style != "mail") {
      c.fillRect(11, 13, 10, 2, col.shade(1.25));
      c.fillCircle(10, 14, 2.2, col.shade(1.1)); c.fillCircle(21, 14, 2.2, col.shade(1.1));
      c.fillRect(15, 15, 2, 6, col.shade(0.75));
    }
    // Heavy armour is plate with a broad collar and a belt laid over it, so this has to come after
    // the plate block.
    if (style == "heavy") { c.fillRect(9, 13, 14, 3, col.shade(0.9)); c.fillRect(11, 20, 10, 2, col.shade(0.7)); }
    // The chest emblem appears only when a second colour was named; the fallback trim does not
    // count.
    if (cols.size() > 1) c.fillRect(13, 16, 6, 3, trim);
  } else if (style == "wraps") {
    torso(col);
    for (int y = 14; y < 22; y += 2) c.fillRect(11, y, 10, 1, col.shade(0.75));
  } else if (style == "robe") {
    torso(col); sleeves(col);
    c.fillPolygon({{11, 20}, {21, 20}, {23, 31}, {9, 31}}, col);
    c.fillRect(15, 13, 2, 18, col.shade(0.8));
    c.fillRect(11, 20, 10, 1, col.shade(0.7));
  } else if (style == "gi") {
    torso(col); sleeves(col);
    c.line(13, 13, 17, 18, col.shade(0.7));
    c.fillRect(11, 20, 10, 1, P("ink"));
  } else {  // pelt
    c.fillPolygon({{11, 13}, {18, 13}, {21, 16}, {21, 22}, {12, 22}}, col);
    for (int i = 0; i < 3; ++i) c.set(13 + 3 * i, 16 + i, col.shade(0.6));
  }
}

void beard(Canvas& c, const std::string& style, Rgba col) {
  if (style == "short") c.fillEllipse(16, 11.5, 4, 2.2, col);
  else c.fillPolygon({{12, 10}, {20, 10}, {18, 18}, {16, 20}, {14, 18}}, col);
}

// The cap of hair is common to all styles and the rest adds locks to it, so an unknown style still
// gives plain hair. Cropped hair only makes the cap flatter, 2.2 instead of 3.
void hair(Canvas& c, const std::string& style, Rgba col) {
  c.fillEllipse(16, 5.5, 5, style == "crop" ? 2.2 : 3, col);
  if (style == "short") c.fillRect(11, 5, 2, 4, col);
  if (style == "long") { c.fillRect(11, 5, 2, 9, col); c.fillRect(20, 5, 2, 8, col); }
  if (style == "pigtails") { c.fillCircle(10, 9, 2, col); c.fillCircle(22, 9, 2, col); }
  if (style == "ponytail") c.thickLine(12, 6, 9, 14, 2.5, col);
  if (style == "topknot") c.fillCircle(16, 1.8, 1.8, col);
}

void hat(Canvas& c, const std::string& style, const std::vector<std::string>& cols) {
  Rgba col = P(cols[0]), trim = cols.size() > 1 ? P(cols[1]) : col.shade(0.7);
  if (style == "feather" || style == "straw") {
    c.fillEllipse(16, 4.5, style == "straw" ? 8 : 6.5, 1.6, col);
    c.fillEllipse(16, 3, 4, 2.5, col);
    if (style == "feather") c.thickLine(19, 3, 24, 0, 1.5, trim);
    else c.fillRect(12, 4, 9, 1, P("red"));
  } else if (style == "hood" || style == "ninja") {
    c.fillEllipse(16, 7, 5.5, 5.5, col);
    c.fillEllipse(16.5, 8.5, 3.5, 3, Rgba{});
    // Cuts the face opening by writing transparent pixels, so that the head on a lower layer shows
    // through. The test is the ellipse of the line above, 3.5 squared being 12.25 and 3 squared 9:
    // (16, 8) gives about 0.05 and is cleared, while (13, 6) gives more than 1 and stays hood.
    for (int y = 6; y < 12; ++y) for (int x = 13; x < 21; ++x)
      if ((x - 16.5) * (x - 16.5) / 12.25 + (y - 8.5) * (y - 8.5) / 9 < 1) c.set(x, y, Rgba{});
    // The mask has to follow the cutting, or its rows inside the opening would be erased again.
    if (style == "ninja") c.fillRect(12, 10, 9, 3, col);
  } else if (style == "cap") {
    c.fillEllipse(16, 5, 4.8, 2.8, col);
  } else if (style == "helm" || style == "plume" || style == "horned" || style == "fancyhelm" || style == "viking") {
    c.fillEllipse(16, 5.5, 5.2, 3.8, col);
    c.fillRect(11, 5, 11, 2, col.shade(0.9));
    if (style == "helm" || style == "fancyhelm") c.fillRect(12, 7, 9, 1, P("ink"));
    if (style == "plume") c.fillPolygon({{15, 2}, {18, -1}, {22, 1}, {17, 3}}, trim);
    if (style == "horned" || style == "viking") {
      c.fillPolygon({{11, 5}, {7, 0}, {10, 4}}, trim);
      c.fillPolygon({{21, 5}, {25, 0}, {22, 4}}, trim);
    }
    if (style == "fancyhelm") c.fillCircle(16, 3, 1.2, P("red"));
  } else if (style == "wizard") {
    c.fillEllipse(16, 5, 7, 1.6, col);
    c.fillPolygon({{11, 5}, {21, 5}, {19, -1}}, col);
    c.set(17, 2, P("yellow"));
  } else if (style == "crown") {
    Symbols::draw(c, "crown", 11, -1, 10, {});
  } else {  // sarcophagus headdress
    c.fillPolygon({{11, 3}, {21, 3}, {23, 14}, {20, 14}, {20, 7}, {12, 7}, {12, 14}, {9, 14}}, col);
    for (int y = 5; y < 14; y += 2) { c.fillRect(9, y, 3, 1, trim); c.fillRect(20, y, 3, 1, trim); }
  }
}

// Things seen behind the body. A style other than cloak or wings becomes a glow: a faint wide
// ellipse under a stronger, narrower one.
void behind(Canvas& c, const std::string& style, Rgba col) {
  if (style == "cloak") c.fillPolygon({{10, 13}, {22, 13}, {26, 31}, {6, 31}}, col);
  else if (style == "wings") {
    c.fillPolygon({{14, 15}, {2, 4}, {1, 14}, {6, 20}}, col);
    c.fillPolygon({{18, 15}, {30, 4}, {31, 14}, {26, 20}}, col.shade(0.9));
  } else {
    c.fillEllipse(16, 16, 14, 15, col.withAlpha(70));
    c.fillEllipse(16, 16, 11, 12, col.withAlpha(90));
  }
}

// Draws a held symbol with its grip near the hand. With no colour in the row the tint is the
// default, fully transparent value.
void hand(Canvas& c, bool right, const std::string& style, const std::vector<std::string>& cols) {
  Rgba tint = cols.empty() ? Rgba{} : P(cols[0]);
  if (right) {
    std::string sym = style;
    int size = style == "dagger" || style == "lantern" || style == "fan" || style == "head" ? 10 : 14;
    if (style == "lantern" || style == "head" || style == "flame" || style == "bolt" || style == "sparkle") {
      Symbols::draw(c, sym, 19, 16, 10, tint);
    } else {
      // Keeps the symbol's bottom row at y 21, level with the hand, whatever its size: size 14
      // starts at row 8, size 10 at row 12.
      Symbols::draw(c, sym, 21, 21 - size + 1, size, tint);
    }
  } else if (style == "shield") {
    Symbols::draw(c, "shield", 3, 14, 12, tint);
  } else {
    Symbols::draw(c, style, 3, 15, 10, tint);
  }
}

}  // namespace

// Each row is a cell number, a layer, a style and any number of colours, split by white space;
// blank lines and lines starting with # are skipped but still counted, so that errors give the
// real line number.
LayerPainter::LayerPainter(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    int cell;
    Row r;
    if (!(ls >> cell >> r.layer >> r.style)) throw std::runtime_error(file + ":" + std::to_string(n) + ": bad row");
    // The cell number must equal the rows read so far, which lets paint use it directly as an
    // index: after cells 0 and 1, a row numbered 3 throws.
    if (cell != int(rows_.size())) throw std::runtime_error(file + ":" + std::to_string(n) + ": cells must run in order");
    for (std::string c; ls >> c;) {
      // Checking names here reports a bad colour with its line, instead of a bare palette error
      // when the cell is painted.
      if (!Palette::has(c)) throw std::runtime_error(file + ":" + std::to_string(n) + ": unknown colour " + c);
      r.colours.push_back(c);
    }
    rows_.push_back(r);
  }
}

// An out-of-range cell throws from at(), a negative one too, because it turns into a huge size_t.
// Layer names are not checked until here, so a wrong one throws when its cell is painted, not at
// loading.
Canvas LayerPainter::paint(int cell) const {
  const Row& r = rows_.at(size_t(cell));
  Canvas c(32, 32);
  Rgba first = r.colours.empty() ? Rgba{} : P(r.colours[0]);
  if (r.layer == "base") {
    c.fillEllipse(16, 30, 9, 2, P("ink").withAlpha(110));
    c.fillRect(12, 21, 4, 8, first);
    c.fillRect(17, 21, 4, 8, first);
    // A base row needs two colours, legs first and feet second, because the second is indexed
    // without a fallback.
    c.fillRect(11, 29, 5, 2, P(r.colours[1]));
    c.fillRect(17, 29, 5, 2, P(r.colours[1]));
  } else if (r.layer == "behind") behind(c, r.style, first);
  else if (r.layer == "race") race(c, r.style, r.colours);
  else if (r.layer == "bottom") bottomLayer(c, r.style, first);
  else if (r.layer == "top") topLayer(c, r.style, r.colours);
  else if (r.layer == "beard") beard(c, r.style, first);
  else if (r.layer == "hair") hair(c, r.style, first);
  else if (r.layer == "hat") hat(c, r.style, r.colours);
  else if (r.layer == "right") hand(c, true, r.style, r.colours);
  else if (r.layer == "left") hand(c, false, r.style, r.colours);
  else throw std::runtime_error("unknown layer " + r.layer);
  // The glow is meant to stay soft, so it alone skips the shading and the dark rim.
  if (r.layer != "behind" || r.style != "glow") {
    c.shadeEdges(0.85, 1.08);
    c.outline(Palette::get("outline"));
  }
  return c;
}

}  // namespace media
