/*
 * Packs tiles into 32-bit cells, reads them back, and runs the pending placement. The floor takes
 * bits 24 to 31, upper layer 1 bits 8 to 15 and layer 2 bits 16 to 23.
 */
#include "placeholders/PlaceholderAreaServices.h"

#include "Main.h"

int32_t PlaceholderTile::pack(int32_t cell) const {
    uint32_t c = static_cast<uint32_t>(cell);
    if (layer == 0) {
        // Autotile ids are moved down to follow the plain floor ids: AUTOTILE_ST + 2 is stored as
        // UPPER_ST + 2, and floorTile reverses it.
        int v = id >= PlaceholderAreaServices::AUTOTILE_ST
                    ? id - PlaceholderAreaServices::AUTOTILE_ST + PlaceholderAreaServices::UPPER_ST
                    : id;
        return static_cast<int32_t>((c & 0x00FFFFFFu) | (static_cast<uint32_t>(v & 0xFF) << 24));
    }
    int v = id >= PlaceholderAreaServices::AUTOTILE_UPPER_ST
                ? id - PlaceholderAreaServices::AUTOTILE_UPPER_ST + PlaceholderAreaServices::AUTOTILE_ST
                : id;
    // Stored one higher, because 0 marks a free layer: tile UPPER_ST becomes 1.
    uint32_t b = static_cast<uint32_t>(v - PlaceholderAreaServices::UPPER_ST + 1) & 0xFFu;
    int shift = layer == 1 ? 8 : 16;
    return static_cast<int32_t>((c & ~(0xFFu << shift)) | (b << shift));
}

int PlaceholderAreaServices::floorTile(int32_t cell) {
    int v = (static_cast<uint32_t>(cell) >> 24) & 0x7F;
    if (v >= UPPER_ST) v += AUTOTILE_ST - UPPER_ST;
    return v;
}

int PlaceholderAreaServices::upperTile(int32_t cell, int layer) {
    int b = (static_cast<uint32_t>(cell) >> (layer == 1 ? 8 : 16)) & 0xFF;
    if (b == 0) return 0;
    int v = UPPER_ST + b - 1;
    if (v >= AUTOTILE_ST) v += AUTOTILE_UPPER_ST - AUTOTILE_ST;
    return v;
}

void PlaceholderAreaServices::pick(int x, int y) {
    if (!onBump || !areaView) return;
    // Taken out and cleared before the call, so the callback can start another placement without
    // losing it.
    Placement callback = std::move(onBump);
    onBump = nullptr;
    placingItem = -1;
    callback(x, y, areaView->cell(x, y));
}

void PlaceholderAreaServices::leaveArea(bool autosave) {
    ++leaves;
    leaveAutosaved = autosave;
    if (Main::instance) Main::instance->leaveArea(autosave);
}

// The tile table and its id bounds stay as they are.
void PlaceholderAreaServices::resetAll() {
    areaView = nullptr;
    onBump = nullptr;
    placingItem = -1;
    leaves = 0;
    leaveAutosaved = false;
    messages.clear();
}
