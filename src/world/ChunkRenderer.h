#pragma once
// The picture of one chunk: 16 x 16 cells of 32 pixels drawn from batched draw lists.
// Its animated floors are three pictures shown in turn on the game's frame counter, so
// every chunk on screen shows the same one; its glow overlays pulse. `above` holds the
// chunk's layer drawn over the party (events, second-layer tiles, torches); it is not a
// child of the renderer (the area view shows it in its own layer) but belongs to it.
//
// The renderer observes its chunk: the area owns the chunk and outlives the view that
// owns the renderer. Only chunks with animated floors listen to the stage and frames.
#include <array>
#include <memory>

#include "kit/Sprite.h"

namespace world {

class Area;
class Chunk;

class ChunkRenderer : public kit::Sprite {
public:
    static constexpr int FRAME_RATE = 12;
    static constexpr int PIXELS = 512;

    ChunkRenderer(int chunk_x, int chunk_y, Chunk& chunk, const Area& area);

    int chunk_x, chunk_y;
    std::shared_ptr<kit::Sprite> above;
    // The three pictures of the animated floors; all null while the chunk has none.
    std::array<std::shared_ptr<kit::Sprite>, 3> anim;
    Chunk& chunk;  // owned by the area, which outlives the view holding this renderer
    std::shared_ptr<kit::Sprite> events;

    // Draws the chunk into empty layers; true when it has animated floors.
    virtual bool update(const Area& area);
    // Empties every layer and draws again (after the area's tiles changed).
    virtual void refresh(const Area& area);
    // Sets one cell's event (code -1 for none) and redraws only the event layer.
    virtual void placeEvent(const Area& area, int x, int y, int code);
    // The picture (0..2) shown at frame count ct, or -1 where ct changes nothing.
    static int frameFor(int ct);

private:
    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void enter_frame(kit::Event& e);
    void listenToStage();
};

} // namespace world
