#pragma once
// A grid of rows and columns for multi-line text: a text field whose Enter moves the
// cursor to the start of the next row.
#include "ui/TextField.h"

namespace ui {

class TextArea : public TextField {
public:
    TextArea(int rows, int cols, const std::string& text = "");

    int getCursorPos(kit::Point p) const override;
    void update() override;
    bool isTextArea() const override { return true; }
    virtual void newLine();

private:
    int rows, cols;
};

} // namespace ui
