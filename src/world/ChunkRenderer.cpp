/*
 * Draws a chunk's cells into batched lists, then spreads those lists over sprites. Event pictures
 * and second-layer tiles go under above, while floors, animation frames and glow stay in the
 * renderer itself. The return value of update decides whether stage listeners are needed; while on
 * the stage, these run a frame callback that only switches which floor picture is visible.
 */
#include "world/ChunkRenderer.h"

#include "effects/SyncLights.h"
#include "kit/Event.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/Chunk.h"
#include "world/ChunkData.h"

namespace world {

namespace {
constexpr double GLOW_DEPTH = 0.5, GLOW_SPEED = 0.2;
constexpr int CHUNK_CYCLE = 4 * ChunkRenderer::FRAME_RATE;  // pictures 0, 1, 2, 1
} // namespace

ChunkRenderer::ChunkRenderer(int cx, int cy, Chunk& c, const Area& area)
    : chunk_x(cx), chunk_y(cy), above(std::make_shared<kit::Sprite>()), chunk(c),
      events(std::make_shared<kit::Sprite>()) {
    // A virtual call inside a constructor runs this class's own update, even when a derived class
    // overrides it.
    if (update(area)) listenToStage();
}

void ChunkRenderer::listenToStage() {
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &ChunkRenderer::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &ChunkRenderer::destroy);
}

bool ChunkRenderer::update(const Area& area) {
    ChunkData data(above.get());
    auto upper = std::make_shared<kit::Sprite>();
    // The events sprite goes in before the upper tiles, so second-layer tiles cover the event
    // pictures.
    above->addChild(events);
    above->addChild(upper);
    for (int y = 0; y < Chunk::SIZE; ++y)
        for (int x = 0; x < Chunk::SIZE; ++x)
            Tile::render(chunk.tiles[x + Chunk::SIZE * y], area, chunk_x, chunk_y, x, y, data);
    Main::drawCore(events->graphics(), data.events[0]);
    Main::drawCore(upper->graphics(), data.upper[0]);
    if (!data.glow[0].empty()) {
        auto lights = std::make_shared<SyncLights>(GLOW_DEPTH, GLOW_SPEED);
        Main::drawCore(lights->graphics(), data.glow[0]);
        addChild(lights);
    }
    if (data.anim[0].empty()) {
        // Dropping pictures left from an earlier drawing makes enter_frame return at once.
        anim = {};
        Main::drawCore(graphics(), data.lower[0]);
        return false;
    }
    auto lower = std::make_shared<kit::Sprite>();
    for (size_t i = 0; i < anim.size(); ++i) {
        anim[i] = std::make_shared<kit::Sprite>();
        Main::drawCore(anim[i]->graphics(), data.anim[i]);
        anim[i]->visible = i == 0;
    }
    Main::drawCore(lower->graphics(), data.lower[0]);
    addChildAt(lower, 0);
    // Inserting at 0 from last to first gives the order anim 0, 1, 2, lower, lights, so the still
    // floors cover the animated ones and the glow lies on top.
    for (size_t i = anim.size(); i-- > 0;) addChildAt(anim[i], 0);
    return true;
}

void ChunkRenderer::refresh(const Area& area) {
    graphics().clear();
    above->graphics().clear();
    events->graphics().clear();
    Main::removeAllChildren(*this);
    Main::removeAllChildren(*above);
    Main::removeAllChildren(*events);
    if (!update(area)) return;
    // Removing first keeps a chunk that was already listening from being registered twice.
    removeEventListener(kit::Event::ADDED_TO_STAGE, this, &ChunkRenderer::init);
    removeEventListener(kit::Event::REMOVED_FROM_STAGE, this, &ChunkRenderer::destroy);
    listenToStage();
    // On the stage already, no new added event will come, so init is called by hand.
    if (stage()) {
        kit::Event e(kit::Event::ADDED_TO_STAGE);
        init(e);
    }
}

void ChunkRenderer::placeEvent(const Area& area, int x, int y, int code) {
    chunk.placeEvent(x, y, code);
    // All events share one draw list, so changing one cell means collecting all 256 again.
    std::vector<Tile::DrawList> lists(1);
    for (int cy = 0; cy < Chunk::SIZE; ++cy)
        for (int cx = 0; cx < Chunk::SIZE; ++cx)
            Tile::renderEvents(chunk.tiles[cx + Chunk::SIZE * cy], area, chunk_x, chunk_y, cx, cy, lists);
    events->graphics().clear();
    Main::drawCore(events->graphics(), lists[0]);
}

void ChunkRenderer::init(kit::Event& e) {
    destroy(e);
    addEventListener(kit::Event::ENTER_FRAME, this, &ChunkRenderer::enter_frame);
}

void ChunkRenderer::destroy(kit::Event&) {
    removeEventListener(kit::Event::ENTER_FRAME, this, &ChunkRenderer::enter_frame);
}

int ChunkRenderer::frameFor(int ct) {
    // The double remainder maps negative counts into 0..47 too. Counts 11, 23, 35 and 47 switch to
    // pictures 1, 2, 1 and 0.
    switch (((ct % CHUNK_CYCLE) + CHUNK_CYCLE) % CHUNK_CYCLE) {
    case FRAME_RATE - 1: return 1;
    case 2 * FRAME_RATE - 1: return 2;
    case 3 * FRAME_RATE - 1: return 1;
    case 4 * FRAME_RATE - 1: return 0;
    default: return -1;
    }
}

void ChunkRenderer::enter_frame(kit::Event&) {
    if (!anim[0]) return;
    int shown = frameFor(Main::ct);
    if (shown < 0) return;
    for (size_t i = 0; i < anim.size(); ++i) anim[i]->visible = static_cast<int>(i) == shown;
}

} // namespace world
