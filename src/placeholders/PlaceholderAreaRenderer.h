#pragma once
// Stand-in for the area view (world::AreaRenderer) until areas are drawn: a field in
// the colour of the area's kind, the layer the party stands on, and a mini-map box that
// the controller puts above the view.
#include <memory>

#include "kit/Sprite.h"

class PlaceholderArea;
class PlaceholderFollowers;

class PlaceholderAreaRenderer : public kit::Sprite {
public:
    explicit PlaceholderAreaRenderer(std::shared_ptr<PlaceholderArea> area);
    ~PlaceholderAreaRenderer() override;

    // The area shown.
    std::shared_ptr<PlaceholderArea> area;
    // The layer that holds the party sprite.
    std::shared_ptr<kit::Sprite> object;
    // The mini-map, not a child of the view.
    std::shared_ptr<kit::Sprite> minimap;
    // The party standing on the object layer, if any.
    PlaceholderFollowers* party() const;
};
