#pragma once
// The small window in which a designed kind's description is written: a text area of
// 7 rows of 16 characters (112 in all), "Ok" and "Cancel". "Ok" closes it and hands
// the text back, once; every other way of closing hands back nothing.
#include <functional>
#include <memory>
#include <string>

#include "ui/Window.h"

namespace ui {

class TextArea;

class EditDesc : public Window {
public:
    using OnDone = std::function<void(const std::string&)>;
    static constexpr int WIDTH = 184, HEIGHT = 144, ROWS = 7, COLUMNS = 16;

    explicit EditDesc(OnDone onDone, const std::string& text = "");

    TextArea& area() const { return *_area; }

private:
    void ok();

    OnDone onDone;
    std::shared_ptr<TextArea> _area;
};

}  // namespace ui
