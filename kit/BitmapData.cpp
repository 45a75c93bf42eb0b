/*
 * Keeps pixels as premultiplied words and converts to and from straight ARGB at the edges: PNG
 * loading and saving, and the pixel getters and setters. Painting is handed to RenderTarget and
 * Rasterizer. Changes to the pixels end in touch(), which takes a new version; isOpaque and
 * mayPaint compare that version with the one their summaries were built from and rebuild them when
 * it differs. Code that writes through data() or row() must therefore call touch() afterwards.
 * Those summaries are mutable, so even these const queries write to the bitmap.
 */
#include "kit/BitmapData.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "kit/PixelOps.h"
#include "kit/Png.h"
#include "kit/Rasterizer.h"
#include "kit/RenderTarget.h"

namespace kit {

namespace {
// The whole pixels of the bitmap inside a rectangle given in pixel units (edges rounded to the nearest whole pixel).
PixelRect pixelsOf(const Rectangle& r, int w, int h) {
    // Converting NaN or an infinity to int is undefined, so such a rectangle counts as empty.
    if (!(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height))) return {};
    // The clamp keeps the cast within int. Both edges are rounded, not the width, so neighbouring
    // rectangles meet without gap or overlap: x 1.5 and width 2 give edges 2 and 4, columns 2 and
    // 3.
    auto edge = [](double v) { return static_cast<int>(std::clamp(std::floor(v + 0.5), -1e9, 1e9)); };
    return PixelRect{edge(r.x), edge(r.y), edge(r.right()), edge(r.bottom())}.intersected({0, 0, w, h});
}
} // namespace

namespace {
int checkedSide(int side) {
    if (side > BitmapData::kMaxSide) throw std::length_error("bitmap side too large: " + std::to_string(side));
    return std::max(0, side);
}
} // namespace

// Members initialise in declaration order, so both sides are checked before the pixel buffer is
// sized from them.
BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fill)
    : width_(checkedSide(width)), height_(checkedSide(height)), transparent_(transparent),
      pixels_(static_cast<size_t>(width_) * height_,
              pixel::premultiply(transparent ? fill : (fill | 0xFF000000u))) {}

std::shared_ptr<BitmapData> BitmapData::create(int width, int height, bool transparent, uint32_t fill) {
    return std::make_shared<BitmapData>(width, height, transparent, fill);
}

// Starting from an empty bitmap avoids allocating pixels; the sides are then set by hand and
// data() returns the outside pointer.
std::unique_ptr<BitmapData> BitmapData::over(uint32_t* pixels, int width, int height) {
    auto bmp = std::make_unique<BitmapData>(0, 0, false, 0);
    bmp->width_ = checkedSide(width);
    bmp->height_ = checkedSide(height);
    bmp->external_ = pixels;
    return bmp;
}

// Reads through data(), so copying a bitmap made by over() yields one that owns its pixels, with
// external_ left null. The summaries are not copied; the new bitmap builds its own when first
// asked.
BitmapData::BitmapData(const BitmapData& other)
    : Drawable(other), width_(other.width_), height_(other.height_), transparent_(other.transparent_),
      pixels_(other.data(), other.data() + static_cast<size_t>(other.width_) * other.height_),
      version_(other.version_) {}

BitmapData& BitmapData::operator=(const BitmapData& other) {
    // The copy is complete before it is moved in, so a failed allocation leaves this bitmap as it
    // was. A bitmap made by over() stops using the outside pixels here and owns its own from then
    // on.
    if (this != &other) *this = BitmapData(other);
    return *this;
}

std::shared_ptr<BitmapData> BitmapData::loadPng(std::span<const uint8_t> bytes) {
    // The decoded words become the bitmap's own, premultiplied where they lie: a large
    // sheet is not allocated, cleared and copied a second time.
    Png::Image img = Png::decode(bytes);
    for (uint32_t& p : img.argb) p = pixel::premultiply(p);
    auto bmp = create(0, 0, true, 0);
    bmp->width_ = img.width;
    bmp->height_ = img.height;
    bmp->pixels_ = std::move(img.argb);
    bmp->touch();
    return bmp;
}

std::shared_ptr<BitmapData> BitmapData::loadPng(const std::string& path) {
    // Opened at the end so that tellg() gives the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw PngError("PNG not found: " + path);
    // Read whole, not a character at a time: the game reads hundreds of pictures.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw PngError("PNG unreadable: " + path);
    try {
        return loadPng(bytes);
    } catch (const PngError& e) {
        // The decoder sees only bytes, so the path is added to its message here.
        throw PngError(std::string(e.what()) + " (" + path + ")");
    }
}

std::vector<uint8_t> BitmapData::encodePng() const {
    Png::Image img{width_, height_, {}};
    const size_t count = static_cast<size_t>(width_) * height_;
    img.argb.reserve(count);
    for (const uint32_t* p = data(); p != data() + count; ++p) img.argb.push_back(pixel::unpremultiply(*p));
    return Png::encode(img, transparent_);
}

void BitmapData::savePng(const std::string& path) const {
    std::vector<uint8_t> bytes = encodePng();
    // A temporary name of this writer's own: two processes saving the same picture at
    // once must not rename each other's file away.
    static std::atomic<unsigned> written{0};
    // The process id separates processes and the counter separates saves within one, as in
    // "a.png.812-0.tmp". The file lies beside its target, so the rename stays within one
    // directory.
    std::string tmp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(written++) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushed and checked before the rename, because an error met in the stream's destructor
        // would go unnoticed. A file that could not be opened fails here too.
        if (!out.flush()) {
            out.close();
            std::remove(tmp.c_str());
            throw PngError("PNG not written: " + path);
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        throw PngError("PNG not written: " + path);
    }
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixel::unpremultiply(row(y)[x]);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    row(y)[x] = pixel::premultiply(transparent_ ? argb : (argb | 0xFF000000u));
    touch();
}

std::vector<uint32_t> BitmapData::getPixels(const Rectangle& r) const {
    PixelRect p = pixelsOf(r, width_, height_);
    std::vector<uint32_t> out;
    if (p.isEmpty()) return out;
    out.reserve(static_cast<size_t>(p.x1 - p.x0) * (p.y1 - p.y0));
    for (int y = p.y0; y < p.y1; ++y)
        for (int x = p.x0; x < p.x1; ++x) out.push_back(pixel::unpremultiply(row(y)[x]));
    return out;
}

void BitmapData::setPixels(const Rectangle& r, std::span<const uint32_t> argb) {
    PixelRect p = pixelsOf(r, width_, height_);
    if (p.isEmpty()) return;
    uint32_t force = transparent_ ? 0 : 0xFF000000u;
    // Words are matched to the clipped rectangle, not the one asked for: x -1 with width 3 takes
    // two words a row, for columns 0 and 1. getPixels returns them in the same layout.
    size_t i = 0;
    for (int y = p.y0; y < p.y1; ++y)
        for (int x = p.x0; x < p.x1; ++x) {
            if (i == argb.size()) goto done;
            row(y)[x] = pixel::premultiply(argb[i++] | force);
        }
done:
    touch();
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    PixelRect p = pixelsOf(r, width_, height_);
    if (p.isEmpty()) return;
    // Converted once for the whole fill; an opaque bitmap has its alpha forced to 255 first.
    uint32_t c = pixel::premultiply(transparent_ ? argb : (argb | 0xFF000000u));
    for (int y = p.y0; y < p.y1; ++y) std::fill(row(y) + p.x0, row(y) + p.x1, c);
    touch();
}

void BitmapData::draw(const Drawable& source, const Matrix& m, const ColorTransform* ct, bool smoothing) {
    ColorTransform none;
    RenderTarget target(*this, RenderTarget::kOffscreenLayers);
    if (&source == static_cast<const Drawable*>(this)) {
        BitmapData copy(*this);  // painting a bitmap into itself reads the pixels as they were
        copy.drawInto(target, m, ct ? *ct : none, smoothing);
    } else {
        source.drawInto(target, m, ct ? *ct : none, smoothing);
    }
    target.layVeil();
    // Restores alpha 255 after blending, since isOpaque answers true for an opaque bitmap without
    // looking at its pixels.
    if (!transparent_)
        for (uint32_t *p = data(), *end = data() + static_cast<size_t>(width_) * height_; p != end; ++p)
            *p |= 0xFF000000u;
    touch();
}

void BitmapData::drawInto(RenderTarget& target, const Matrix& world, const ColorTransform& ct, bool smoothing) const {
    drawBitmap(target, *this, world, ct, smoothing);
}

bool BitmapData::isOpaque(const PixelRect& r) const {
    PixelRect p = r.intersected({0, 0, width_, height_});
    // An empty rectangle has no pixel to fail the test, so it counts as opaque.
    if (p.isEmpty() || !transparent_) return true;
    // One entry more than the width: entry 0 stays zero, so a range's count is one entry minus
    // another, even from column 0.
    size_t stride = static_cast<size_t>(width_) + 1;
    if (clearCountsVersion_ != version_) {
        clearCounts_.assign(stride * height_, 0);
        for (int y = 0; y < height_; ++y) {
            uint16_t* counts = clearCounts_.data() + stride * y;
            const uint32_t* px = row(y);
            // Alpha is the top byte, so a word below 0xFF000000 is not opaque. Alphas 255, 128,
            // 255 give counts 0, 0, 1, 1: columns 0 to 1 differ by one, column 2 alone by none. A
            // row holds at most kMaxSide pixels, which fits 16 bits.
            for (int x = 0; x < width_; ++x) counts[x + 1] = static_cast<uint16_t>(counts[x] + (px[x] < 0xFF000000u));
        }
        clearCountsVersion_ = version_;
        // Answers about the old pixels go with the old counts. The blank entries hold an empty
        // rectangle, which cannot equal the non-empty one looked up below.
        opaqueAnswers_.assign(size_t(1) << kOpaqueAnswerBits, {});
    }
    // A multiplicative hash's top bits: tiles of a sheet lie at multiples of their size.
    constexpr uint64_t kMix = 0x9E3779B97F4A7C15u;
    uint64_t h = ((uint64_t(p.x0) * kMix + uint64_t(p.y0)) * kMix + uint64_t(p.x1)) * kMix + uint64_t(p.y1);
    size_t slot = static_cast<size_t>((h * kMix) >> (64 - kOpaqueAnswerBits));
    OpaqueAnswer& answer = opaqueAnswers_[slot];
    // The whole rectangle is compared, so two that share a slot cost a recount, not a wrong
    // answer.
    if (answer.rect == p) return answer.opaque;
    bool opaque = true;
    for (int y = p.y0; y < p.y1 && opaque; ++y) {
        const uint16_t* counts = clearCounts_.data() + stride * y;
        opaque = counts[p.x1] == counts[p.x0];
    }
    answer = {p, opaque};
    return opaque;
}

bool BitmapData::mayPaint(const PixelRect& r) const {
    PixelRect p = r.intersected({0, 0, width_, height_});
    if (p.isEmpty()) return false;
    if (!transparent_) return true;
    // Rounded up so that a partial last block has its own column: width 20 gives 3.
    const int columns = (width_ + kInkBlock - 1) / kInkBlock;
    if (inkBlocksVersion_ != version_) {
        inkBlocks_.assign(static_cast<size_t>(columns) * ((height_ + kInkBlock - 1) / kInkBlock), 0);
        for (int y = 0; y < height_; ++y) {
            const uint32_t* px = row(y);
            uint8_t* blocks = inkBlocks_.data() + static_cast<size_t>(y / kInkBlock) * columns;
            for (int x = 0; x < width_; ++x) blocks[x / kInkBlock] |= px[x] != 0;
        }
        inkBlocksVersion_ = version_;
    }
    // x1 and y1 are exclusive, hence the minus one: columns 6 to 8 (x1 = 9) look at blocks 0 and
    // 1, while x1 = 8 looks at block 0 alone.
    for (int by = p.y0 / kInkBlock; by <= (p.y1 - 1) / kInkBlock; ++by)
        for (int bx = p.x0 / kInkBlock; bx <= (p.x1 - 1) / kInkBlock; ++bx)
            if (inkBlocks_[static_cast<size_t>(by) * columns + bx]) return true;
    return false;
}

uint64_t BitmapData::nextVersion() {
    // Atomic, so bitmaps changed on different threads still draw different numbers. Counting
    // starts at 1 and does not in practice reach the all-ones value that marks a summary as not
    // yet built.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

uint32_t BitmapData::premultiply(uint32_t argb) { return pixel::premultiply(argb); }
uint32_t BitmapData::unpremultiply(uint32_t p) { return pixel::unpremultiply(p); }

void drawBitmap(RenderTarget& target, const BitmapData& bitmap, const Matrix& world, const ColorTransform& ct,
                bool smoothing) {
    if (bitmap.width() == 0 || bitmap.height() == 0) return;
    Paint paint = Paint::bitmap(bitmap, world, false, smoothing, ct);
    Rasterizer::fillRect(target, bitmap.rect(), world, paint);
    // Runs even if the fill lands wholly outside the target, so the target's summaries are rebuilt
    // when next asked for.
    target.pixels().touch();
}

} // namespace kit
