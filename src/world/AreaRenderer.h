#pragma once
// The view of the current area: a background, the map in three layers (chunk pictures
// in `floor`, the party and other objects in `object`, and what stands above the party
// in `above`) and an optional overlay. Chunk pictures are made when first needed and
// kept while the view lives; only those touching the 336 x 240 view rectangle are on
// the display list. The view follows setCenter and is the road by which events and
// tiles change together with their pictures.
//
// The view shares the area it shows (the area outlives nothing it does not own); its
// mini-map is not its child: Main::enterArea lays it over the game. It keeps no frame
// handler: it moves only when setCenter is called, and its chunk pictures animate by
// themselves. An area's own update runs once per travel into it, before the view is
// built, so whatever it changes is drawn from the start.
#include <memory>
#include <vector>

#include "kit/Sprite.h"
#include "shell/ScreenView.h"

namespace world {

class Area;
class ChunkRenderer;
class Followers;
class MiniMap;

class AreaRenderer : public kit::Sprite, public ScreenView {
public:
    static constexpr double HALF_WIDTH = 0.328125, HALF_HEIGHT = 0.234375;  // 168 and 120 pixels, in chunks
    static constexpr int OVERLAY_REPEAT = 320;

    explicit AreaRenderer(std::shared_ptr<Area> area);
    ~AreaRenderer() override;
    Kind screenKind() const override { return Kind::Area; }

    std::shared_ptr<Area> area;
    std::vector<std::shared_ptr<ChunkRenderer>> chunks;
    bool tile_x = false, tile_y = false;
    std::shared_ptr<kit::Sprite> tiles, floor, object, above;
    std::shared_ptr<kit::DisplayObject> overlay;  // null when none or when it scrolls with the map
    std::shared_ptr<kit::DisplayObject> background;
    std::shared_ptr<MiniMap> minimap;

    virtual ChunkRenderer& getChunk(int cx, int cy, int index);
    virtual void refreshChunks();
    virtual void placeEvent(int x, int y, int code);
    virtual void setCenter(double x, double y);
    // The party standing on the object layer, if any.
    Followers* party() const;

private:
    void updateOverlay();
};

} // namespace world
