#include "placeholders/PlaceholderAreaRenderer.h"

#include <array>

#include "placeholders/PlaceholderAreaServices.h"
#include "placeholders/PlaceholderFollowers.h"

namespace {

// Ground colour of each area kind: field, caves, ruins, beach, woods, bog, tomb, tundra,
// volcano, sky, crystal.
constexpr std::array<uint32_t, 11> GROUND{0x4a7a32, 0x3a3430, 0x6a6450, 0xc8b078, 0x2c5424, 0x3c4a2c,
                                          0x4a4038, 0xc8d4dc, 0x5a2418, 0x7aa4d8, 0x6a4a8a};
constexpr uint32_t UNKNOWN_GROUND = 0x303030;

uint32_t groundOf(int kind) {
    return kind >= 0 && kind < static_cast<int>(GROUND.size()) ? GROUND[kind] : UNKNOWN_GROUND;
}

} // namespace

PlaceholderAreaRenderer::PlaceholderAreaRenderer(std::shared_ptr<PlaceholderArea> shown)
    : area(std::move(shown)), object(std::make_shared<kit::Sprite>()), minimap(std::make_shared<kit::Sprite>()) {
    graphics().beginFill(groundOf(area ? area->getType() : -1), 1);
    graphics().drawRect(0, 0, 320, 224);
    graphics().endFill();
    addChild(object);
    minimap->graphics().beginFill(0x000000, 0.5);
    minimap->graphics().drawRect(0, 0, 48, 36);
    minimap->graphics().endFill();
    minimap->x = 268;
    minimap->y = 4;
}

// The map items must never reach an area whose view is gone.
PlaceholderAreaRenderer::~PlaceholderAreaRenderer() {
    if (area && PlaceholderAreaServices::areaView == area.get()) PlaceholderAreaServices::areaView = nullptr;
}

PlaceholderFollowers* PlaceholderAreaRenderer::party() const {
    for (int i = object->numChildren() - 1; i >= 0; --i)
        if (auto* p = dynamic_cast<PlaceholderFollowers*>(object->getChildAt(i))) return p;
    return nullptr;
}
