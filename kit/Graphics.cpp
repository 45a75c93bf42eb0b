#include "kit/Graphics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <span>

#include "kit/GraphicsCache.h"
#include "kit/Rasterizer.h"
#include "kit/RenderTarget.h"
#include "kit/TileInk.h"

namespace kit {

namespace {

struct FillStyle {
    enum Kind { None, Solid, Bitmap } kind = None;
    uint32_t rgb = 0;
    double alpha = 1;
    std::shared_ptr<BitmapData> bitmap;
    Matrix matrix;  // bitmap pixels to local coordinates
    bool repeat = true, smooth = false;
};

// One tile placed in local coordinates, and the texels it shows.
struct TileQuad {
    double x, y, scale;
    PixelRect source;
};

// The local rectangle a tile covers.
Rectangle tileRect(const TileQuad& q) {
    Rectangle r{q.x, q.y, (q.source.x1 - q.source.x0) * q.scale, (q.source.y1 - q.source.y0) * q.scale};
    if (q.scale < 0) r = {r.x + r.width, r.y + r.height, -r.width, -r.height};
    return r;
}

struct Triangle {
    Point v[3];
    Matrix textureToLocal;  // used by bitmap fills
};

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

Rectangle boundsOf(const std::vector<Point>& pts) {
    Rectangle r;
    bool first = true;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (Point p : pts) {
        if (!finite(p)) continue;
        if (first) { x0 = x1 = p.x; y0 = y1 = p.y; first = false; }
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    if (!first) r = {x0, y0, x1 - x0, y1 - y0};
    return r;
}

// Point-in-polygon with the painter's rule: crossings counted on the half-open span [y0, y1) of each edge.
bool insideContours(const std::vector<std::vector<Point>>& contours, double px, double py, bool nonZero) {
    int winding = 0, crossings = 0;
    for (const auto& c : contours)
        for (size_t i = 0; i < c.size(); ++i) {
            Point a = c[i], b = c[(i + 1) % c.size()];
            int dir = a.y < b.y ? 1 : -1;
            if (a.y > b.y) std::swap(a, b);
            if (!(py >= a.y && py < b.y)) continue;
            double x = a.x + (b.x - a.x) * (py - a.y) / (b.y - a.y);
            if (x <= px) { ++crossings; winding += dir; }
        }
    return nonZero ? winding != 0 : (crossings & 1) != 0;
}

} // namespace

struct GraphicsCommand {
    enum Kind { Rect, Polygon, Triangles, Tiles } kind = Rect;
    FillStyle fill;
    Rectangle rect;
    std::vector<std::vector<Point>> contours;
    bool nonZero = false;
    std::vector<Triangle> triangles;
    std::shared_ptr<BitmapData> sheet;
    std::vector<TileQuad> tiles;
    bool smooth = false;
    Rectangle bounds;
    mutable TileInk ink;  // of the tiles
};

struct Graphics::Pen {
    FillStyle fill;
    bool stroking = false;
    double thickness = 1;
    uint32_t lineRgb = 0;
    double lineAlpha = 1;
    Point cursor;
    int pathCommand = -1;    // the open fill outline, if any
    int strokeCommand = -1;  // the stroke lineTo extends while it is the last command
    bool newContour = true;  // the next lineTo starts a contour at the cursor
};

namespace {
// Below this much work a frame paints the commands directly.
constexpr size_t kCacheWork = 32;
// How many of the largest rectangle fills and tiles are kept as candidates for an opaque area.
constexpr size_t kOpaqueCandidates = 4;
size_t workOf(const GraphicsCommand& c) {
    switch (c.kind) {
    case GraphicsCommand::Rect: return 1;
    case GraphicsCommand::Polygon: return 8;
    case GraphicsCommand::Triangles: return 2 * c.triangles.size();
    case GraphicsCommand::Tiles: return c.tiles.size();
    }
    return 1;
}
} // namespace

namespace {
uint64_t nextRevision() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}
} // namespace

Graphics::Graphics() : pen_(std::make_unique<Pen>()), revision_(nextRevision()) {}
Graphics::~Graphics() = default;
Graphics::Graphics(const Graphics& o)
    : commands_(o.commands_), pen_(std::make_unique<Pen>(*o.pen_)), bounds_(o.bounds_), revision_(o.revision_),
      work_(o.work_), sources_(o.sources_), opaqueCandidates_(o.opaqueCandidates_) {}
Graphics& Graphics::operator=(const Graphics& o) {
    if (this != &o) {
        commands_ = o.commands_;
        pen_ = std::make_unique<Pen>(*o.pen_);
        bounds_ = o.bounds_;
        work_ = o.work_;
        sources_ = o.sources_;
        opaqueCandidates_ = o.opaqueCandidates_;
        changed();
    }
    return *this;
}
Graphics::Graphics(Graphics&&) noexcept = default;
Graphics& Graphics::operator=(Graphics&&) noexcept = default;

void Graphics::changed() {
    revision_ = nextRevision();
    for (auto& cache : caches_)
        if (cache) cache->reset();
}

void Graphics::push(GraphicsCommand&& c) {
    changed();
    work_ += workOf(c);
    for (const BitmapData* b : {c.fill.bitmap.get(), c.sheet.get()})
        if (b && std::find(sources_.begin(), sources_.end(), b) == sources_.end()) sources_.push_back(b);
    bounds_ = bounds_.united(c.bounds);
    commands_.push_back(std::move(c));
    const GraphicsCommand& added = commands_.back();
    size_t at = commands_.size() - 1;
    bool solid = added.fill.kind == FillStyle::Solid && added.fill.alpha >= 1;
    if (added.kind == GraphicsCommand::Rect && (solid || added.fill.kind == FillStyle::Bitmap))
        addOpaqueCandidate({at, kNoTile});
    if (added.kind == GraphicsCommand::Tiles)
        for (size_t t = 0; t < added.tiles.size(); ++t) addOpaqueCandidate({at, t});
}

Rectangle Graphics::candidateRect(const OpaqueCandidate& k) const {
    const GraphicsCommand& c = commands_[k.command];
    return k.tile == kNoTile ? c.rect : tileRect(c.tiles[k.tile]);
}

void Graphics::addOpaqueCandidate(const OpaqueCandidate& k) {
    auto area = [this](const OpaqueCandidate& o) {
        Rectangle r = candidateRect(o);
        double a = r.width * r.height;
        return std::isfinite(a) ? a : 0.0;
    };
    double a = area(k);
    if (opaqueCandidates_.size() >= kOpaqueCandidates && !(a > area(opaqueCandidates_.back()))) return;
    auto at = std::find_if(opaqueCandidates_.begin(), opaqueCandidates_.end(),
                           [&](const OpaqueCandidate& o) { return a > area(o); });
    opaqueCandidates_.insert(at, k);
    if (opaqueCandidates_.size() > kOpaqueCandidates) opaqueCandidates_.pop_back();
}

void Graphics::flushPath() {
    pen_->pathCommand = -1;
    pen_->newContour = true;
}

void Graphics::clear() {
    commands_.clear();
    bounds_ = {};
    work_ = 0;
    sources_.clear();
    opaqueCandidates_.clear();
    *pen_ = Pen{};
    changed();
}

void Graphics::beginFill(uint32_t rgb, double alpha) {
    flushPath();
    pen_->fill = FillStyle{FillStyle::Solid, rgb & 0xFFFFFFu, alpha, nullptr, {}, true, false};
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& m, bool repeat, bool smooth) {
    flushPath();
    if (!bitmap) {
        pen_->fill = {};
        return;
    }
    pen_->fill = FillStyle{FillStyle::Bitmap, 0, 1, std::move(bitmap), m, repeat, smooth};
}

void Graphics::endFill() {
    flushPath();
    pen_->fill = {};
}

void Graphics::lineStyle(double thickness, uint32_t rgb, double alpha) {
    pen_->stroking = true;
    pen_->strokeCommand = -1;
    pen_->thickness = std::isfinite(thickness) ? std::max(1.0, thickness) : 1.0;
    pen_->lineRgb = rgb & 0xFFFFFFu;
    pen_->lineAlpha = alpha;
}

void Graphics::lineStyle() {
    pen_->stroking = false;
    pen_->strokeCommand = -1;
}

void Graphics::moveTo(double x, double y) {
    pen_->cursor = {x, y};
    pen_->newContour = true;
}

namespace {
// The stroke of one segment: a band `t` wide along it, reaching t/2 past each end so joins close.
std::vector<Point> segmentBand(Point a, Point b, double t) {
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy), h = t / 2;
    double ux = len > 0 ? dx / len : 1, uy = len > 0 ? dy / len : 0;
    double nx = -uy * h, ny = ux * h, ex = ux * h, ey = uy * h;
    return {{a.x - ex + nx, a.y - ey + ny}, {b.x + ex + nx, b.y + ey + ny},
            {b.x + ex - nx, b.y + ey - ny}, {a.x - ex - nx, a.y - ey - ny}};
}

GraphicsCommand strokeCommand(uint32_t rgb, double alpha, std::vector<std::vector<Point>> contours, bool nonZero) {
    GraphicsCommand c;
    c.kind = GraphicsCommand::Polygon;
    c.fill = FillStyle{FillStyle::Solid, rgb, alpha, nullptr, {}, true, false};
    c.nonZero = nonZero;
    c.contours = std::move(contours);
    for (const auto& k : c.contours) c.bounds = c.bounds.united(boundsOf(k));
    return c;
}
} // namespace

void Graphics::lineTo(double x, double y) {
    Point from = pen_->cursor, to{x, y};
    if (pen_->fill.kind != FillStyle::None) {
        if (pen_->pathCommand < 0) {
            GraphicsCommand c;
            c.kind = GraphicsCommand::Polygon;
            c.fill = pen_->fill;
            push(std::move(c));
            pen_->pathCommand = static_cast<int>(commands_.size()) - 1;
        }
        changed();
        GraphicsCommand& path = commands_[static_cast<size_t>(pen_->pathCommand)];
        if (pen_->newContour || path.contours.empty()) path.contours.push_back({from});
        path.contours.back().push_back(to);
        path.bounds = path.bounds.united(boundsOf({from, to}));
        bounds_ = bounds_.united(path.bounds);
    }
    pen_->newContour = false;
    if (pen_->stroking && finite(from) && finite(to)) {
        // Segments drawn one after another make one stroke, so translucent joins are painted once.
        std::vector<Point> band = segmentBand(from, to, pen_->thickness);
        if (pen_->strokeCommand >= 0 && pen_->strokeCommand + 1 == static_cast<int>(commands_.size())) {
            changed();
            GraphicsCommand& stroke = commands_.back();
            stroke.bounds = stroke.bounds.united(boundsOf(band));
            bounds_ = bounds_.united(stroke.bounds);
            stroke.contours.push_back(std::move(band));
        } else {
            push(strokeCommand(pen_->lineRgb, pen_->lineAlpha, {std::move(band)}, true));
            pen_->strokeCommand = static_cast<int>(commands_.size()) - 1;
        }
    }
    pen_->cursor = to;
}

void Graphics::drawRect(double x, double y, double width, double height) {
    Rectangle r{x, y, width, height};
    if (width < 0) { r.x += width; r.width = -width; }
    if (height < 0) { r.y += height; r.height = -height; }
    if (pen_->fill.kind != FillStyle::None) {
        GraphicsCommand c;
        c.kind = GraphicsCommand::Rect;
        c.fill = pen_->fill;
        c.rect = r;
        c.bounds = r;
        push(std::move(c));
    }
    if (pen_->stroking) {
        double h = pen_->thickness / 2;
        std::vector<std::vector<Point>> ring{{{r.x - h, r.y - h}, {r.right() + h, r.y - h},
                                              {r.right() + h, r.bottom() + h}, {r.x - h, r.bottom() + h}}};
        if (r.width > 2 * h && r.height > 2 * h)
            ring.push_back({{r.x + h, r.y + h}, {r.right() - h, r.y + h}, {r.right() - h, r.bottom() - h},
                            {r.x + h, r.bottom() - h}});
        push(strokeCommand(pen_->lineRgb, pen_->lineAlpha, std::move(ring), false));
    }
    pen_->cursor = {x, y};
}

void Graphics::drawCircle(double x, double y, double radius) {
    if (!(radius > 0) || !std::isfinite(radius)) return;
    int n = std::clamp(static_cast<int>(std::ceil(radius * 4)), 16, 256);
    auto ring = [&](double r) {
        std::vector<Point> pts;
        for (int i = 0; i < n; ++i) {
            double t = 2 * std::numbers::pi * i / n;
            pts.push_back({x + r * std::cos(t), y + r * std::sin(t)});
        }
        return pts;
    };
    if (pen_->fill.kind != FillStyle::None) {
        GraphicsCommand c;
        c.kind = GraphicsCommand::Polygon;
        c.fill = pen_->fill;
        c.contours = {ring(radius)};
        c.bounds = {x - radius, y - radius, 2 * radius, 2 * radius};
        push(std::move(c));
    }
    if (pen_->stroking) {
        double h = pen_->thickness / 2;
        std::vector<std::vector<Point>> band{ring(radius + h)};
        if (radius > h) band.push_back(ring(radius - h));
        push(strokeCommand(pen_->lineRgb, pen_->lineAlpha, std::move(band), false));
    }
    pen_->cursor = {x + radius, y};
}

void Graphics::drawTriangles(const std::vector<double>& vertices, const std::vector<int>& indices,
                             const std::vector<double>& uvs) {
    if (pen_->fill.kind == FillStyle::None) return;
    size_t count = vertices.size() / 2;
    std::vector<int> order = indices;
    if (order.empty())
        for (size_t i = 0; i < count; ++i) order.push_back(static_cast<int>(i));
    GraphicsCommand c;
    c.kind = GraphicsCommand::Triangles;
    c.fill = pen_->fill;
    const BitmapData* bmp = c.fill.bitmap.get();
    for (size_t t = 0; t + 2 < order.size(); t += 3) {
        Triangle tri;
        Point uv[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            int i = order[t + k];
            if (i < 0 || static_cast<size_t>(i) >= count) { valid = false; break; }
            tri.v[k] = {vertices[2 * i], vertices[2 * i + 1]};
            if (uvs.size() >= 2 * static_cast<size_t>(i) + 2 && bmp)
                uv[k] = {uvs[2 * i] * bmp->width(), uvs[2 * i + 1] * bmp->height()};
        }
        if (!valid) continue;
        tri.textureToLocal = c.fill.matrix;
        if (bmp && !uvs.empty()) {
            Matrix fromUnit{uv[1].x - uv[0].x, uv[1].y - uv[0].y, uv[2].x - uv[0].x, uv[2].y - uv[0].y, uv[0].x, uv[0].y};
            Matrix toLocal{tri.v[1].x - tri.v[0].x, tri.v[1].y - tri.v[0].y, tri.v[2].x - tri.v[0].x,
                           tri.v[2].y - tri.v[0].y, tri.v[0].x, tri.v[0].y};
            tri.textureToLocal = fromUnit.inverted().concat(toLocal);
        }
        c.bounds = c.bounds.united(boundsOf({tri.v[0], tri.v[1], tri.v[2]}));
        c.triangles.push_back(tri);
    }
    if (!c.triangles.empty()) push(std::move(c));
}

void Graphics::drawTiles(const Tilesheet& sheet, const std::vector<float>& data, bool smooth, int flags) {
    if (!sheet.bitmap()) return;
    size_t stride = (flags & TILE_SCALE) ? 4 : 3;
    GraphicsCommand c;
    c.kind = GraphicsCommand::Tiles;
    c.sheet = sheet.bitmap();
    c.smooth = smooth;
    c.tiles.reserve(data.size() / stride);
    for (size_t i = 0; i + stride <= data.size(); i += stride) {
        float id = data[i + 2];
        if (!std::isfinite(id)) continue;
        const Tilesheet::Tile* tile = sheet.tile(static_cast<int>(id));
        if (!tile) continue;
        double s = stride == 4 ? data[i + 3] : 1.0;
        const Rectangle& r = tile->rect;
        PixelRect src{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                      static_cast<int>(std::lround(r.right())), static_cast<int>(std::lround(r.bottom()))};
        TileQuad q{data[i] - tile->centre.x * s, data[i + 1] - tile->centre.y * s, s, src};
        Rectangle local = tileRect(q);
        if (!(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.width) && std::isfinite(local.height)))
            continue;
        c.bounds = c.bounds.united(local);
        c.tiles.push_back(q);
    }
    if (!c.tiles.empty()) push(std::move(c));
}

namespace {

Paint paintFor(const FillStyle& f, const Matrix& textureToLocal, const Matrix& world, const ColorTransform& ct) {
    if (f.kind == FillStyle::Solid) return Paint::solid(f.rgb, f.alpha, ct);
    return Paint::bitmap(*f.bitmap, textureToLocal.concat(world), f.repeat, f.smooth, ct);
}

std::vector<std::vector<Point>> toDevice(const std::vector<std::vector<Point>>& contours, const Matrix& world) {
    std::vector<std::vector<Point>> out;
    out.reserve(contours.size());
    for (const auto& c : contours) {
        std::vector<Point> d;
        d.reserve(c.size());
        for (Point p : c) d.push_back(world.apply(p));
        out.push_back(std::move(d));
    }
    return out;
}

// A translucent tile at least this many texels wide and high is painted only within the
// rectangles of its ink (TileInk): the rest of its texels paint nothing. Within them, it is
// painted by blocks of kPaintedBlock texels (see fillPaintedBlocks) when a block covers at
// least kBlockPixels pixels each way; a smaller tile or block costs more to look over and
// to start painting than it spares.
constexpr int kBlockedTile = 64;
constexpr int kPaintedBlock = 16;
constexpr double kBlockPixels = 64;

// The texels beyond a tile's ink that a pixel at its edge may take (nearest) or blend in
// (smoothed): those count as ink wherever clear texels are left out.
int inkBorder(bool smooth) { return smooth ? 2 : 1; }

// The pixels whose centres lie within the texels [x0, x1) x [y0, y1) through an aligned
// matrix, found as for a whole tile, so that tiles and parts of them meet without gaps
// or overlaps.
PixelRect alignedPixels(const Matrix& toTarget, double x0, double y0, double x1, double y1) {
    double px0 = toTarget.a * x0 + toTarget.tx, px1 = toTarget.a * x1 + toTarget.tx;
    double py0 = toTarget.d * y0 + toTarget.ty, py1 = toTarget.d * y1 + toTarget.ty;
    if (px1 < px0) std::swap(px0, px1);
    if (py1 < py0) std::swap(py0, py1);
    return RenderTarget::coveredPixels(px0, py0, px1, py1);
}

// The pixels of the texels `part` of an aligned tile, each from the texel it takes when the
// tile is painted whole. Where those texels and the ones beyond their edges (which a pixel
// at an edge may take) are all opaque, as in the ground beneath a sky, they replace what
// lies beneath.
void fillTexels(RenderTarget& target, const Paint& p, const Matrix& toTarget, const PixelRect& part) {
    Paint q = p;
    q.opaque = !p.smooth && !p.repeat && p.colourOp.kind == pixel::ColorOp::Identity &&
               p.texture->isOpaque(PixelRect{part.x0 - 1, part.y0 - 1, part.x1 + 1, part.y1 + 1}.intersected(p.source));
    Rasterizer::fillPixels(target, alignedPixels(toTarget, part.x0, part.y0, part.x1, part.y1), q);
}

// Paints the texels `part` of an aligned translucent tile run by run along each row of its
// blocks, leaving out the blocks whose texels are all transparent black (the clear sky
// around a light's rays), which would paint nothing through a colour transform without
// offsets. A block counts the texels beyond its edges too, which a pixel at its edge may
// take or smoothing blend in.
void fillPaintedBlocks(RenderTarget& target, const Paint& p, const Matrix& toTarget, const PixelRect& part) {
    const BitmapData& sheet = *p.texture;
    const int border = inkBorder(p.smooth);
    for (int y0 = part.y0; y0 < part.y1; y0 += kPaintedBlock) {
        int y1 = std::min(part.y1, y0 + kPaintedBlock);
        if (alignedPixels(toTarget, part.x0, y0, part.x1, y1).intersected(target.clip()).isEmpty()) continue;
        int run = -1;  // where the run of painting blocks began, or -1
        auto endRun = [&](int x) {
            if (run >= 0) fillTexels(target, p, toTarget, {run, y0, x, y1});
            run = -1;
        };
        for (int x0 = part.x0; x0 < part.x1; x0 += kPaintedBlock) {
            int x1 = std::min(part.x1, x0 + kPaintedBlock);
            if (!sheet.mayPaint({x0 - border, y0 - border, x1 + border, y1 + border}))
                endRun(x0);
            else if (run < 0)
                run = x0;
        }
        endRun(part.x1);
    }
}

// An aligned translucent tile painted within the rectangles of its ink alone, each by
// blocks where those pay.
void fillInk(RenderTarget& target, const Paint& p, const Matrix& toTarget, std::span<const PixelRect> ink) {
    const bool blocks = std::abs(toTarget.a) * kPaintedBlock >= kBlockPixels &&
                        std::abs(toTarget.d) * kPaintedBlock >= kBlockPixels;
    for (const PixelRect& part : ink) {
        if (alignedPixels(toTarget, part.x0, part.y0, part.x1, part.y1).intersected(target.clip()).isEmpty()) continue;
        if (blocks)
            fillPaintedBlocks(target, p, toTarget, part);
        else
            fillTexels(target, p, toTarget, part);
    }
}

void renderTiles(RenderTarget& target, const GraphicsCommand& c, const Matrix& world, const ColorTransform& ct) {
    const BitmapData& sheet = *c.sheet;
    PixelRect whole{0, 0, sheet.width(), sheet.height()};
    Paint base = Paint::bitmap(sheet, {}, false, c.smooth, ct);
    if (base.colourOp.kind == pixel::ColorOp::Scale && base.colourOp.fa == 0) return;
    bool aligned = world.b == 0 && world.c == 0;
    const PixelRect& clip = target.clip();
    // A pixel of slack on every side against rounding at the edges.
    Rectangle all = world.transformRect(c.bounds);
    if (RenderTarget::coveredPixels(all.x - 1, all.y - 1, all.right() + 1, all.bottom() + 1).intersected(clip).isEmpty())
        return;
    for (size_t i = 0; i < c.tiles.size(); ++i) {
        const TileQuad& q = c.tiles[i];
        Matrix toLocal{q.scale, 0, 0, q.scale, q.x - q.source.x0 * q.scale, q.y - q.source.y0 * q.scale};
        Matrix toTarget = toLocal.concat(world);
        Rectangle texels{double(q.source.x0), double(q.source.y0), double(q.source.x1 - q.source.x0),
                         double(q.source.y1 - q.source.y0)};
        PixelRect pixels;
        if (aligned) {
            pixels = alignedPixels(toTarget, texels.x, texels.y, texels.right(), texels.bottom());
            // A tile outside the clip costs no more than finding so (a band of a large map).
            if (pixels.intersected(clip).isEmpty()) continue;
        }
        Paint p = base;
        p.source = q.source.intersected(whole);
        if (p.source.isEmpty()) continue;
        p.opaque = base.colourOp.kind == pixel::ColorOp::Identity && sheet.isOpaque(p.source);
        p.inverse = toTarget.inverted();
        // Clear texels paint nothing through a colour transform without offsets.
        bool sparse = aligned && !p.opaque && base.colourOp.kind != pixel::ColorOp::General && p.source == q.source &&
                      p.source.x1 - p.source.x0 >= kBlockedTile && p.source.y1 - p.source.y0 >= kBlockedTile;
        const std::vector<PixelRect>* ink =
            sparse ? c.ink.forPaint(sheet, target.frame, i, p.source, inkBorder(c.smooth)) : nullptr;
        if (ink)
            fillInk(target, p, toTarget, *ink);
        else if (sparse)
            fillInk(target, p, toTarget, {&p.source, 1});
        else if (aligned)
            Rasterizer::fillPixels(target, pixels, p);
        else
            Rasterizer::fillRect(target, texels, toTarget, p);
    }
}

} // namespace

void Graphics::render(RenderTarget& target, const Matrix& world, const ColorTransform& ct) const {
    if (work_ >= kCacheWork) {
        GraphicsCache::Key key;
        key.ct = ct;
        key.revision = revision_;
        for (const GraphicsCommand& c : commands_) {
            if (c.fill.bitmap) key.sources.emplace_back(c.fill.bitmap.get(), c.fill.bitmap->version());
            if (c.sheet) key.sources.emplace_back(c.sheet.get(), c.sheet->version());
        }
        auto& cache = caches_[target.layerSet];
        if (!cache) cache = std::make_unique<GraphicsCache>(target.layerSet);
        auto paint = [&](RenderTarget& t, const Matrix& m) { renderDirect(t, m, ct); };
        if (cache->render(target, world, std::move(key), bounds_, paint)) {
            target.pixels().touch();
            return;
        }
    }
    renderDirect(target, world, ct);
}

void Graphics::renderDirect(RenderTarget& target, const Matrix& world, const ColorTransform& ct) const {
    for (const GraphicsCommand& c : commands_) {
        switch (c.kind) {
        case GraphicsCommand::Rect:
            Rasterizer::fillRect(target, c.rect, world, paintFor(c.fill, c.fill.matrix, world, ct));
            break;
        case GraphicsCommand::Polygon:
            Rasterizer::fillPolygon(target, toDevice(c.contours, world), paintFor(c.fill, c.fill.matrix, world, ct),
                                    c.nonZero);
            break;
        case GraphicsCommand::Triangles:
            for (const Triangle& t : c.triangles) {
                std::vector<std::vector<Point>> tri{{world.apply(t.v[0]), world.apply(t.v[1]), world.apply(t.v[2])}};
                Rasterizer::fillPolygon(target, tri, paintFor(c.fill, t.textureToLocal, world, ct));
            }
            break;
        case GraphicsCommand::Tiles:
            renderTiles(target, c, world, ct);
            break;
        }
    }
    target.pixels().touch();
}

bool Graphics::hitTest(double x, double y) const {
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
        const GraphicsCommand& c = *it;
        if (!c.bounds.isEmpty() && !(x >= c.bounds.x && x <= c.bounds.right() && y >= c.bounds.y && y <= c.bounds.bottom()))
            continue;
        switch (c.kind) {
        case GraphicsCommand::Rect:
            if (c.rect.contains(x, y)) return true;
            break;
        case GraphicsCommand::Polygon:
            if (insideContours(c.contours, x, y, c.nonZero)) return true;
            break;
        case GraphicsCommand::Triangles:
            for (const Triangle& t : c.triangles)
                if (insideContours({{t.v[0], t.v[1], t.v[2]}}, x, y, false)) return true;
            break;
        case GraphicsCommand::Tiles:
            for (const TileQuad& q : c.tiles) {
                double w = (q.source.x1 - q.source.x0) * q.scale, h = (q.source.y1 - q.source.y0) * q.scale;
                Rectangle r{std::min(q.x, q.x + w), std::min(q.y, q.y + h), std::abs(w), std::abs(h)};
                if (r.contains(x, y)) return true;
            }
            break;
        }
    }
    return false;
}

Rectangle Graphics::bounds() const { return bounds_; }

namespace {
// The rows of the longest run within the tile whose texels, right across it, are all opaque
// (the run is empty when there is none). Smoothed, a pixel near the run's inner edges
// blends in a row beside it, so those rows are left out.
std::pair<int, int> opaqueRows(const BitmapData& sheet, const PixelRect& source, bool smooth) {
    int best0 = 0, best1 = 0;
    for (int y = source.y0; y < source.y1;) {
        int end = y;
        while (end < source.y1 && sheet.isOpaque({source.x0, end, source.x1, end + 1})) ++end;
        if (end - y > best1 - best0) best0 = y, best1 = end;
        y = end + 1;
    }
    if (smooth && best1 > best0) {
        if (best0 > source.y0) ++best0;
        if (best1 < source.y1) --best1;
    }
    return {best0, std::max(best0, best1)};
}

// The part of a tile that paints opaque: the whole of it when it lies on its sheet (or
// reads the sheet's edge texels past it) with every texel opaque, else the longest run
// of opaque rows of a tile within the sheet; empty when none.
Rectangle opaqueTilePart(const TileQuad& q, const BitmapData& sheet, bool smooth) {
    PixelRect whole{0, 0, sheet.width(), sheet.height()};
    PixelRect on = q.source.intersected(whole);
    if (on.isEmpty()) return {};  // it paints nothing
    if (sheet.isOpaque(q.source)) return tileRect(q);
    if (on != q.source) return {};
    auto [row0, row1] = opaqueRows(sheet, q.source, smooth);
    if (row0 == row1) return {};
    Rectangle r = tileRect(q);
    double a = q.y + (row0 - q.source.y0) * q.scale, b = q.y + (row1 - q.source.y0) * q.scale;
    return {r.x, std::min(a, b), r.width, std::abs(b - a)};
}
} // namespace

Rectangle Graphics::opaqueBounds() const {
    uint64_t now = signature();
    if (opaqueKnown_ && opaqueSignature_ == now) return opaque_;
    // The candidates come largest first: one no larger than the best part found ends the search.
    Rectangle best;
    for (const OpaqueCandidate& k : opaqueCandidates_) {
        Rectangle whole = candidateRect(k);
        if (whole.width * whole.height <= best.width * best.height) break;
        const GraphicsCommand& c = commands_[k.command];
        Rectangle part;
        if (c.kind == GraphicsCommand::Tiles) {
            part = opaqueTilePart(c.tiles[k.tile], *c.sheet, c.smooth);
        } else if (c.fill.kind == FillStyle::Solid) {
            part = c.rect;
        } else {
            const BitmapData& b = *c.fill.bitmap;
            if (b.width() > 0 && b.height() > 0 && b.isOpaque({0, 0, b.width(), b.height()})) part = c.rect;
        }
        if (part.width * part.height > best.width * best.height) best = part;
    }
    opaqueKnown_ = true;
    opaqueSignature_ = now;
    opaque_ = best;
    return best;
}

const std::vector<Rectangle>* Graphics::inkRects() const {
    uint64_t now = signature();
    if (!inkFound_ || inkSignature_ != now) {
        inkFound_ = true;
        inkSignature_ = now;
        inkKnown_ = findInk(ink_);
    }
    return inkKnown_ ? &ink_ : nullptr;
}

bool Graphics::findInk(std::vector<Rectangle>& ink) const {
    ink.clear();
    size_t tiles = 0;
    for (const GraphicsCommand& c : commands_) {
        if (c.kind != GraphicsCommand::Tiles) return false;
        tiles += c.tiles.size();
    }
    if (tiles > kMaxInkRects) return false;
    for (const GraphicsCommand& c : commands_) {
        const BitmapData& sheet = *c.sheet;
        for (size_t i = 0; i < c.tiles.size(); ++i) {
            const TileQuad& q = c.tiles[i];
            // A tile reaching past its sheet repeats the edge texels there: all of it may paint.
            if (q.source.intersected({0, 0, sheet.width(), sheet.height()}) != q.source) {
                ink.push_back(tileRect(q));
                continue;
            }
            // Each piece placed as a tile of its own texels would be.
            for (const PixelRect& t : c.ink.of(sheet, i, q.source, inkBorder(c.smooth)))
                ink.push_back(tileRect(
                    {q.x + (t.x0 - q.source.x0) * q.scale, q.y + (t.y0 - q.source.y0) * q.scale, q.scale, t}));
        }
    }
    return ink.size() <= kMaxInkRects;
}

uint64_t Graphics::signature() const {
    uint64_t h = revision_;
    // The bitmaps stay alive while a command holds them, so their versions can be read.
    for (const BitmapData* b : sources_) h = (h ^ b->version()) * 0x9E3779B97F4A7C15ull + (h >> 29);
    return h;
}
bool Graphics::isEmpty() const { return commands_.empty(); }

} // namespace kit
