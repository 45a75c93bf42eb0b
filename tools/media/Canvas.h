#pragma once
// An RGBA picture the media tool paints into: pixel-art primitives and PNG output.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace media {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
  Rgba shade(double f) const;   // f < 1 darkens, f > 1 lightens, alpha kept
  Rgba mix(Rgba o, double t) const;
  Rgba withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
};

Rgba rgb(uint32_t hex, uint8_t alpha = 255);

class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h, Rgba fill = {});

  int width() const { return w_; }
  int height() const { return h_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  Rgba get(int x, int y) const { return inside(x, y) ? px_[y * w_ + x] : Rgba{}; }
  Rgba getWrapped(int x, int y) const;
  void set(int x, int y, Rgba c);
  void blend(int x, int y, Rgba c);  // source-over

  void fillRect(int x, int y, int w, int h, Rgba c);
  void strokeRect(int x, int y, int w, int h, Rgba c);
  void line(int x0, int y0, int x1, int y1, Rgba c);
  void thickLine(double x0, double y0, double x1, double y1, double width, Rgba c);
  void fillEllipse(double cx, double cy, double rx, double ry, Rgba c);
  void fillCircle(double cx, double cy, double r, Rgba c) { fillEllipse(cx, cy, r, r, c); }
  void ring(double cx, double cy, double r, double width, Rgba c);
  void fillPolygon(const std::vector<std::pair<double, double>>& pts, Rgba c);

  // Copies src with its alpha over this picture at (dx, dy).
  void draw(const Canvas& src, int dx, int dy);
  // Copies src exactly (alpha included) into the rectangle at (dx, dy).
  void paste(const Canvas& src, int dx, int dy);
  Canvas crop(int x, int y, int w, int h) const;
  Canvas flippedH() const;
  Canvas scaled(int factor) const;  // nearest neighbour

  // Paints a one-pixel outline of colour c around every opaque shape (alpha >= 128).
  void outline(Rgba c);
  // Darkens the lower-right and lightens the upper-left of opaque pixels: simple pixel-art shading.
  void shadeEdges(double dark, double light);
  bool empty() const;  // no pixel with alpha
  int opaqueCount() const;

  bool savePng(const std::string& path) const;
  bool writePng(std::FILE* out) const;  // the picture's PNG at the stream's position
  static Canvas loadPng(const std::string& path);  // empty canvas on failure

 private:
  int w_ = 0, h_ = 0;
  std::vector<Rgba> px_;
};

}  // namespace media
