#include "kit/IncrementalRenderer.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "kit/BitmapData.h"
#include "kit/DisplayObject.h"
#include "kit/Rasterizer.h"
#include "kit/Stage.h"

namespace kit {

namespace {

// Two rectangles are painted as one when that paints at most this many pixels more.
constexpr long kMergeSlack = 64 * 64;
// Separate passes are kept only when they spare more than this share of the screen.
constexpr long kPassShare = 8;
// A backdrop is kept only beneath at least this many records: copying a screen of pixels
// from memory costs about as much as painting one or two layers from their small bitmaps.
constexpr size_t kBackdropRecords = 3;
// A pass of its own costs about as much as painting this many pixels more: it walks the
// whole tree (measured on the title's lights, in a small window and at full HD).
constexpr long kPassPixels = 32 * 1024;
// Beyond this many rectangles before merging, the frame is painted through their bounds
// (enough for the margins and gaps a window of opaque panels leaves over a moving scene).
constexpr size_t kMaxRawRects = 128;

long areaOf(const PixelRect& r) { return r.isEmpty() ? 0 : long(r.x1 - r.x0) * (r.y1 - r.y0); }

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

uint64_t nextFrame() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

// Marks, for a sequence of numbers, those in one longest increasing subsequence.
std::vector<bool> longestIncreasing(const std::vector<int>& seq) {
    std::vector<int> tails, tailAt, before(seq.size(), -1);
    for (size_t i = 0; i < seq.size(); ++i) {
        auto it = std::lower_bound(tails.begin(), tails.end(), seq[i]);
        size_t k = static_cast<size_t>(it - tails.begin());
        if (k > 0) before[i] = tailAt[k - 1];
        if (it == tails.end()) {
            tails.push_back(seq[i]);
            tailAt.push_back(static_cast<int>(i));
        } else {
            *it = seq[i];
            tailAt[k] = static_cast<int>(i);
        }
    }
    std::vector<bool> in(seq.size(), false);
    for (int i = tailAt.empty() ? -1 : tailAt.back(); i >= 0; i = before[static_cast<size_t>(i)])
        in[static_cast<size_t>(i)] = true;
    return in;
}

// Fills the pixels of r outside `hole` (which lies within r) with the opaque colour.
void fillAround(RenderTarget& target, const PixelRect& r, const PixelRect& hole, uint32_t rgb) {
    Paint colour = Paint::solid(rgb, 1, ColorTransform{});
    auto fill = [&](int x0, int y0, int x1, int y1) {
        if (x0 < x1 && y0 < y1) Rasterizer::fillPixels(target, {x0, y0, x1, y1}, colour);
    };
    fill(r.x0, r.y0, r.x1, hole.y0);
    fill(r.x0, hole.y1, r.x1, r.y1);
    fill(r.x0, hole.y0, hole.x0, hole.y1);
    fill(hole.x1, hole.y0, r.x1, hole.y1);
}

} // namespace

void IncrementalRenderer::addDamage(const PixelRect& r, int now, int then) {
    if (!r.isEmpty()) damage_.push_back({r, now, then});
}

void IncrementalRenderer::hideOccluded(const std::vector<std::pair<int, int>>& occluders) {
    if (occluders.empty()) return;
    // So many pieces are painted through their bounds anyway: the bounds are cut instead,
    // caused by the topmost of their causes in either order, so that only what lies above
    // them all hides any of it (the bars beside a scrolling scene).
    auto boundPieces = [this] {
        if (damage_.size() <= kMaxRawRects) return;
        Damage all{{}, -1, -1};
        for (const Damage& d : damage_)
            all = {unite(all.rect, d.rect), std::max(all.now, d.now), std::max(all.then, d.then)};
        damage_ = {all};
    };
    boundPieces();
    std::vector<Damage> out;
    for (const auto& [now, then] : occluders) {
        const PixelRect& o = current_[static_cast<size_t>(now)].opaque;
        out.clear();
        for (const Damage& d : damage_) {
            // Hidden only where the occluder lies above the cause of the damage in this
            // frame's painting order and in the last frame's.
            bool above = (d.now < 0 || now > d.now) && (d.then < 0 || then > d.then);
            PixelRect cut = d.rect.intersected(o);
            if (!above || cut.isEmpty()) {
                out.push_back(d);
                continue;
            }
            const PixelRect& r = d.rect;
            for (const PixelRect& piece : {PixelRect{r.x0, r.y0, r.x1, cut.y0}, PixelRect{r.x0, cut.y1, r.x1, r.y1},
                                           PixelRect{r.x0, cut.y0, cut.x0, cut.y1}, PixelRect{cut.x1, cut.y0, r.x1, cut.y1}})
                if (!piece.isEmpty()) out.push_back({piece, d.now, d.then});
        }
        std::swap(damage_, out);
        boundPieces();
    }
}

bool IncrementalRenderer::fadesWhereItShows(const FrameRecord& now, const FrameRecord& then) {
    // A light that only fades changes nothing where it paints only clear pixels; its
    // pieces are kept apart only where they spare more than the passes they cost.
    ink_.clear();
    if (!now.onlyTintDiffers(then) || !now.source || !now.source->inkPixels(now, ink_)) return false;
    long shown = 0;
    for (const PixelRect& r : ink_) shown += areaOf(r);
    return areaOf(now.area) - shown > long(ink_.size()) * kPassPixels;
}

void IncrementalRenderer::compare(const PixelRect& screen) {
    previousIndex_.clear();
    for (size_t i = 0; i < previous_.size(); ++i) previousIndex_[previous_[i].object] = static_cast<int>(i);
    std::vector<bool> seen(previous_.size(), false);
    std::vector<int> order;       // the previous index of each matched record, in painting order now
    std::vector<size_t> matched;  // the current index of each
    std::vector<std::pair<int, int>> occluders;  // unchanged records painting opaque pixels
    for (size_t i = 0; i < current_.size(); ++i) {
        const FrameRecord& now = current_[i];
        auto it = previousIndex_.find(now.object);
        // An object painted twice in one frame cannot happen on a tree; treat a repeat as new.
        int at = static_cast<int>(i);
        if (it == previousIndex_.end() || seen[static_cast<size_t>(it->second)]) {
            addDamage(now.area, at, -1);
            changedNow_.insert(now.object);
            continue;
        }
        size_t j = static_cast<size_t>(it->second);
        seen[j] = true;
        const FrameRecord& then = previous_[j];
        int was = static_cast<int>(j);
        if (!now.looksLike(then)) {
            if (fadesWhereItShows(now, then)) {
                for (const PixelRect& r : ink_) addDamage(r, at, was);
            } else {
                addDamage(then.area, at, was);
                addDamage(now.area, at, was);
            }
            changedNow_.insert(now.object);
        } else if (changedBefore_.count(now.object)) {
            // Painted again the frame after a change, as a full render would paint it then
            // (a graphics object's layer is made on its second like frame).
            addDamage(now.area, at, was);
        } else if (!now.opaque.isEmpty()) {
            occluders.emplace_back(at, was);
        }
        order.push_back(static_cast<int>(j));
        matched.push_back(i);
    }
    for (size_t j = 0; j < previous_.size(); ++j)
        if (!seen[j]) addDamage(previous_[j].area, -1, static_cast<int>(j));
    // Objects that moved in the painting order (outside one longest run kept in order)
    // change the pixels where they overlap others.
    std::vector<bool> kept = longestIncreasing(order);
    for (size_t k = 0; k < order.size(); ++k)
        if (!kept[k]) {
            int at = static_cast<int>(matched[k]);
            addDamage(previous_[static_cast<size_t>(order[k])].area, at, order[k]);
            addDamage(current_[matched[k]].area, at, order[k]);
            // One that moved in the order hides nothing for certain.
            std::erase(occluders, std::pair<int, int>{at, order[k]});
        }
    for (auto& d : damage_) d.rect = d.rect.intersected(screen);
    hideOccluded(occluders);
}

void IncrementalRenderer::mergeDamage(const PixelRect& screen) {
    rects_.clear();
    for (const Damage& d : damage_) {
        PixelRect r = d.rect.intersected(screen);
        if (!r.isEmpty()) rects_.push_back(r);
    }
    if (rects_.size() > kMaxRawRects) {
        PixelRect all;
        for (auto& r : rects_) all = unite(all, r);
        rects_ = {all};
        return;
    }
    // Sweeps until no two merge; a rectangle grown by a merge goes on taking others in the
    // same sweep.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size();) {
                PixelRect u = unite(rects_[i], rects_[j]);
                if (areaOf(u) <= areaOf(rects_[i]) + areaOf(rects_[j]) + kMergeSlack) {
                    rects_[i] = u;
                    rects_.erase(rects_.begin() + static_cast<long>(j));
                    merged = true;
                } else {
                    ++j;
                }
            }
    }
    // Every pass walks the whole tree: separate passes pay only where they spare a good
    // share of the screen (a window's panel), not for thin strips (along black bars).
    PixelRect all;
    long sum = 0;
    for (auto& r : rects_) {
        all = unite(all, r);
        sum += areaOf(r);
    }
    if (rects_.size() > kMaxRects || (rects_.size() > 1 && areaOf(all) - sum <= areaOf(screen) / kPassShare))
        rects_ = {all};
}

void IncrementalRenderer::findSteady() {
    steady_.clear();
    for (const FrameRecord& record : current_)
        steady_.push_back(!changedNow_.count(record.object) && !changedBefore_.count(record.object));
}

size_t IncrementalRenderer::settledPrefix() const {
    size_t n = std::min(current_.size(), previous_.size()), i = 0;
    while (i < n && current_[i].object == previous_[i].object && current_[i].looksLike(previous_[i]) && steady_[i])
        ++i;
    return i;
}

size_t IncrementalRenderer::prepareBackdrop(const Stage& stage, size_t settled, uint64_t frame) {
    if (settled < kBackdropRecords) settled = 0;
    size_t held = backdropRecords_.size();
    bool holds = backdrop_ && held <= settled;
    for (size_t i = 0; holds && i < held; ++i)
        holds = backdropRecords_[i].object == current_[i].object && backdropRecords_[i].looksLike(current_[i]);
    // Made anew only for records settled two frames running, so that a backdrop that
    // changes every frame costs nothing more than painting it.
    if ((!holds || held < settled) && settled > 0 && settled == settledBefore_) {
        if (!backdrop_ || backdrop_->width() != width_ || backdrop_->height() != height_)
            backdrop_ = std::make_unique<BitmapData>(width_, height_, true, 0);
        RenderTarget target(*backdrop_);
        target.frame = frame;
        target.reuseRows();
        target.paintOnly(0, settled < current_.size() ? current_[settled].object : 0);
        stage.render(target);
        backdropRecords_.assign(current_.begin(), current_.begin() + static_cast<long>(settled));
        return settled;
    }
    if (holds) return held;
    backdropRecords_.clear();
    return 0;
}

size_t IncrementalRenderer::topCover(const PixelRect& r, size_t from) const {
    for (size_t i = current_.size(); i-- > from;) {
        const PixelRect& o = current_[i].opaque;
        if (!o.isEmpty() && o.x0 <= r.x0 && o.y0 <= r.y0 && o.x1 >= r.x1 && o.y1 >= r.y1) return i;
    }
    return current_.size();
}

void IncrementalRenderer::paintPass(const Stage& stage, BitmapData& framebuffer, const PixelRect& r, size_t below,
                                    uint64_t frame) {
    RenderTarget target(framebuffer);
    target.frame = frame;
    target.holdsVeils = true;  // the pixels are read only once the target is gone
    target.pushClip(r);
    // What lies wholly outside this pass and is as it was the last two frames is left
    // out; what changed is painted, if only through a clip it misses, so that what it
    // keeps for later frames (a graphics object's layer) follows the change.
    skip_.clear();
    for (size_t i = 0; i < current_.size(); ++i)
        skip_.emplace_back(current_[i].object, steady_[i] && current_[i].area.intersected(r).isEmpty());
    target.skipOwnContent(&skip_);
    target.reuseRows();
    size_t cover = topCover(r, below);
    if (cover < current_.size()) {
        // An object paints the whole pass opaque: nothing beneath it shows.
        target.paintOnly(current_[cover].object, 0);
    } else if (below == 0 && !current_.empty() && !current_[0].opaque.intersected(r).isEmpty()) {
        // The stage's background shows only around what the first object paints opaque.
        fillAround(target, r, current_[0].opaque.intersected(r), background_);
        target.paintOnly(current_[0].object, 0);
    } else if (below > 0) {
        size_t bytes = static_cast<size_t>(r.x1 - r.x0) * 4;
        for (int y = r.y0; y < r.y1; ++y) std::memcpy(framebuffer.row(y) + r.x0, backdrop_->row(y) + r.x0, bytes);
        // Nothing that matches no object: all that is painted lies in the backdrop.
        target.paintOnly(below < current_.size() ? current_[below].object : ~uint64_t(0), 0);
    }
    stage.render(target);
}

void IncrementalRenderer::paint(const Stage& stage, BitmapData& framebuffer, bool anyChange) {
    uint64_t frame = nextFrame();
    findSteady();
    size_t settled = settledPrefix();
    size_t below = rects_.empty() ? 0 : prepareBackdrop(stage, settled, frame);
    settledBefore_ = settled < kBackdropRecords ? 0 : settled;
    for (const PixelRect& r : rects_) {
        paintPass(stage, framebuffer, r, below, frame);
        painted_.push_back(r);
    }
    if (rects_.empty() && anyChange) {
        // Something changed where nothing shows: still painted, through an empty clip, so
        // that what graphics objects keep for later frames follows the change.
        RenderTarget target(framebuffer);
        target.frame = frame;
        target.pushClip(PixelRect{});
        stage.render(target);
    }
}

const std::vector<PixelRect>& IncrementalRenderer::render(const Stage& stage, BitmapData& framebuffer) {
    painted_.clear();
    damage_.clear();
    changedNow_.clear();
    PixelRect screen{0, 0, framebuffer.width(), framebuffer.height()};
    uint32_t background = stage.backgroundColor & 0xFFFFFFu;
    if (&framebuffer != framebuffer_ || framebuffer.width() != width_ || framebuffer.height() != height_ ||
        framebuffer.version() != framebufferVersion_ || background != background_)
        whole_ = true;
    current_.clear();
    stage.surveyFrame(current_, framebuffer.width(), framebuffer.height());
    if (whole_) {
        backdropRecords_.clear();
        settledBefore_ = 0;
        for (const FrameRecord& r : current_) changedNow_.insert(r.object);
        damage_ = {{screen, -1, -1}};
        mergeDamage(screen);
    } else {
        compare(screen);
        mergeDamage(screen);
    }
    framebuffer_ = &framebuffer;
    width_ = framebuffer.width();
    height_ = framebuffer.height();
    background_ = background;
    paint(stage, framebuffer, !changedNow_.empty());
    framebufferVersion_ = framebuffer.version();
    whole_ = false;
    std::swap(previous_, current_);
    std::swap(changedBefore_, changedNow_);
    return painted_;
}

} // namespace kit
