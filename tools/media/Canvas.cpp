/*
 * Holds a picture as one row-major array of RGBA pixels and paints, copies, shades and stores it.
 * The shape primitives all end in blend, which composites over what is there, while the exact
 * copies go through set, which replaces it. Both ignore positions outside the picture, so callers
 * may draw across the edges. Fractional coordinates are tested at pixel centres, half a pixel in
 * from the corner.
 */
#include "Canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace media {

namespace {
// Adding a half before the cast truncates makes this round to nearest: 130.6 becomes 131.
uint8_t clampByte(double v) { return static_cast<uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); }
}  // namespace

// Above 1 the excess is the share of the way to white: 1.2 takes a channel of 100 to 131, and 2
// gives full white.
Rgba Rgba::shade(double f) const {
  if (f <= 1) return {clampByte(r * f), clampByte(g * f), clampByte(b * f), a};
  double t = f - 1;
  return {clampByte(r + (255 - r) * t), clampByte(g + (255 - g) * t), clampByte(b + (255 - b) * t), a};
}

Rgba Rgba::mix(Rgba o, double t) const {
  return {clampByte(r + (o.r - r) * t), clampByte(g + (o.g - g) * t), clampByte(b + (o.b - b) * t),
          clampByte(a + (o.a - a) * t)};
}

Rgba rgb(uint32_t hex, uint8_t alpha) {
  return {uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex), alpha};
}

Canvas::Canvas(int w, int h, Rgba fill) : w_(w), h_(h), px_(size_t(w) * h, fill) {}

// The remainder of a negative number is negative in C++, hence the corrections: at width 16, x =
// -1 reads column 15. The canvas must not be empty, as the size is the divisor.
Rgba Canvas::getWrapped(int x, int y) const {
  x %= w_; y %= h_;
  if (x < 0) x += w_;
  if (y < 0) y += h_;
  return px_[y * w_ + x];
}

void Canvas::set(int x, int y, Rgba c) {
  if (inside(x, y)) px_[y * w_ + x] = c;
}

// Colours are stored without premultiplied alpha, so the weighted sum is divided by the resulting
// alpha. Copying onto a transparent pixel keeps its meaningless colour out of the mix. Alpha 128
// over alpha 128 gives 192.
void Canvas::blend(int x, int y, Rgba c) {
  if (!inside(x, y) || c.a == 0) return;
  Rgba& d = px_[y * w_ + x];
  if (c.a == 255 || d.a == 0) { d = c; return; }
  double sa = c.a / 255.0, da = d.a / 255.0;
  double oa = sa + da * (1 - sa);
  auto ch = [&](uint8_t s, uint8_t t) { return clampByte((s * sa + t * da * (1 - sa)) / oa); };
  d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), clampByte(oa * 255)};
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) blend(i, j, c);
}

// The side columns leave out the corner rows, which would otherwise be blended twice and show
// darker or denser with a translucent colour.
void Canvas::strokeRect(int x, int y, int w, int h, Rgba c) {
  fillRect(x, y, w, 1, c);
  fillRect(x, y + h - 1, w, 1, c);
  fillRect(x, y + 1, 1, h - 2, c);
  fillRect(x + w - 1, y + 1, 1, h - 2, c);
}

// Bresenham's line with both ends included, in whole numbers for every direction: (0, 0) to (4, 2)
// paints (0, 0), (1, 1), (2, 1), (3, 2) and (4, 2).
void Canvas::line(int x0, int y0, int x1, int y1, Rgba c) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    blend(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void Canvas::thickLine(double x0, double y0, double x1, double y1, double width, Rgba c) {
  double len = std::hypot(x1 - x0, y1 - y0);
  // A line without length has no normal to divide out, so it becomes a dot of the same width.
  if (len < 1e-9) { fillCircle(x0, y0, width / 2, c); return; }
  double nx = -(y1 - y0) / len * width / 2, ny = (x1 - x0) / len * width / 2;
  fillPolygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, c);
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Rgba c) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
    for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
      // With centre (2, 2) and radius 1 this paints the 2 x 2 pixels around that point.
      double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      if (u * u + v * v <= 1.0) blend(x, y, c);
    }
}

void Canvas::ring(double cx, double cy, double r, double width, Rgba c) {
  for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
    for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // The width grows inward from r, so the outer size stays the same.
      if (d <= r && d >= r - width) blend(x, y, c);
    }
}

void Canvas::fillPolygon(const std::vector<std::pair<double, double>>& pts, Rgba c) {
  if (pts.size() < 3) return;
  double minY = pts[0].second, maxY = minY;
  for (auto& p : pts) { minY = std::min(minY, p.second); maxY = std::max(maxY, p.second); }
  for (int y = int(std::floor(minY)); y <= int(std::ceil(maxY)); ++y) {
    double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < pts.size(); ++i) {
      auto [ax, ay] = pts[i];
      auto [bx, by] = pts[(i + 1) % pts.size()];
      // Each edge owns its upper end but not its lower one, so a corner where the outline passes
      // through a row counts once and the crossings stay paired. Horizontal edges never match,
      // which also keeps the division from hitting zero.
      if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
    }
    std::sort(xs.begin(), xs.end());
    // Between sorted pairs lies the inside, by the even-odd rule. The right end is exclusive:
    // crossings at 2 and 5 paint columns 2, 3 and 4, so shapes sharing an edge do not overlap
    // there.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = int(std::ceil(xs[i] - 0.5)); x < int(std::ceil(xs[i + 1] - 0.5)); ++x) blend(x, y, c);
  }
}

void Canvas::draw(const Canvas& src, int dx, int dy) {
  for (int y = 0; y < src.h_; ++y)
    for (int x = 0; x < src.w_; ++x) blend(dx + x, dy + y, src.px_[y * src.w_ + x]);
}

// Transparent source pixels overwrite too, erasing what was below.
void Canvas::paste(const Canvas& src, int dx, int dy) {
  for (int y = 0; y < src.h_; ++y)
    for (int x = 0; x < src.w_; ++x) set(dx + x, dy + y, src.px_[y * src.w_ + x]);
}

// Parts of the rectangle beyond the picture come out transparent, because get returns an empty
// pixel there.
Canvas Canvas::crop(int x, int y, int w, int h) const {
  Canvas out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.set(i, j, get(x + i, y + j));
  return out;
}

Canvas Canvas::flippedH() const {
  Canvas out(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) out.set(w_ - 1 - x, y, get(x, y));
  return out;
}

Canvas Canvas::scaled(int f) const {
  Canvas out(w_ * f, h_ * f);
  for (int y = 0; y < out.h_; ++y)
    for (int x = 0; x < out.w_; ++x) out.set(x, y, get(x / f, y / f));
  return out;
}

void Canvas::outline(Rgba c) {
  // Testing against a copy stops freshly painted outline pixels from counting as solid and
  // spreading the outline further.
  std::vector<Rgba> src = px_;
  auto solid = [&](int x, int y) { return inside(x, y) && src[y * w_ + x].a >= 128; };
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (!solid(x, y) && (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
        px_[y * w_ + x] = c;
}

void Canvas::shadeEdges(double dark, double light) {
  std::vector<Rgba> src = px_;
  auto solid = [&](int x, int y) { return inside(x, y) && src[y * w_ + x].a >= 128; };
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (!solid(x, y)) continue;
      Rgba& p = px_[y * w_ + x];
      // The dark side is tested first, so a shape one pixel wide is darkened, not lightened. The
      // picture's border counts as an edge.
      if (!solid(x + 1, y) || !solid(x, y + 1)) p = p.shade(dark);
      else if (!solid(x - 1, y) || !solid(x, y - 1)) p = p.shade(light);
    }
}

bool Canvas::empty() const { return opaqueCount() == 0; }

int Canvas::opaqueCount() const {
  return int(std::count_if(px_.begin(), px_.end(), [](Rgba p) { return p.a > 0; }));
}

bool Canvas::savePng(const std::string& path) const {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = writePng(f);
  // Closing comes first so that it happens even after a failed write, and it can itself report
  // data that did not reach the disk.
  return std::fclose(f) == 0 && written;
}

bool Canvas::writePng(FILE* f) const {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, so a failure in the calls below also
  // ends in this cleanup. The stream stays open for the caller.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w_, h_, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  // Rows are handed over in place, which relies on Rgba being exactly four bytes in r, g, b, a
  // order.
  for (int y = 0; y < h_; ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(&px_[size_t(y) * w_]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::ferror(f) == 0;
}

Canvas Canvas::loadPng(const std::string& path) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return {};
  // Asking for RGBA makes libpng convert other pixel formats, so the result fits px_ directly; the
  // row stride of 0 below means tightly packed rows.
  img.format = PNG_FORMAT_RGBA;
  Canvas out(int(img.width), int(img.height));
  if (!png_image_finish_read(&img, nullptr, out.px_.data(), 0, nullptr)) return {};
  return out;
}

}  // namespace media
