/*
 * Holds the painting state laid over a bitmap: a clip stack, one held-back veil of colour, a
 * window of uids that paint, and flags for rows that merely repeat the row above. Painting asks
 * prepare which rows it may skip, so a flagged row's own pixels are stale until copyRow fills them
 * in. Clip changes, a new veil and destruction call layVeil first, and settleRows finally turns
 * the remaining flags into real pixels.
 */
#include "kit/RenderTarget.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kit/BitmapData.h"
#include "kit/Rasterizer.h"

namespace kit {

PixelRect PixelRect::intersected(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    if (r.isEmpty()) return {};
    return r;
}

// Keeps a pointer to the bitmap, which must outlive this object because the destructor still
// writes to it.
RenderTarget::RenderTarget(BitmapData& pixels, LayerSet layers) : layerSet(layers), pixels_(&pixels) {
    clips_.push_back({0, 0, pixels.width(), pixels.height()});
}

// The veil goes first, since laying it can flag more rows for settleRows to copy.
RenderTarget::~RenderTarget() {
    layVeil();
    settleRows();
}

void HeldVeil::lay(BitmapData& pixels, int y, int x0, int n) const {
    if (colour == 0 || y < over.y0 || y >= over.y1) return;
    int a = std::max(x0, over.x0), b = std::min(x0 + n, over.x1);
    if (a < b) Rasterizer::fillSolidSpan(pixels.row(y) + a, b - a, colour);
}

void RenderTarget::veil(uint32_t colour, const PixelRect& over) {
    layVeil();
    veil_ = {colour, over.intersected(clip())};
}

// Paints the held veil outside `r` now and hands back the part inside, which the caller must lay
// itself.
HeldVeil RenderTarget::takeVeil(const PixelRect& r) {
    HeldVeil held = veil_;
    if (!held || held.over.isEmpty()) return {};
    veil_ = {};
    const PixelRect& c = held.over;
    PixelRect inside = r.intersected(c);
    bool opaque = held.colour >> 24 == 255;
    auto lay = [&](int x0, int y0, int x1, int y1) {
        if (x0 >= x1 || y0 >= y1) return;
        const uint8_t* skip = prepareUniformRows({x0, y0, x1, y1}, opaque);
        for (int y = y0; y < y1; ++y)
            if (!skip || !skip[y]) held.lay(*pixels_, y, x0, x1 - x0);
    };
    if (inside.isEmpty()) {
        lay(c.x0, c.y0, c.x1, c.y1);
        return {};
    }
    // Four strips that never overlap, so no pixel gets the colour twice. For a veil of 0..10 both
    // ways and `r` x 2..8, y 3..6: rows 0..3 and 6..10 at full width, then x 0..2 and 8..10 on
    // rows 3..6.
    lay(c.x0, c.y0, c.x1, inside.y0);
    lay(c.x0, inside.y1, c.x1, c.y1);
    lay(c.x0, inside.y0, inside.x0, inside.y1);
    lay(inside.x1, inside.y0, c.x1, inside.y1);
    return {held.colour, inside};
}

namespace {
// The first whole pixel whose centre is at or past `edge`, kept within int range.
int firstCentreAtOrAfter(double edge) {
    // Edges 0.5 and 2.5 give 0 and 2, so pixels 0 and 1 are covered: a centre on the left edge
    // counts, one on the right does not.
    double v = std::ceil(edge - 0.5);
    return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9));
}
} // namespace

PixelRect RenderTarget::coveredPixels(double x0, double y0, double x1, double y1) {
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return {};
    PixelRect r{firstCentreAtOrAfter(x0), firstCentreAtOrAfter(y0), firstCentreAtOrAfter(x1),
                firstCentreAtOrAfter(y1)};
    if (r.isEmpty()) return {};
    return r;
}

void RenderTarget::pushClip(const Rectangle& r) {
    pushClip(coveredPixels(r.x, r.y, r.right(), r.bottom()));
}

void RenderTarget::pushClip(const PixelRect& r) {
    layVeil();
    clips_.push_back(clips_.back().intersected(r));
}

void RenderTarget::paintOnly(uint64_t from, uint64_t until) {
    from_ = from;
    until_ = until;
    painting_ = from == 0;
}

bool RenderTarget::paints(uint64_t uid) {
    if (uid == from_) painting_ = true;
    // `until` itself is not painted, and `from` is matched by equality, so uids must be asked
    // about in painting order.
    if (uid == until_) {
        painting_ = false;
        from_ = until_ = ~uint64_t(0);  // nothing after it
    }
    // Skip entries are used up in order; one whose uid never comes up holds back those after it.
    if (skip_ && skipAt_ < skip_->size() && (*skip_)[skipAt_].first == uid)
        return (*skip_)[skipAt_++].second ? false : painting_;
    return painting_;
}

void RenderTarget::reuseRows() {
    // Pending copies must be made before the flags below are cleared, or those rows would keep
    // stale pixels.
    settleRows();
    reusing_ = true;
    reuseSpan_ = clip();
    repeats_.assign(static_cast<size_t>(pixels_->height()), 0);
    repeatsIn_.assign(static_cast<size_t>(pixels_->height() / kRepeatBlock + 1), 0);
    repeating_ = 0;
}

const uint8_t* RenderTarget::prepareRows(const PixelRect& r, const int32_t* keys, bool covers) {
    return prepare(r, keys, false, covers);
}

const uint8_t* RenderTarget::prepareUniformRows(const PixelRect& r, bool covers) {
    return prepare(r, nullptr, true, covers);
}

void RenderTarget::copyRow(int from, int to) {
    const PixelRect& s = reuseSpan_;
    std::memcpy(pixels_->row(to) + s.x0, pixels_->row(from) + s.x0, static_cast<size_t>(s.x1 - s.x0) * 4);
}

// Must run before the painting itself, as it copies old pixels. A null result means paint every
// row; otherwise rows with a non-zero flag can be skipped.
const uint8_t* RenderTarget::prepare(const PixelRect& r, const int32_t* keys, bool uniform, bool covers) {
    if (!reusing_) return nullptr;
    const PixelRect& s = reuseSpan_;
    PixelRect p = r.intersected(s);
    if (p.isEmpty()) return nullptr;
    // Painting that reaches past the rows' span is painted on every row.
    if (!(p == r)) keys = nullptr, uniform = false;
    // Replaced whole: every pixel of the rows over the span, so their old pixels are not needed.
    bool whole = replacesRows(p, covers);
    // Only a painting that replaces rows whole starts rows that repeat: with none yet, any
    // other is painted on every row (tiles laid side by side).
    if (!mayRepeatRows(p, covers)) return nullptr;
    // The row whose pixels the rows repeating it stand for, as they are before this painting.
    int shown = p.y0;
    while (shown > s.y0 && repeats_[static_cast<size_t>(shown)]) --shown;
    int last = std::min(p.y1, s.y1 - 1);  // the row below is brought into being too: the one above it changes
    for (int y = p.y0; y <= last; ++y) {
        size_t i = static_cast<size_t>(y);
        bool inside = y < p.y1;
        bool alike = inside && y > p.y0 && (uniform || (keys && keys[y - r.y0] == keys[y - 1 - r.y0]));
        // A painting that leaves old pixels showing keeps two rows alike only if they were alike
        // already.
        bool repeats = alike && (whole || repeats_[i]);
        // Say rows 4 to 6 repeat row 3 and row 5 is replaced whole: row 5 needs no copy, but row 6
        // gets row 3's pixels before row 5 changes.
        if (repeats_[i] && !repeats && !(inside && whole)) {
            copyRow(shown, y);
            setRepeats(i, false);
        }
        // Reads the flag before the next line updates it, so `shown` follows the old pixels.
        if (!repeats_[i]) shown = y;
        if (inside) setRepeats(i, repeats);
    }
    return repeats_.data();
}

void RenderTarget::settleRows() {
    if (!reusing_ || repeating_ == 0) return;
    const PixelRect& s = reuseSpan_;
    // Top to bottom, so the row above is already real when copied.
    for (int y = s.y0; y < s.y1; ++y)
        if (repeats_[static_cast<size_t>(y)]) {
            copyRow(y - 1, y);
            repeats_[static_cast<size_t>(y)] = 0;
        }
    std::fill(repeatsIn_.begin(), repeatsIn_.end(), 0);
    repeating_ = 0;
}

void RenderTarget::setRepeats(size_t row, bool repeats) {
    // Unchanged flags return early, which keeps both counts exact.
    if (repeats_[row] == repeats) return;
    repeats_[row] = repeats;
    int by = repeats ? 1 : -1;
    repeating_ += by;
    repeatsIn_[row / size_t{kRepeatBlock}] += by;
}

// Works by whole blocks, so it may answer true for a repeating row just outside the range.
bool RenderTarget::repeatsWithin(int y0, int y1) const {
    if (repeating_ == 0) return false;
    y0 = std::max(y0, 0);
    y1 = std::min(y1, static_cast<int>(repeats_.size()));
    for (int b = y0 / kRepeatBlock; y0 < y1 && b <= (y1 - 1) / kRepeatBlock; ++b)
        if (repeatsIn_[static_cast<size_t>(b)] > 0) return true;
    return false;
}

void RenderTarget::popClip() {
    layVeil();
    // The bottom clip, the whole bitmap, is never popped, so clips_.back() stays valid.
    if (clips_.size() > 1) clips_.pop_back();
}

} // namespace kit
