#include "CritterPlans.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "Palette.h"

namespace media {

void CritterPlans::beetle(CreatureCanvas& k) {
  // Side on: six jointed legs under a high domed shell split by the seam of its wing cases,
  // a small head in front with feelers and a horn.
  const Rgba b = k.body, legs = P("outline");
  for (int i = 0; i < 3; ++i) {
    const int x = 9 + 6 * i;
    k.c.line(x, 23, x - 2, 27, legs);
    k.c.line(x - 2, 27, x - 3, 30, legs);
    k.c.line(x + 2, 23, x + 4, 27, legs);
    k.c.line(x + 4, 27, x + 5, 30, legs);
  }
  std::vector<std::pair<double, double>> dome;
  for (int i = 0; i <= 18; ++i) {
    const double a = std::numbers::pi + i * std::numbers::pi / 18;
    dome.push_back({15 + 12 * std::cos(a), 24 + 13 * std::sin(a)});
  }
  k.c.fillPolygon(dome, b);
  k.c.fillRect(3, 23, 25, 2, k.dark);                                  // the shell's rim
  k.c.thickLine(15, 11.5, 6, 22, 1, k.dark);                           // the seam of the wing cases
  k.c.fillEllipse(11, 15, 3, 1.6, b.shade(1.35));                      // a shine on the shell
  k.c.fillEllipse(23, 16, 2.5, 1.2, b.shade(1.2));
  k.c.fillEllipse(28, 21, 3.5, 3, k.accent);                           // head
  k.c.fillPolygon({{29, 18.5}, {31, 13}, {31, 19.5}}, k.accent.shade(0.8));  // horn
  k.c.line(27, 19, 25, 14, legs);                                      // feelers
  k.c.line(29, 23, 31, 25, legs);
  k.eyes(28, 20, 0, 0);
  if (k.has("pincers")) {
    k.c.fillPolygon({{29, 22}, {31, 21}, {30, 24}}, k.accent);
  }
}

void CritterPlans::owl(CreatureCanvas& k) {
  // Upright on a perch, wings folded: a round pale face with two great eyes, ear tufts, a
  // hooked beak, speckles on the breast and talons gripping the branch.
  const Rgba b = k.body, face = k.accent;
  k.c.fillRect(4, 28, 24, 3, P("wood"));                               // the perch
  k.c.fillEllipse(16, 20, 8.5, 9, b);                                  // body
  k.c.fillEllipse(9, 20, 3.5, 7, b.shade(0.85));                       // folded wings
  k.c.fillEllipse(23, 20, 3.5, 7, b.shade(0.85));
  for (auto [x, y] : std::vector<std::pair<double, double>>{{13, 19}, {17, 21}, {19, 18}, {14, 24}, {18, 25}})
    k.c.fillPolygon({{x, y}, {x + 2, y}, {x + 1, y + 1.5}}, P("slate"));  // speckles
  k.c.fillEllipse(16, 10, 7.5, 6.5, b);                                // head
  k.c.fillPolygon({{9.5, 6}, {9, 1}, {12.5, 5}}, b.shade(0.9));        // ear tufts
  k.c.fillPolygon({{22.5, 6}, {23, 1}, {19.5, 5}}, b.shade(0.9));
  k.c.fillEllipse(12.8, 10.5, 3.6, 3.6, face);                         // the face's two discs
  k.c.fillEllipse(19.2, 10.5, 3.6, 3.6, face);
  const Rgba iris = k.has("glow") ? P("goldlight") : P("yellow");
  for (double ex : {12.8, 19.2}) {
    k.c.fillCircle(ex, 10.5, 2.1, iris);
    k.c.fillRect(int(ex) - 1 + (ex > 16 ? 1 : 0), 10, 2, 2, P("outline"));
  }
  k.c.fillPolygon({{15, 12}, {17, 12}, {16, 15.5}}, P("golddark"));    // beak
  for (double tx : {13.0, 18.0}) k.c.fillRect(int(tx), 27, 2, 2, P("orange"));  // talons
}

void CritterPlans::slug(CreatureCanvas& k) {
  // Stretched out along the ground on its broad foot, a rounded back, two eye stalks up
  // at the front and a shorter pair below them, a glistening trail behind.
  const Rgba b = k.body;
  k.c.fillRect(0, 30, 12, 1, k.accent.withAlpha(170));                 // the trail
  k.c.fillPolygon({{2, 29}, {28, 29}, {30, 27}, {25, 24}, {8, 24}}, b.shade(0.85));  // the foot
  k.c.fillEllipse(15, 24, 11, 5.5, b);                                 // the back
  k.c.fillEllipse(25, 22, 5, 4.5, b);                                  // the head
  k.c.thickLine(25, 20, 23, 11, 1.5, b);                               // eye stalks
  k.c.thickLine(27, 20, 29, 12, 1.5, b);
  k.c.fillCircle(23, 10.5, 1.6, b.shade(1.2));
  k.c.fillCircle(29, 11.5, 1.6, b.shade(1.2));
  k.c.set(23, 10, P("outline"));
  k.c.set(29, 11, P("outline"));
  k.c.thickLine(28, 24, 31, 23, 1, b);                                 // the lower feelers
  k.c.fillEllipse(12, 21, 5, 1.5, b.shade(1.3));                       // a wet shine
  if (k.has("cracks")) {  // glowing seams across a crust of cooled rock
    k.c.line(7, 21, 10, 26, k.accent);
    k.c.line(13, 20, 15, 25, k.accent);
    k.c.line(18, 21, 21, 26, k.accent);
    k.c.line(22, 22, 25, 20, k.accent);
  }
}

}  // namespace media
