#pragma once
// A yes/no question: "Yes" closes the window and runs onYes; "No", a click outside and
// Escape close it and, once it has slid out, run onNo (when given). A window dropped with
// the view that held it runs neither.
#include <functional>
#include <string>

#include "ui/Window.h"

namespace ui {

class ConfirmWindow : public Window {
public:
    ConfirmWindow(const std::string& question, std::function<void()> onYes, std::function<void()> onNo = {});

    bool onClose() override;

private:
    static int lineCount(const std::string& question);
    std::function<void()> onNo;
    bool answeredYes = false;
};

} // namespace ui
