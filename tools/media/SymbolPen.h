#pragma once
// The drawing pen of the symbol painters: maps a symbol's unit square (0 to 1 both ways) onto
// its square on the canvas, and carries the tint that recolours symbols which take one.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "Palette.h"

namespace media {

struct SymbolPen {
  Canvas& c;
  double x, y, s;
  Rgba tint;

  double X(double u) const { return x + u * s; }
  double Y(double v) const { return y + v * s; }
  // The tint when one is given, else the symbol's own colour.
  Rgba or_(const char* own) const { return tint.a ? tint : Palette::get(own); }
  // A pen for the sub-square (u, v, size) of this one, e.g. to draw a symbol smaller inside another.
  SymbolPen inner(double u, double v, double size, Rgba t = {}) const { return {c, X(u), Y(v), s * size, t}; }

  void poly(std::vector<std::pair<double, double>> pts, Rgba col) const {
    for (auto& p : pts) p = {X(p.first), Y(p.second)};
    c.fillPolygon(pts, col);
  }
  void disc(double u, double v, double r, Rgba col) const { c.fillCircle(X(u), Y(v), r * s, col); }
  void oval(double u, double v, double ru, double rv, Rgba col) const { c.fillEllipse(X(u), Y(v), ru * s, rv * s, col); }
  void rect(double u, double v, double w, double h, Rgba col) const {
    poly({{u, v}, {u + w, v}, {u + w, v + h}, {u, v + h}}, col);
  }
  void stroke(double u0, double v0, double u1, double v1, double w, Rgba col) const {
    c.thickLine(X(u0), Y(v0), X(u1), Y(v1), std::max(1.0, w * s), col);
  }
  void ring(double u, double v, double r, double w, Rgba col) const { c.ring(X(u), Y(v), r * s, std::max(1.0, w * s), col); }
  // One pixel, for seeds, sparks and glints.
  void dot(double u, double v, Rgba col) const { c.set(int(X(u)), int(Y(v)), col); }
  // A band along the circle (u, v, r) from angle a0 to a1 (radians, y pointing down), w wide at
  // its middle and tapering to `taper` times that at its ends.
  void arc(double u, double v, double r, double a0, double a1, double w, Rgba col, double taper = 1) const {
    int steps = std::max(8, int(std::abs(a1 - a0) * r * s));
    for (int i = 0; i <= steps; ++i) {
      double t = double(i) / steps, a = a0 + (a1 - a0) * t;
      double width = w * (taper + (1 - taper) * std::sin(t * M_PI));
      disc(u + r * std::cos(a), v + r * std::sin(a), width / 2, col);
    }
  }
  // Like arc, but its width runs evenly from w0 at a0 to w1 at a1: horns, teeth, tails.
  void sweep(double u, double v, double r, double a0, double a1, double w0, double w1, Rgba col) const {
    int steps = std::max(8, int(std::abs(a1 - a0) * r * s * 2));
    for (int i = 0; i <= steps; ++i) {
      double t = double(i) / steps, a = a0 + (a1 - a0) * t;
      disc(u + r * std::cos(a), v + r * std::sin(a), (w0 + (w1 - w0) * t) / 2, col);
    }
  }
};

using SymbolPainter = std::function<void(const SymbolPen&)>;
using SymbolTable = std::map<std::string, SymbolPainter>;

}  // namespace media
