/*
 * Builds the name window in its constructor and keeps the gender nowhere but in which of two
 * portraits is visible: gender() reads that, switchGender() flips it and confirm() reports it. The
 * Ok button and the text field share confirm(), while Cancel just begins the close.
 */
#include "ui/newgame/EnterName.h"

#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Colours.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/TextField.h"
#include "ui/spells/DeityInfo.h"

namespace ui {

namespace {

constexpr int NAME_BOX_W = 206, NAME_BOX_H = 114;
// These equal 3 * gender + 1, the number SelectAlignment works out for its Neutral page.
constexpr int MALE_PORTRAIT = 1, FEMALE_PORTRAIT = 4;

// The layout moves up to make room for the on-screen keyboard below it.
struct KeyLayout {
    double content;   // added to every content row
    double portraitAt;  // the portraits rise this much further
};
KeyLayout keyboardLayout() { return Main::onscreen_keyboard ? KeyLayout{-8, 16} : KeyLayout{36, 0}; }

// Hands the child back with its own type, so the caller can keep it in a member after the window
// has taken it. Later calls draw over earlier ones.
template <class T>
std::shared_ptr<T> placeChild(Window& w, std::shared_ptr<T> child, double x, double y) {
    child->x = x;
    child->y = y;
    w.addChild(child);
    return child;
}

std::shared_ptr<kit::Sprite> portraitAt(int cell, double y) {
    auto s = std::make_shared<kit::Sprite>();
    DeityInfo::drawDeity(s->graphics(), {0.5, y, static_cast<double>(cell)});
    return s;
}

}  // namespace

const std::array<std::string, 2> EnterName::names{"Tyrus", "Tyga"};
const std::array<std::string, 2> EnterName::genders{" Male ", "Female"};

EnterName::EnterName(OnSelect callback)
    : Window(NAME_BOX_W, NAME_BOX_H, {.align = WindowAlign::Centre, .modal = true, .frame = FrameStyle::None}),
      onSelect(std::move(callback)) {
    auto [c, rise] = keyboardLayout();
    // Without the keyboard this is 36 - 85.5 + 0 = -49.5, with it -8 - 85.5 + 16 = -77.5: the rows
    // move up by 44, the portraits by 28.
    double top = c - 85.5 + rise;  // the portraits stand on the frame, their feet under it
    male = placeChild(*this, portraitAt(MALE_PORTRAIT, top), 0, 0);
    female = placeChild(*this, portraitAt(FEMALE_PORTRAIT, top), 0, 0);
    // Both portraits share one place, so exactly one may be visible; male first matches genders[0]
    // and names[0] below.
    female->visible = false;
    auto frame = std::make_shared<kit::Sprite>();
    Frame::drawFrame(frame->graphics(), -4, c + 10, NAME_BOX_W + 8, 102);
    addChild(frame);
    placeChild(*this, std::make_shared<Text>(WHITE, 10, 0, 0, "Gender:"), 4, c + 26);
    placeChild(*this, std::make_shared<Text>(WHITE, 10, 0, 0, "Name:"), 4, c + 56);
    nameField = placeChild(*this, std::make_shared<TextField>(MAX_NAME, [this] { confirm(); }, names[0]), 64, c + 56);
    genderButton = placeChild(*this, std::make_shared<Button>(genders[0], [this] { switchGender(); }), 94, c + 22);
    placeChild(*this, std::make_shared<Button>("Cancel", [this] { beginClose(); }), 110, c + 83);
    placeChild(*this, std::make_shared<Button>("Ok", [this] { confirm(); }), 8, c + 83);
}

int EnterName::gender() const { return male->visible ? 0 : 1; }

void EnterName::switchGender() {
    // Read before the portraits change, because gender() depends on them.
    int from = gender(), to = 1 - from;
    genderButton->setText(genders[to]);
    male->visible = to == 0;
    female->visible = to == 1;
    // The text alone is compared, so a typed name equal to the old gender's default counts as
    // untouched and is swapped too.
    if (nameField->getText() == names[from]) nameField->setText(names[to]);
}

void EnterName::confirm() {
    if (_close) return;  // Ok and Enter together still make one new game
    beginClose();
    int g = gender();
    std::string name = nameField->getText();
    // An emptied field falls back to the default name of the gender shown.
    if (name.empty()) name = names[g];
    if (onSelect) onSelect(name, g);
}

}  // namespace ui
