#pragma once
// Loads a PNG of the run folder as RGBA pixels for the picture tests.
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace media_test {

struct PngImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  static PngImage load(const std::string& path) {
    PngImage out;
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return out;
    img.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) return {};
    out.width = int(img.width);
    out.height = int(img.height);
    return out;
  }
  bool loaded() const { return width > 0; }
  uint8_t alpha(int x, int y) const { return rgba[(size_t(y) * width + x) * 4 + 3]; }
  // Number of pixels in the rectangle with an alpha of at least `least`.
  int atLeast(int x, int y, int w, int h, uint8_t least) const {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) n += alpha(i, j) >= least;
    return n;
  }
  // Number of pixels in the rectangle with any opacity.
  int inked(int x, int y, int w, int h) const { return atLeast(x, y, w, h, 1); }
  // Number of pixels in the rectangle that are fully opaque.
  int opaque(int x, int y, int w, int h) const { return atLeast(x, y, w, h, 255); }
  // True when the rectangle holds the pure magenta that marks a missing picture.
  bool hasMagenta(int x, int y, int w, int h) const {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) {
        const uint8_t* p = &rgba[(size_t(j) * width + i) * 4];
        if (p[3] && p[0] == 255 && p[1] == 0 && p[2] == 255) return true;
      }
    return false;
  }
};

}  // namespace media_test
