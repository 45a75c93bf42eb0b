#pragma once
// One line of menu text placed on a container in a single call, the way every shop and
// inventory window adds its labels. The container owns the text.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/WindowOptions.h"

namespace kit {
class DisplayObjectContainer;
}

namespace ui {

class Text;

struct LabelOptions {
    uint32_t color = 0xFFFFFF;
    int size = 10;
    int width = 0;
    TextAlign align = TextAlign::Left;
    bool mouse = true;  // false: the text lets clicks through to what lies under it
};

class Label {
public:
    static std::shared_ptr<Text> add(kit::DisplayObjectContainer& parent, const std::string& text, double x, double y,
                                     LabelOptions options = {});
};

}  // namespace ui
