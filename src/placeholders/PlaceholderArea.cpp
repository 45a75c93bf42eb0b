#include "placeholders/PlaceholderArea.h"

std::function<void(void*, int, int, int)> PlaceholderArea::onBump;

bool PlaceholderArea::cancelPlacement() {
    if (!onBump) return false;
    auto handler = std::move(onBump);
    onBump = nullptr;
    handler(nullptr, 0, 0, 0);
    return true;
}
