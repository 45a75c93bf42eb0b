#pragma once
// A shop's list dragged as a player drags it, until the row wanted stands inside its
// frame where a click takes it: a long list holds rows below the frame's foot, and a
// list still gliding after a drag takes no click at all.
#include "frame/FrameHarness.h"
#include "kit/DisplayObject.h"
#include "ui/shop/ShopList.h"

namespace shop_list_drag {

// Drags `list` a few rows at a time, up or down, and waits each time for its glide to
// end, until `row` lies whole inside the frame; gives up after a bounded number of drags.
void bringIntoView(FrameHarness& harness, ui::ShopList& list, kit::DisplayObject& row);

}  // namespace shop_list_drag
