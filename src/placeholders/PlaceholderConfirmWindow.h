#pragma once
// Stand-in for the yes/no question (ui::ConfirmWindow) until the window kit lands it:
// a click inside the window answers yes; Escape or a click outside answers no.
#include <functional>
#include <string>

#include "ui/Window.h"

namespace kit {
class MouseEvent;
}

class PlaceholderConfirmWindow : public ui::Window {
public:
    PlaceholderConfirmWindow(std::string question, std::function<void()> onYes);
    std::string question;
    void yes();

private:
    void mouse_up(kit::MouseEvent& e);
    std::function<void()> onYes_;
};
