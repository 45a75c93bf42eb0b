#pragma once
// A retained list of vector drawing commands, painted in call order beneath
// the children of the display object that owns it.
//
// Fills: beginFill / beginBitmapFill start a fill that lasts until endFill,
// the next begin or clear. moveTo/lineTo outlines collected under one fill
// are closed and filled together when the fill ends (even-odd, so a contour
// inside another cuts a hole). drawRect and drawCircle each paint as a shape
// of their own. With a line style set, outlines, rectangles and circles are
// also stroked, the stroke painted over its fill.
//
// A graphics object with many commands keeps its rasterised result while
// nothing it depends on changes (see GraphicsCache); a bitmap it reads must
// then report changes made through its raw data() with touch().
#include <cstdint>
#include <memory>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/ColorTransform.h"
#include "kit/Geometry.h"
#include "kit/RenderTarget.h"
#include "kit/Tilesheet.h"

namespace kit {

class GraphicsCache;
struct GraphicsCommand;

class Graphics {
public:
    // drawTiles flag: every tile carries a fourth number, its scale.
    static constexpr int TILE_SCALE = 1;

    Graphics();
    ~Graphics();
    Graphics(const Graphics&);
    Graphics& operator=(const Graphics&);
    Graphics(Graphics&&) noexcept;
    Graphics& operator=(Graphics&&) noexcept;

    // Drops every command and the fill and line style in force.
    void clear();
    void beginFill(uint32_t rgb, double alpha = 1.0);
    // Fills with the bitmap seen through `m` (bitmap pixels to local coordinates);
    // without repeat the bitmap's edge pixels extend outwards.
    void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& m = {}, bool repeat = true,
                         bool smooth = false);
    void endFill();
    // A stroke `thickness` wide (below 1 counts as 1: a hairline); lineStyle() stops stroking.
    void lineStyle(double thickness, uint32_t rgb = 0, double alpha = 1.0);
    void lineStyle();

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void drawRect(double x, double y, double width, double height);
    void drawCircle(double x, double y, double radius);
    // Triangles (x, y pairs) painted with the current fill; `indices` picks three
    // vertices a triangle (consecutive triples when empty); `uvs` are per vertex,
    // normalized to the bitmap of a bitmap fill (0..1 across it).
    void drawTriangles(const std::vector<double>& vertices, const std::vector<int>& indices = {},
                       const std::vector<double>& uvs = {});
    // Tiles of the sheet as (x, y, id) groups, or (x, y, id, scale) with TILE_SCALE;
    // later tiles cover earlier ones; an id with no tile draws nothing.
    void drawTiles(const Tilesheet& sheet, const std::vector<float>& data, bool smooth = false,
                   int flags = 0);

    // Paints the commands; `world` maps local coordinates to target pixels and the
    // owner's alpha is folded into ct.alphaMultiplier.
    void render(RenderTarget& target, const Matrix& world, const ColorTransform& ct) const;
    // Whether a painted shape (a fill of any alpha, a stroke, a tile) covers the local point.
    bool hitTest(double localX, double localY) const;
    // The local bounds of everything painted; empty when nothing is.
    Rectangle bounds() const;
    bool isEmpty() const;
    // A value that changes whenever what the commands paint may change: the commands
    // themselves or the pixels of a bitmap they read.
    uint64_t signature() const;
    // The largest rectangle a single fill paints opaque (a solid colour of full alpha, an
    // opaque bitmap, or a tile whose texels are all opaque), or an empty one: what is
    // beneath it there never shows.
    Rectangle opaqueBounds() const;
    // Where the commands may paint anything but transparent black through a colour
    // transform without offsets: local rectangles within the bounds, kept until the
    // signature changes. Answered for tiles only (the clear parts of a sparse picture left
    // out); null when not known, the bounds then being all there is to go by.
    const std::vector<Rectangle>* inkRects() const;
    // Beyond this many rectangles (or this many tiles) the ink is not worked out.
    static constexpr size_t kMaxInkRects = 32;

private:
    struct Pen;
    // A rectangle fill (tile kNoTile) or one tile of a tiles command that may paint opaque.
    static constexpr size_t kNoTile = ~size_t(0);
    struct OpaqueCandidate {
        size_t command, tile;
    };
    void flushPath();
    void push(GraphicsCommand&& c);
    void changed();
    Rectangle candidateRect(const OpaqueCandidate& k) const;
    void addOpaqueCandidate(const OpaqueCandidate& k);
    void renderDirect(RenderTarget& target, const Matrix& world, const ColorTransform& ct) const;
    bool findInk(std::vector<Rectangle>& ink) const;

    std::vector<GraphicsCommand> commands_;
    std::unique_ptr<Pen> pen_;
    Rectangle bounds_;
    uint64_t revision_;  // never the same for two different lists of commands
    size_t work_ = 0;  // a rough count of the shapes painted, to judge whether a layer pays
    std::vector<const BitmapData*> sources_;  // the bitmaps the commands read, once each
    std::vector<OpaqueCandidate> opaqueCandidates_;  // the largest that may be opaque, largest first
    // opaqueBounds() as found for the signature() it was found at (asked every frame).
    mutable bool opaqueKnown_ = false;
    mutable uint64_t opaqueSignature_ = 0;
    mutable Rectangle opaque_;
    // inkRects() as found for the signature() it was found at; unknown when not inkKnown_.
    mutable bool inkFound_ = false, inkKnown_ = false;
    mutable uint64_t inkSignature_ = 0;
    mutable std::vector<Rectangle> ink_;
    // A layer for each set of render targets (see RenderTarget::layerSet).
    mutable std::unique_ptr<GraphicsCache> caches_[RenderTarget::kLayerSets];
};

} // namespace kit
