/*
 * Asks for a gender and a name and hands both to the callback. The gender has no field of its own:
 * the visible portrait is the record, which gender() reads and switchGender() flips. The Ok button
 * and the text field's own callback both lead to confirm(), which starts the closing before it
 * reports the choice, while Cancel closes without calling back.
 */
#include "ui/EnterName.h"

#include "Main.h"
#include "ui/DeityInfo.h"
#include "ui/Button.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/TextField.h"

namespace ui {

namespace {

constexpr int WIDTH = 206, HEIGHT = 114;
constexpr int MALE_PORTRAIT = 1, FEMALE_PORTRAIT = 4;
constexpr uint32_t WHITE = 0xFFFFFF;

// The layout moves up to make room for the on-screen keyboard below it.
struct Layout {
    double content;   // added to every content row
    double portrait;  // the portraits rise this much further
};
// With the keyboard up the frame's top moves from y 46 to y 2, and the portraits' from -49.5 to
// -77.5.
Layout layout() { return Main::onscreen_keyboard ? Layout{-8, 16} : Layout{36, 0}; }

// Hands the child back with its own type, so the caller can keep it as a member while the window
// holds it too.
template <class T>
std::shared_ptr<T> place(Window& w, std::shared_ptr<T> child, double x, double y) {
    child->x = x;
    child->y = y;
    w.addChild(child);
    return child;
}

std::shared_ptr<kit::Sprite> portrait(int cell, double y) {
    auto s = std::make_shared<kit::Sprite>();
    DeityInfo::drawDeity(s->graphics(), {0.5, y, static_cast<double>(cell)});
    return s;
}

}  // namespace

const std::array<std::string, 2> EnterName::names{"Tyrus", "Tyga"};
// The spaces pad the shorter label to six characters, the length of the other.
const std::array<std::string, 2> EnterName::genders{" Male ", "Female"};

EnterName::EnterName(OnSelect callback)
    : Window(WIDTH, HEIGHT, {.align = WindowAlign::Centre, .modal = true, .frame = FrameStyle::None}),
      onSelect(std::move(callback)) {
    auto [c, rise] = layout();
    double top = c - 85.5 + rise;  // the portraits stand on the frame, their feet under it
    // Added before the frame, so that the frame is drawn over them.
    male = place(*this, portrait(MALE_PORTRAIT, top), 0, 0);
    female = place(*this, portrait(FEMALE_PORTRAIT, top), 0, 0);
    female->visible = false;
    auto frame = std::make_shared<kit::Sprite>();
    Frame::drawFrame(frame->graphics(), -4, c + 10, WIDTH + 8, 102);
    addChild(frame);
    place(*this, std::make_shared<Text>(WHITE, 10, 0, 0, "Gender:"), 4, c + 26);
    place(*this, std::make_shared<Text>(WHITE, 10, 0, 0, "Name:"), 4, c + 56);
    nameField = place(*this, std::make_shared<TextField>(MAX_NAME, [this] { confirm(); }, names[0]), 64, c + 56);
    genderButton = place(*this, std::make_shared<Button>(genders[0], [this] { switchGender(); }), 94, c + 22);
    place(*this, std::make_shared<Button>("Cancel", [this] { beginClose(); }), 110, c + 83);
    place(*this, std::make_shared<Button>("Ok", [this] { confirm(); }), 8, c + 83);
}

int EnterName::gender() const { return male->visible ? 0 : 1; }

void EnterName::switchGender() {
    int from = gender(), to = 1 - from;
    genderButton->setText(genders[to]);
    male->visible = to == 0;
    female->visible = to == 1;
    // The name follows the gender only while it equals the old default: "Tyrus" becomes "Tyga",
    // but a name the player typed stays.
    if (nameField->getText() == names[from]) nameField->setText(names[to]);
}

void EnterName::confirm() {
    if (_close) return;  // Ok and Enter together still make one new game
    beginClose();
    int g = gender();
    std::string name = nameField->getText();
    // A field left empty falls back to the default of the gender shown.
    if (name.empty()) name = names[g];
    if (onSelect) onSelect(name, g);
}

}  // namespace ui
