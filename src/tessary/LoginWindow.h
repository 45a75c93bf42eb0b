#pragma once
// The Tessary/Net login: name and password fields, a "Save Password?" switch, a link
// to the account page and a Login button. It never talks to the server itself: it hands
// the login to Tessary::login and, once accepted, closes and runs the action it was
// opened for. Closed any other way (close button, a click outside, Escape) it runs
// nothing. Nothing typed outlives it; a remembered login keeps only the password's
// digest (see Tessary).
//
// The client's answer may come after the window is gone (a change of view): it holds
// the window only weakly.
#include <functional>
#include <memory>

#include "ui/Window.h"

namespace ui {
class Text;
class TextField;
} // namespace ui

namespace tessary {

class LoginWindow : public ui::Window {
public:
    static constexpr int WIDTH = 226;
    static constexpr int HEIGHT = 154;
    static constexpr int MAX_CHARS = 14;
    static constexpr const char* ACCOUNT_PAGE = "CreateTessary.php";
    static constexpr const char* NO_NAME = "You must enter a username.";
    static constexpr const char* NO_PASSWORD = "You must enter a password.";

    explicit LoginWindow(std::function<void()> onLoggedIn);

    void mouse_up(kit::MouseEvent& e) override;
    // Enter in the name field: the password field takes the focus on the next frame.
    virtual void changeFocus();
    virtual void doChangeFocus(kit::Event& e);
    // Enter in the password field, or the Login button.
    virtual void login();
    virtual void onLogin(bool accepted);

    bool remembers() const;
    ui::TextField& nameField() const { return *uname; }
    ui::TextField& passwordField() const { return *pass; }
    ui::Text& rememberSwitch() const { return *auto_; }
    ui::Text& accountLink() const { return *create; }

private:
    void layOut();
    std::shared_ptr<ui::TextField> uname;
    std::shared_ptr<ui::TextField> pass;
    std::shared_ptr<ui::Text> auto_;         // "   Save Password?", with its box and mark
    std::shared_ptr<kit::Sprite> mark;       // visible while the login is to be remembered
    std::shared_ptr<ui::Text> create;
    std::function<void()> onLoggedIn;
};

} // namespace tessary
