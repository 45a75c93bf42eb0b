#pragma once
// The first window of a new game: the deity's name (a text field of at most 12
// characters, preset to the default name of the gender) and its gender (a button that
// also swaps the portrait). Ok or Enter closes the window and hands the name and the
// gender to the continuation, once; Cancel, Escape or a click outside only close it.
// An untouched default name follows the gender; a typed one never changes.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ui/Window.h"

namespace ui {

class Button;
class TextField;

class EnterName : public Window {
public:
    using OnSelect = std::function<void(const std::string& name, int gender)>;
    static constexpr int MAX_NAME = 12;
    static const std::array<std::string, 2> names;
    static const std::array<std::string, 2> genders;

    explicit EnterName(OnSelect onSelect);

    // The gender shown: 0 while the male portrait is visible, else 1.
    int gender() const;
    // The gender button's action.
    void switchGender();
    // Ok, or Enter in the field: closes and calls the continuation with the name.
    void confirm();
    TextField& field() const { return *nameField; }

private:
    OnSelect onSelect;
    std::shared_ptr<kit::Sprite> male, female;
    std::shared_ptr<TextField> nameField;
    std::shared_ptr<Button> genderButton;
};

} // namespace ui
