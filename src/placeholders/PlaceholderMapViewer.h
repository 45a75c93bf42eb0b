#pragma once
// Stand-in for the map viewer window (ui::MapViewer) until the save and map screens are
// built: a placeholder window that keeps the bitmap and the column it was opened at.
#include <memory>

#include "kit/BitmapData.h"
#include "placeholders/PlaceholderScreen.h"

class PlaceholderMapViewer : public PlaceholderScreen {
public:
    PlaceholderMapViewer(std::shared_ptr<kit::BitmapData> bitmap, int x)
        : PlaceholderScreen("Map"), bitmap(std::move(bitmap)), x(x) {}
    std::shared_ptr<kit::BitmapData> bitmap;
    int x;
};
