// The drawing half of StatChart: its picture, drawn with the game's text for the labels.
#include "model/StatChart.h"

#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/Sprite.h"
#include "ui/Text.h"

namespace {
// The labels are drawn in the low-resolution font, whatever the game's text font is;
// the high-resolution one comes back when the chart is done, even if drawing failed.
class LowResFontScope {
public:
    LowResFontScope() : switched_(ui::Text::isHighRes()) {
        if (switched_) ui::Text::setLoResFont();
    }
    ~LowResFontScope() {
        if (switched_) ui::Text::setHiResFont();
    }
    LowResFontScope(const LowResFontScope&) = delete;
    LowResFontScope& operator=(const LowResFontScope&) = delete;

private:
    bool switched_;
};
}  // namespace

const std::shared_ptr<kit::BitmapData>& StatChart::picture() const {
    if (picture_) return picture_;
    auto picture = kit::BitmapData::create(WIDTH, HEIGHT, true, 0);
    auto surface = std::make_shared<kit::Sprite>();
    kit::Graphics& g = surface->graphics();
    auto points = polygon();
    g.lineStyle(1, 0x000000, 1);
    g.beginFill(0x60E000, 1);
    g.moveTo(points[0][0], points[0][1]);
    for (int i = 1; i < 6; ++i) g.lineTo(points[i][0], points[i][1]);
    g.lineTo(points[0][0], points[0][1]);
    g.endFill();

    g.lineStyle(1, 0xFFFFFF, 0.7);
    const double hex[6][2] = {{50, 10}, {80, 25}, {80, 55}, {50, 70}, {20, 55}, {20, 25}};
    g.moveTo(hex[0][0], hex[0][1]);
    for (int i = 1; i < 6; ++i) g.lineTo(hex[i][0], hex[i][1]);
    g.lineTo(hex[0][0], hex[0][1]);
    for (int i = 0; i < 3; ++i) {
        g.moveTo(hex[i][0], hex[i][1]);
        g.lineTo(hex[i + 3][0], hex[i + 3][1]);
    }

    LowResFontScope lowRes;
    for (int i = 0; i < 6; ++i) {
        auto label = std::make_shared<ui::Text>(0xFFFFFF, 10, WIDTH, 0, LABELS[i]);
        label->x = LABEL_POS[i][0];
        label->y = LABEL_POS[i][1];
        surface->addChild(label);
    }
    picture->draw(*surface);
    picture_ = std::move(picture);  // kept only once drawn whole
    return picture_;
}
