/*
 * Builds the login form and carries what is typed in it to the client. Enter in the name field
 * moves the focus on by way of a one-frame pause, while Enter in the password field and the button
 * both submit. Submitting checks for empty fields, then passes on name, password and the switch's
 * state; the answer comes back through a callback that closes the window and runs the stored
 * action only on success. Clicks on the switch and the account link are tested by hand in the
 * mouse handler.
 */
#include "tessary/LoginWindow.h"

#include <algorithm>
#include <array>

#include "kit/Event.h"
#include "kit/Graphics.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "kit/System.h"
#include "shell/Main.h"
#include "tessary/Endpoint.h"
#include "tessary/Tessary.h"
#include "ui/Button.h"
#include "ui/Colours.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/TextField.h"

namespace tessary {

namespace {
constexpr uint32_t MARK_FILL = 0xEAEAEA;
constexpr int LOGIN_TEXT_SIZE = 10;
constexpr int ALIGN_LEFT = 0, ALIGN_CENTRE = 1;
constexpr int LOGIN_SWITCH_HIT_HEIGHT = 24, LINK_HIT_HEIGHT = 16;
constexpr int LOGIN_LABEL_X = 4, FIELD_X = 64, LOGIN_NAME_Y = 32, PASS_Y = 60, SWITCH_Y = 88, LOGIN_LINK_Y = 108;
constexpr int BUTTON_WIDTH = 94, LOGIN_BUTTON_Y = 130;

// Centred texts are given x 0 and the window's full width, so they centre on the window;
// left-aligned ones pass width 0.
std::shared_ptr<ui::Text> makeText(uint32_t colour, int width, int align, const std::string& s, double x, double y) {
    auto t = std::make_shared<ui::Text>(colour, LOGIN_TEXT_SIZE, width, align, s);
    t->x = x;
    t->y = y;
    return t;
}

// The switch's box: a 20 x 20 plain frame behind the caption's leading spaces.
std::shared_ptr<kit::Sprite> switchBox() {
    auto box = std::make_shared<kit::Sprite>();
    ui::Frame::drawFrame(box->graphics(), 0, -5, 20, 20, true);
    return box;
}

// The switch's mark: a light square with a one-pixel black outline.
std::shared_ptr<kit::Sprite> switchMark() {
    auto mark = std::make_shared<kit::Sprite>();
    auto& g = mark->graphics();
    auto fill = [&g](uint32_t colour, int x, int y, int w, int h) {
        g.beginFill(colour, 1);
        g.drawRect(x, y, w, h);
        g.endFill();
    };
    fill(MARK_FILL, 7, 2, 7, 7);
    // Each entry is x, y, width, height. The fill covers x 7 to 13 and y 2 to 8, so the edges lie
    // just outside it at y 1 and 9 and x 6 and 14; the four corner pixels stay unpainted.
    constexpr std::array<std::array<int, 4>, 4> outline{{{7, 1, 7, 1}, {7, 9, 7, 1}, {6, 2, 1, 7}, {14, 2, 1, 7}}};
    for (auto [x, y, w, h] : outline) fill(0x000000, x, y, w, h);
    return mark;
}
} // namespace

LoginWindow::LoginWindow(std::function<void()> onLoggedIn)
    : ui::Window(WIDTH, HEIGHT, {.align = ui::WindowAlign::Centre, .frame = ui::FrameStyle::Textured, .closeButton = true}), onLoggedIn(std::move(onLoggedIn)) {
    layOut();
}

void LoginWindow::layOut() {
    addChild(makeText(ui::WHITE, WIDTH, ALIGN_CENTRE, "Tessary/Net Login", 0, 4));
    ui::Frame::drawWhiteDivider(graphics(), 4, 16, WIDTH - 8);
    addChild(makeText(ui::WHITE, 0, ALIGN_LEFT, "Name:", LOGIN_LABEL_X, LOGIN_NAME_Y));
    uname = std::make_shared<ui::TextField>(MAX_CHARS, [this] { changeFocus(); });
    uname->x = FIELD_X;
    uname->y = LOGIN_NAME_Y;
    addChild(uname);
    addChild(makeText(ui::WHITE, 0, ALIGN_LEFT, "Pass:", LOGIN_LABEL_X, PASS_Y));
    pass = std::make_shared<ui::TextField>(MAX_CHARS, [this] { login(); }, "", ui::TextFieldOptions{.password = true});
    pass->x = FIELD_X;
    pass->y = PASS_Y;
    addChild(pass);
    auto_ = makeText(Main::LINK_COL, 0, ALIGN_LEFT, "   Save Password?", LOGIN_LABEL_X, SWITCH_Y);
    // Box and mark are children of the caption, so their coordinates are relative to it and they
    // move with it.
    auto_->addChild(switchBox());
    mark = switchMark();
    mark->visible = false;  // never remembered unless asked for this time
    auto_->addChild(mark);
    addChild(auto_);
    create = makeText(Main::LINK_COL, WIDTH, ALIGN_CENTRE, "Create Tessary Account", 0, LOGIN_LINK_Y);
    addChild(create);
    auto button = std::make_shared<ui::Button>("Login", [this] { login(); });
    // (226 - 94) / 2 + 4 puts the button at x 70, four pixels right of centre.
    button->x = (WIDTH - BUTTON_WIDTH) / 2 + 4;
    button->y = LOGIN_BUTTON_Y;
    addChild(button);
}

// The mark's visibility is the setting itself; there is no separate flag to keep in step.
bool LoginWindow::remembers() const { return mark->visible; }

void LoginWindow::mouse_up(kit::MouseEvent& e) {
    if (isClosing()) return;
    // A modal window ignores releases while another window, such as a message it caused, lies on
    // top. Both early returns skip the base handler too.
    if (isModal() && Main::peekLast() != this) return;
    // Tested before the link, so a point within both hit areas counts for the switch alone.
    if (ui::Text::containsPoint(*auto_, e.stageX, e.stageY, LOGIN_SWITCH_HIT_HEIGHT)) {
        mark->visible = !mark->visible;
    } else if (ui::Text::containsPoint(*create, e.stageX, e.stageY, LINK_HIT_HEIGHT)) {
        // Read at each click, so an address file changed while the window is open takes effect.
        // The browser is only tried with a usable address, and a failure to open it shows the same
        // message as a missing address.
        auto address = Endpoint::address();
        if (address.state == Endpoint::State::PlainHttp)
            Tessary::showMessage(Tessary::PLAIN_HTTP_REFUSED);  // its form would send the password plainly
        else if (address.state != Endpoint::State::Usable ||
                 !kit::System::openURL(address.origin + Endpoint::SITE_FOLDER + ACCOUNT_PAGE))
            Tessary::showMessage(Tessary::CONNECT_FAILED);
    }
    ui::Window::mouse_up(e);
}

void LoginWindow::changeFocus() {
    // One frame with no window on top, so the Enter that moved the focus types nothing.
    auto* s = stage();
    if (!s) return;  // off the screen no frame would lift the pause
    Main::pause(nullptr);
    // Runs doChangeFocus on the next frame, which must undo the pause set above.
    s->addEventListener(kit::Event::ENTER_FRAME, this, &LoginWindow::doChangeFocus);
}

void LoginWindow::doChangeFocus(kit::Event&) {
    // Searches for the null entry instead of popping the last one, since another window may have
    // been added after it.
    auto it = std::find(Main::menus.begin(), Main::menus.end(), nullptr);
    if (it != Main::menus.end()) Main::menus.erase(it);
    Main::activateMenu();
    // Makes the listener fire once; left in place, it would pull the focus back to the password
    // field every frame.
    if (auto* s = stage()) s->removeEventListener(kit::Event::ENTER_FRAME, this, &LoginWindow::doChangeFocus);
    pass->grabFocus();
}

void LoginWindow::login() {
    // The name is checked first, so with both fields empty only the message about the name
    // appears.
    std::string name = uname->getText(), password = pass->getText();
    if (name.empty()) {
        Tessary::showMessage(NO_NAME);
        return;
    }
    if (password.empty()) {
        Tessary::showMessage(NO_PASSWORD);
        return;
    }
    std::weak_ptr<LoginWindow> self = sharedAs<LoginWindow>();
    // The switch is read now, so toggling it while the answer is pending does not alter this
    // request.
    Tessary::login(name, password, {.save = remembers()}, [self](bool accepted) {
        if (auto window = self.lock()) window->onLogin(accepted);
    });
}

void LoginWindow::onLogin(bool accepted) {
    if (!accepted) return;  // the client has said why; what was typed stays
    // Closing begins before the action runs, so the action finds this window already on its way
    // out. The action may be empty, and calling an empty std::function would throw.
    beginClose();
    if (onLoggedIn) onLoggedIn();
}

} // namespace tessary
