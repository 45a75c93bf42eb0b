/*
 * Paints the shared small parts straight onto the canvas, choosing colours and shapes by the
 * recipe's feature names.
 */
#include "CreatureCanvas.h"

#include "Palette.h"
#include "Symbols.h"

namespace media {

// Later tests win, so green beats red and red beats glow. A gap of 0 puts both eyes on one spot,
// as the side-on heads need.
void CreatureCanvas::eyes(double x, double y, double gap, int size) {
  Rgba white = Palette::get("white");
  if (has("glow")) white = Palette::get("yellow");
  if (has("redeyes")) white = Palette::get("red");
  if (has("greeneyes")) white = Palette::get("lime");
  for (double ex : {x, x + gap}) {
    c.fillRect(int(ex), int(y), size + 1, size + 1, white);
    c.set(int(ex) + size, int(y) + size, eye);
  }
}

void CreatureCanvas::horns(double x, double y) {
  Rgba h = Palette::get("bone");
  c.fillPolygon({{x - 4, y}, {x - 6, y - 6}, {x - 2, y - 1}}, h);
  c.fillPolygon({{x + 4, y}, {x + 6, y - 6}, {x + 2, y - 1}}, h);
}

void CreatureCanvas::wingsBehind(double cx, double cy, Rgba col) {
  c.fillPolygon({{cx, cy}, {cx - 13, cy - 9}, {cx - 14, cy + 1}, {cx - 9, cy + 5}}, col);
  c.fillPolygon({{cx, cy}, {cx + 13, cy - 9}, {cx + 14, cy + 1}, {cx + 9, cy + 5}}, col.shade(0.85));
}

void CreatureCanvas::weapon(int x, int y) {
  // The order matters when a recipe names several weapons: the first match is drawn and the rest
  // are ignored.
  static const char* kinds[] = {"sword", "axe", "spear", "staff", "bow", "hammer", "club", "trident", "scythe", "dagger", "wand", "claw"};
  for (const char* w : kinds)
    if (has(w)) {
      Symbols::draw(c, w, x, y, 16, {});
      return;
    }
}

}  // namespace media
