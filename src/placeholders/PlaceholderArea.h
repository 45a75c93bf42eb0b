#pragma once
// Stand-in for an area map (world::Area) until areas are built: its kind, its cells in
// 16 x 16 chunks, the rope point, where the party stands, and the hooks the controller
// calls when the party enters or leaves. Every member names what it stands for.
#include <cstdint>
#include <vector>

class PlaceholderFollowers;

class PlaceholderArea {
public:
    static constexpr int CHUNK = 16;
    PlaceholderArea(int chunksWide, int chunksHigh, int type = 0)
        : type(type), chunksWide(chunksWide),
          chunks(chunksWide * chunksHigh, std::vector<int32_t>(CHUNK * CHUNK, 0)) {}
    virtual ~PlaceholderArea() = default;

    // world::Area::getType: the area's kind, 0 to 10.
    int type = 0;
    int getType() const { return type; }

    // world::Area::enter: the area's own entry actions; here it only counts them.
    int entries = 0;
    PlaceholderFollowers* enteredBy = nullptr;
    virtual void enter(PlaceholderFollowers& party) {
        ++entries;
        enteredBy = &party;
    }
    // world::Area::canLeave and world::Area::leave: the party may leave at any time and
    // goes back to the world map, autosaving there.
    bool leaveAllowed = true;
    virtual bool canLeave() const { return leaveAllowed; }
    virtual void leave();

    int32_t ropeX = -1, ropeY = -1;
    bool ropeAllowed = true;
    bool canUseRope() const { return ropeAllowed; }
    // The stored cell of tile (x, y).
    int32_t& cell(int x, int y) { return chunks[(y / CHUNK) * chunksWide + x / CHUNK][(y % CHUNK) * CHUNK + x % CHUNK]; }
    // Where the party's walking leader stands, in pixels (world::Followers::getX, getY).
    double partyX = 0, partyY = 0;
    // world::AreaRenderer::refreshChunks: how often the map was redrawn.
    int refreshes = 0;
    void refreshChunks() { ++refreshes; }

private:
    int chunksWide;
    std::vector<std::vector<int32_t>> chunks;
};
