#pragma once
// A yes/no question: "Yes" closes the window and runs the callback; "No", a click
// outside and Escape only close it.
#include <functional>
#include <string>

#include "ui/Window.h"

namespace ui {

class ConfirmWindow : public Window {
public:
    ConfirmWindow(const std::string& question, std::function<void()> onYes);

private:
    static int lineCount(const std::string& question);
};

} // namespace ui
