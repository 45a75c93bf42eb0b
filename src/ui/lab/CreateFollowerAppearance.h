#pragma once
// The lab window in which a designed kind's picture is put together from its nine
// layers: one row per layer with the chosen option's picture and name, and a preview
// of the whole figure at double size. A row opens that layer's option list, whose every
// choice shows at once. "Ok" closes the window and hands the appearance (a copy; the
// caller's is never touched) to onDone; any other close hands back nothing.
#include <functional>
#include <memory>
#include <optional>

#include "model/CustomFollower.h"
#include "ui/ScrollList.h"

namespace ui {

class CreateFollowerAppearance : public ScrollList {
public:
    using OnDone = std::function<void(const CustomFollower&)>;
    static constexpr int WIDTH = 280, ROW = 52, EXTRA = 6, BOX_W = 193, BOX_H = 38;

    explicit CreateFollowerAppearance(OnDone onDone, std::optional<CustomFollower> appearance = std::nullopt);

    virtual void updatePreview();
    virtual void updateLayer(int layer);
    virtual void selectLayer(int layer);
    virtual void _updateLayer(int layer, int option);

    const CustomFollower& appearance() const { return image; }
    kit::Sprite& preview() const { return *_preview; }
    // The row of a layer in the scrolled content.
    kit::Sprite& layerRow(int layer) const;

private:
    void ok();

    OnDone onDone;
    CustomFollower image;
    std::shared_ptr<kit::Sprite> _preview;
};

}  // namespace ui
