/*
 * Shows an area through a window of chunk pictures. The constructor stacks background, map layers
 * and overlay; from then on setCenter drives the view, clamping the centre to the map, swapping
 * chunk pictures in and out and moving the whole sprite. The pictures come from getChunk and stay
 * in chunks, so one that scrolled away is reused when it comes back.
 */
#include "world/AreaRenderer.h"

#include <cmath>

#include "kit/Event.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/ChunkRenderer.h"
#include "world/Followers.h"
#include "world/MiniMap.h"
#include "world/TilePixels.h"

namespace world {

namespace {
constexpr double CHUNK_PIXELS = ChunkRenderer::PIXELS;
constexpr int MINIMAP_SCALE = 3;
} // namespace

// The size of chunks is read from the member area, since shown has been moved from by then; area
// therefore has to stay declared before chunks.
AreaRenderer::AreaRenderer(std::shared_ptr<Area> shown)
    : area(std::move(shown)), chunks(static_cast<size_t>(area->width) * area->height),
      tiles(std::make_shared<kit::Sprite>()), floor(std::make_shared<kit::Sprite>()),
      object(std::make_shared<kit::Sprite>()), above(std::make_shared<kit::Sprite>()) {
    tiles->addChild(floor);
    tiles->addChild(object);
    tiles->addChild(above);
    addChild(tiles);
    // Called in mid-construction: the layers exist, but minimap and background are still null.
    overlay = area->getOverlay(*this);
    if (overlay) {
        addChild(overlay);
        if (!area->centerOverlay()) overlay.reset();  // it stays a child and scrolls with the map
    }
    tile_x = area->tileOverlayX();
    tile_y = area->tileOverlayY();
    minimap = std::make_shared<MiniMap>();
    background = area->getBackground(*this);
    if (!background) {
        auto black = std::make_shared<kit::Sprite>();
        black->graphics().beginFill(0x000000, 1);
        black->graphics().drawRect(0, 0, Main::WIDTH, Main::HEIGHT);
        black->graphics().endFill();
        background = black;
    }
    addChildAt(background, 0);
}

AreaRenderer::~AreaRenderer() = default;

ChunkRenderer& AreaRenderer::getChunk(int cx, int cy, int index) {
    auto& r = chunks.at(index);
    if (!r) {
        r = std::make_shared<ChunkRenderer>(cx, cy, *area->getChunk(cx, cy), *area);
        r->x = CHUNK_PIXELS * cx;
        r->y = CHUNK_PIXELS * cy;
        r->above->x = r->x;
        r->above->y = r->y;
    }
    return *r;
}

void AreaRenderer::setCenter(double x, double y) {
    minimap->update(*area, static_cast<int>(std::floor(MINIMAP_SCALE * x / CELL)),
                    static_cast<int>(std::floor(MINIMAP_SCALE * y / CELL)));
    int W = area->width, H = area->height;
    // From here on positions are in chunks of 512 pixels. For x = 500 on a wide map, cx is about
    // 0.98 and the view spans 0.65 to 1.30, so x0 is 0 and x1 is 2, one past the last column. For
    // x = 100 the centre is clamped to 0.328125 and column 0 alone shows.
    double cx = x / CHUNK_PIXELS, cy = y / CHUNK_PIXELS;
    if (cx - HALF_WIDTH < 0) cx = HALF_WIDTH;
    else if (cx + HALF_WIDTH > W) cx = W - HALF_WIDTH;
    if (cy - HALF_HEIGHT < 0) cy = HALF_HEIGHT;
    else if (cy + HALF_HEIGHT > H) cy = H - HALF_HEIGHT;
    double left = cx - HALF_WIDTH, top = cy - HALF_HEIGHT;
    int x0 = static_cast<int>(std::floor(left)), x1 = static_cast<int>(std::ceil(cx + HALF_WIDTH));
    int y0 = static_cast<int>(std::floor(top)), y1 = static_cast<int>(std::ceil(cy + HALF_HEIGHT));
    // Goes backwards so that a removal does not shift the children still to be checked. A picture
    // has the same index in floor and above, which holds as long as both are added and removed
    // together.
    for (int i = floor->numChildren() - 1; i >= 0; --i) {
        auto* r = static_cast<ChunkRenderer*>(floor->getChildAt(i));
        if (r->chunk_x < x0 || r->chunk_x >= x1 || r->chunk_y < y0 || r->chunk_y >= y1) {
            floor->removeChildAt(i);
            above->removeChildAt(i);
        }
    }
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) {
            auto& r = getChunk(i, j, j * W + i);
            if (r.parent() == floor.get()) continue;
            floor->addChild(chunks[j * W + i]);
            above->addChild(r.above);
        }
    this->x = -CHUNK_PIXELS * left;
    this->y = -CHUNK_PIXELS * top;
    updateOverlay();
    background->x = -this->x;
    background->y = -this->y;
}

void AreaRenderer::updateOverlay() {
    if (!overlay) return;
    double sx = -x, sy = -y;
    // Gives 0 to 319, also for a negative s. On a tiled axis sx = 700 gives 60 and puts the
    // overlay at 640, so its pattern moves with the map in jumps of 320; on an untiled axis the
    // overlay stays fixed on the screen.
    auto wrap = [](double s) {
        long long whole = static_cast<long long>(std::floor(s));
        return static_cast<double>(((whole % OVERLAY_REPEAT) + OVERLAY_REPEAT) % OVERLAY_REPEAT);
    };
    overlay->x = sx - (tile_x ? wrap(sx) : 0);
    overlay->y = sy - (tile_y ? wrap(sy) : 0);
    overlay->dispatchEvent(kit::Event("updatePos"));
}

void AreaRenderer::refreshChunks() {
    for (int i = 0; i < floor->numChildren(); ++i) static_cast<ChunkRenderer*>(floor->getChildAt(i))->refresh(*area);
    if (overlay) overlay->dispatchEvent(kit::Event("updatePos"));
}

void AreaRenderer::placeEvent(int x, int y, int code) {
    int cx = x / Chunk::SIZE, cy = y / Chunk::SIZE;
    getChunk(cx, cy, cx + cy * area->width).placeEvent(*area, x - Chunk::SIZE * cx, y - Chunk::SIZE * cy, code);
}

Followers* AreaRenderer::party() const {
    for (int i = object->numChildren() - 1; i >= 0; --i)
        if (auto* p = dynamic_cast<Followers*>(object->getChildAt(i))) return p;
    return nullptr;
}

} // namespace world
