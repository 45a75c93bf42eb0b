#pragma once
// A rectangle of pixels: loaded from PNG, made blank, painted into, and used
// as a fill, a tile sheet or a display bitmap. Stored as premultiplied ARGB;
// the public pixel API speaks plain (straight) ARGB words 0xAARRGGBB.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/ColorTransform.h"
#include "kit/Drawable.h"
#include "kit/Geometry.h"
#include "kit/PixelAllocator.h"
#include "kit/RenderTarget.h"

namespace kit {

// A PNG that cannot be read or written.
class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BitmapData : public Drawable {
public:
    static constexpr int kMaxSide = 16384;

    // A bitmap of the size filled with `fill` (ARGB); an opaque bitmap keeps alpha at 255.
    // Sizes below zero count as zero; a side above kMaxSide throws std::length_error.
    BitmapData(int width, int height, bool transparent = true, uint32_t fill = 0xFFFFFFFF);
    static std::shared_ptr<BitmapData> create(int width, int height, bool transparent = true,
                                              uint32_t fill = 0xFFFFFFFF);
    // An opaque bitmap over pixels it does not own (a window's own, `width` words a row,
    // as they are: nothing is cleared), which must outlive it. A copy owns its pixels.
    static std::unique_ptr<BitmapData> over(uint32_t* pixels, int width, int height);
    BitmapData(const BitmapData& other);
    BitmapData& operator=(const BitmapData& other);
    BitmapData(BitmapData&&) = default;
    BitmapData& operator=(BitmapData&&) = default;

    // Decodes a PNG (any colour type and depth); throws PngError.
    static std::shared_ptr<BitmapData> loadPng(const std::string& path);
    static std::shared_ptr<BitmapData> loadPng(std::span<const uint8_t> bytes);
    // Encodes as 8-bit RGBA (RGB when opaque); savePng replaces the file atomically. Throws PngError.
    std::vector<uint8_t> encodePng() const;
    void savePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }

    // Straight ARGB access; reads outside give 0, writes outside are ignored. A translucent
    // pixel keeps its colour to the precision of premultiplied storage, as it shows on screen.
    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);
    // The pixels of the rectangle (clipped to the bitmap), row by row.
    std::vector<uint32_t> getPixels(const Rectangle& r) const;
    // Writes the words row by row into the rectangle (clipped to the bitmap);
    // stops when the words run out.
    void setPixels(const Rectangle& r, std::span<const uint32_t> argb);
    // Replaces every pixel of the rectangle (clipped) with the colour, without blending.
    void fillRect(const Rectangle& r, uint32_t argb);

    // Paints the source into this bitmap source-over, through the matrix and colour transform.
    void draw(const Drawable& source, const Matrix& m = {}, const ColorTransform* ct = nullptr,
              bool smoothing = false);

    void drawInto(RenderTarget& target, const Matrix& world, const ColorTransform& ct,
                  bool smoothing) const override;

    // Raw premultiplied pixels, `width()` words a row.
    uint32_t* data() { return external_ ? external_ : pixels_.data(); }
    const uint32_t* data() const { return external_ ? external_ : pixels_.data(); }
    uint32_t* row(int y) { return data() + static_cast<size_t>(y) * width_; }
    const uint32_t* row(int y) const { return data() + static_cast<size_t>(y) * width_; }

    // Changes on every change of the pixels, so caches can tell when they are stale. Each
    // change takes a number no bitmap has had before: equal versions mean equal pixels,
    // even across bitmaps (a copy keeps its original's version until either changes).
    uint64_t version() const { return version_; }
    void touch() { version_ = nextVersion(); }

    // Whether every pixel of the rectangle (clipped to the bitmap) has alpha 255; answered
    // from a summary made once per version of the pixels, and the answers for the last
    // rectangles asked (the tiles every frame paints) kept with it.
    bool isOpaque(const PixelRect& r) const;
    // Whether any pixel of the rectangle (clipped to the bitmap) may paint: a word other than
    // 0, for a transparent black pixel paints nothing through any colour transform without
    // offsets. Answered from a summary of blocks of kInkBlock pixels made once per version,
    // so a pixel of a block the rectangle only touches may answer it.
    bool mayPaint(const PixelRect& r) const;
    static constexpr int kInkBlock = 8;

    static uint32_t premultiply(uint32_t argb);
    static uint32_t unpremultiply(uint32_t pargb);

private:
    int width_, height_;
    bool transparent_;
    PixelWords pixels_;
    uint32_t* external_ = nullptr;  // the pixels, when they are not the bitmap's own
    static uint64_t nextVersion();
    uint64_t version_ = nextVersion();
    // Per row, the count of non-opaque pixels left of each column (width + 1 entries a row).
    mutable std::vector<uint16_t> clearCounts_;
    mutable uint64_t clearCountsVersion_ = ~uint64_t(0);
    // isOpaque's answers for this version, by a hash of the rectangle (an empty one: none).
    struct OpaqueAnswer {
        PixelRect rect;
        bool opaque = false;
    };
    static constexpr int kOpaqueAnswerBits = 6;  // 64 answers
    mutable std::vector<OpaqueAnswer> opaqueAnswers_;
    // Per block of kInkBlock x kInkBlock pixels, row by row, whether a word in it is not 0.
    mutable std::vector<uint8_t> inkBlocks_;
    mutable uint64_t inkBlocksVersion_ = ~uint64_t(0);
};

// Paints a bitmap into a target through `world` (bitmap pixels to target
// pixels) with the colour transform, source-over; nearest sampling unless smoothing.
void drawBitmap(RenderTarget& target, const BitmapData& bitmap, const Matrix& world,
                const ColorTransform& ct, bool smoothing);

} // namespace kit
