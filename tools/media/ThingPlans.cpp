#include "ThingPlans.h"

#include "Palette.h"

namespace media {

void ThingPlans::mimic(CreatureCanvas& k) {
  // A chest whose lid gapes like a jaw: rows of teeth, a long tongue lolling out, eyes on the lid.
  Rgba wood = k.body, band = k.accent;
  k.c.fillRect(4, 18, 24, 12, wood);                              // box
  k.c.fillRect(4, 18, 24, 2, band);
  k.c.fillRect(4, 28, 24, 2, band);
  k.c.fillRect(6, 18, 2, 12, band);
  k.c.fillRect(24, 18, 2, 12, band);
  k.c.fillPolygon({{4, 17}, {28, 17}, {27, 12}, {5, 9}}, P("darkred"));  // the open mouth
  k.c.fillPolygon({{3, 9}, {27, 12}, {28, 8}, {26, 4}, {5, 2}, {3, 4}}, wood);  // lid, tipped back
  k.c.fillPolygon({{3, 9}, {27, 12}, {27, 10}, {3, 7}}, band);
  for (int i = 0; i < 6; ++i) {
    double x = 6 + i * 3.6;
    k.c.fillPolygon({{x, 9.4 + i * 0.45}, {x + 2.4, 9.7 + i * 0.45}, {x + 1.2, 13 + i * 0.3}}, P("white"));
    k.c.fillPolygon({{x, 17}, {x + 2.4, 17}, {x + 1.2, 14}}, P("white"));
  }
  k.c.fillPolygon({{15, 15}, {19, 15}, {21, 22}, {19, 26}, {17, 23}}, P("pink"));  // tongue
  k.c.fillRect(14, 21, 4, 3, band.shade(1.2));                                      // lock
  k.eyes(10, 4, 9, 1);
}

void ThingPlans::scoops(CreatureCanvas& k) {
  // Three round scoops stacked into a body and a head, a wafer cone worn as a hat.
  Rgba base = k.body, middle = k.accent, top = P("white");
  k.c.fillCircle(16, 24, 7.5, base);
  k.c.thickLine(9, 17, 4, 13, 2, P("tan"));     // wafer-stick arms
  k.c.thickLine(23, 17, 28, 13, 2, P("tan"));
  k.c.fillCircle(16, 16, 6, middle);
  k.c.fillCircle(16, 9, 5, top);
  k.c.fillPolygon({{11, 6}, {21, 6}, {16, -3}}, P("tan"));
  for (int i = 0; i < 3; ++i) k.c.line(12 + 2 * i, 5, 15 + 2 * i, -1, P("wood"));
  k.c.fillCircle(16, -1, 1.5, P("red"));
  k.eyes(13, 8, 4, 0);
  k.c.line(14, 11, 18, 11, P("darkred"));
  k.c.set(13, 10, P("darkred"));
  k.c.set(19, 10, P("darkred"));
  for (auto [x, y] : std::vector<std::pair<int, int>>{{12, 22}, {19, 25}, {15, 28}, {14, 15}, {18, 17}}) k.c.set(x, y, P("pink"));
}

}  // namespace media
