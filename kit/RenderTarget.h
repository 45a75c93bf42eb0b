#pragma once
// The destination of rendering: a bitmap's pixels (the window framebuffer or
// an off-screen bitmap) and a stack of rectangular clips in its pixels.
//
// The pixel contract every painter of the kit keeps:
// - pixel (i, j) has its centre at (i + 0.5, j + 0.5) in destination space;
// - a fill covers exactly the pixels whose centres lie in [x0, x1) × [y0, y1)
//   once the shape is transformed, and a general polygon covers the pixel
//   centres inside it by the same half-open rule on every scanline, so
//   rotated and skewed shapes meet without gaps or double cover;
// - nearest sampling reads texel (floor(u), floor(v)) where (u, v) is the
//   pixel centre mapped back through the inverse of the texture matrix;
//   bilinear sampling is used only when smoothing is asked;
// - a colour transform acts on straight (non-premultiplied) colour:
//   c' = c · multiplier + offset, clamped to 0..255; alpha likewise;
// - pixels are blended source-over;
// - NaN or infinite coordinates draw nothing.
// Pixels are stored as premultiplied ARGB words.
#include <cstdint>
#include <utility>
#include <vector>

#include "kit/Geometry.h"

namespace kit {

class BitmapData;

// A half-open rectangle of whole pixels: [x0, x1) × [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect intersected(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// A translucent colour held back over a rectangle of pixels (see RenderTarget::veil), as
// handed to the painter that lays it row by row with its own pixels; colour 0 for none.
struct HeldVeil {
    uint32_t colour = 0;
    PixelRect over;
    explicit operator bool() const { return colour != 0; }
    // Lays the colour over pixels [x0, x0 + n) of row y of `pixels`, where it lies over them.
    void lay(BitmapData& pixels, int y, int x0, int n) const;
};

class RenderTarget {
public:
    // The sets of layers a graphics object keeps (see GraphicsCache), one for each kind of
    // target, so that drawing into one kind never disturbs the layers kept for another.
    enum LayerSet { kScreenLayers, kOffscreenLayers, kCheckLayers, kLayerSets };

    explicit RenderTarget(BitmapData& pixels, LayerSet layers = kScreenLayers);
    // Lays a veil still held back (see veil()) and settles the rows left unpainted.
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // The layers used for this target: the screen's (a window's or headless stage's
    // framebuffer), those of drawings into bitmaps, or those of a second rendering of the
    // screen made only to check the first.
    LayerSet layerSet;
    // One frame's drawing made of several passes (each through its own clip) carries the
    // same non-zero number in every pass, so that a layer is used or not alike in all.
    uint64_t frame = 0;

    BitmapData& pixels() const { return *pixels_; }
    // The pixels that may be painted now: the bitmap intersected with every pushed clip.
    const PixelRect& clip() const { return clips_.back(); }

    // Narrows the clip to the pixels whose centres lie in the rectangle (destination pixels).
    void pushClip(const Rectangle& r);
    void pushClip(const PixelRect& r);
    // Restores the clip in force before the matching push; the outermost clip stays.
    void popClip();
    int clipDepth() const { return static_cast<int>(clips_.size()) - 1; }

    // Whether a translucent colour filling a rectangle (a shade over the screen) may be held
    // back as a veil until the next paint, which lays it row by row just before painting
    // each row, while the row is in the cache, instead of a pass of its own over the pixels.
    // Off by default: the pixels are then as painted whenever read. On, they are so once the
    // target is gone (or layVeil() was called).
    bool holdsVeils = false;
    // Holds the colour back as that veil over the pixels of `over` within the clip; whatever
    // paints the target's pixels next takes it (takeVeil) or lays it (layVeil); a change of
    // clip and the target's end lay it.
    void veil(uint32_t colour, const PixelRect& over);
    // Lays the veil held back wherever it lies outside r; answers it over the pixels of r it
    // covers, for the painter to lay there itself (colour 0 when none is held).
    HeldVeil takeVeil(const PixelRect& r);
    void layVeil() { takeVeil({}); }

    // Part of a frame painted over a picture of the rest (see IncrementalRenderer): only the
    // own content of the objects met in painting order from the one numbered `from` (a
    // DisplayObject::uid) up to, not including, the one numbered `until` is painted; 0 for
    // `from` starts with the stage's background, 0 for `until` goes to the end. Unset, all
    // is painted.
    void paintOnly(uint64_t from, uint64_t until);
    // Objects, in painting order, whose own content need not be painted in this pass: it
    // lies outside the clip and keeps nothing for later frames that could have changed
    // (see IncrementalRenderer). The list must outlive the painting.
    void skipOwnContent(const std::vector<std::pair<uint64_t, bool>>* skip) {
        skip_ = skip;
        skipAt_ = 0;
    }
    // Whether the own content of the object numbered `uid`, met next in painting order, is painted.
    bool paints(uint64_t uid);
    // Whether the stage's background is painted.
    bool paintsBackground() const { return from_ == 0; }

    // Rows painted once and copied. A picture magnified from a coarser grid repeats most of
    // its rows (every texel row of a magnified bitmap covers several pixel rows), so that
    // from here on, over the clip in force, a row that would be painted exactly as the row
    // above is left unpainted and copied from it when the target ends (or settleRows() is
    // called). Every painter that writes the pixels asks prepareRows() first; the pixels
    // are as painted only once the rows are settled.
    void reuseRows();
    // Whether a painting of r that replaces it (or not) may leave rows unpainted: when not,
    // prepareRows() needs no keys.
    bool mayRepeatRows(const PixelRect& r, bool covers) const {
        return reusing_ && (replacesRows(r, covers) || repeatsWithin(r.y0, r.y1 + 1));
    }
    // Before painting columns [r.x0, r.x1) of rows [r.y0, r.y1) (within the clip): keys[i]
    // is what, besides its old pixels, decides row r.y0 + i's new ones (equal keys: painted
    // alike); `keys` null means no two rows alike; `covers`, that the painting replaces
    // every pixel of r whatever it was. Brings the rows whose old pixels are needed apart
    // from the row above into being, and answers, per row of the target, whether the
    // painter leaves it unpainted (a repeat of the row above); null when every row is painted.
    const uint8_t* prepareRows(const PixelRect& r, const int32_t* keys, bool covers);
    // The same for a painting alike on every row (a solid colour).
    const uint8_t* prepareUniformRows(const PixelRect& r, bool covers);
    // Copies every row left unpainted from the row above.
    void settleRows();

    // The whole pixels whose centres lie in [x0, x1) × [y0, y1); empty for NaN or infinite edges.
    static PixelRect coveredPixels(double x0, double y0, double x1, double y1);

private:
    BitmapData* pixels_;
    std::vector<PixelRect> clips_;
    HeldVeil veil_;
    uint64_t from_ = 0, until_ = 0;
    bool painting_ = true;
    const std::vector<std::pair<uint64_t, bool>>* skip_ = nullptr;
    size_t skipAt_ = 0;
    // Rows reused: where, and per row of the pixels whether it repeats the row above unpainted.
    bool reusing_ = false;
    PixelRect reuseSpan_;
    std::vector<uint8_t> repeats_;
    // How many rows repeat, in all and in each block of kRepeatBlock rows.
    static constexpr int kRepeatBlock = 64;
    std::vector<int> repeatsIn_;
    int repeating_ = 0;
    void setRepeats(size_t row, bool repeats);
    // Whether a painting of r replaces every pixel of its rows over the span.
    bool replacesRows(const PixelRect& r, bool covers) const {
        return covers && r.x0 <= reuseSpan_.x0 && r.x1 >= reuseSpan_.x1;
    }
    bool repeatsWithin(int y0, int y1) const;
    const uint8_t* prepare(const PixelRect& r, const int32_t* keys, bool uniform, bool covers);
    void copyRow(int from, int to);
};

} // namespace kit
