#pragma once
// Stand-in for the area services, the tile table and the placing dialogue until they
// are built: just what the map items touch. Every member names what it stands for;
// tests put an area "on screen" and pick tiles.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "placeholders/PlaceholderArea.h"

// world::Tile: one entry of the tile table.
struct PlaceholderTile {
    int id = 0;
    int layer = 0;      // 0 floor, 1 or 2 upper layers
    int placement = 0;  // 3 or 4: floor that planks and buckets accept
    // The cell with this tile put into its own layer, the other bits kept.
    int32_t pack(int32_t cell) const;
};

class PlaceholderAreaServices {
public:
    // The area of the area view while it is the current view, else null.
    static inline PlaceholderArea* areaView = nullptr;

    // world::Tile statics.
    static inline std::vector<PlaceholderTile> tiles;
    static inline int UPPER_ST = 0, AUTOTILE_ST = 0, AUTOTILE_UPPER_ST = 0, AUTOTILE_ANIM_ST = 0;
    static inline int BRIDGE = 0, TORCH = 0;
    // The floor tile id of a cell and the upper tile id of a layer byte (0 when free).
    static int floorTile(int32_t cell);
    static int upperTile(int32_t cell, int layer);

    // world::Followers::onBump with ui::PlaceItem: the pending placement, if any.
    using Placement = std::function<void(int x, int y, int32_t cell)>;
    static inline Placement onBump;
    static inline int placingItem = -1;
    static void createPlaceItem(int itemId, Placement callback) {
        placingItem = itemId;
        onBump = std::move(callback);
    }
    // The player picks tile (x, y) of the area on screen: the callback sees its cell.
    static void pick(int x, int y);

    // Main::leaveArea, as the map items call it: counts the call and whether it
    // autosaves, then leaves for real when a controller is running.
    static inline int leaves = 0;
    static inline bool leaveAutosaved = false;
    static void leaveArea(bool autosave);
    // Texts of the message boxes opened (ui::DialogBox, Scene1::createDialog).
    static inline std::vector<std::string> messages;

    static void resetAll();
};
