#pragma once
// A modal window as wide as the screen that lets the player type with the mouse into
// the text field that opened it: a letters layer with shift and Enter, and a layer of
// numbers and symbols, switched by "123" and "ABC".
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/Window.h"

namespace kit {
class MouseEvent;
}

namespace ui {

class SpecialKey;
class TextField;
enum class KeyboardPlace;

class OnScreenKeyboard : public Window {
public:
    static const std::array<std::string, 3> keys;
    static const std::array<std::string, 3> nums;
    static constexpr uint32_t SHIFT_COL = 0x0080FF;

    OnScreenKeyboard(std::shared_ptr<TextField> field, KeyboardPlace place);

    bool onClose() override;
    virtual void insert(int code);
    virtual void setShift(int s);
    virtual void onShift(kit::MouseEvent* e);
    virtual void enter(kit::MouseEvent* e);
    virtual void backspace(kit::MouseEvent* e);
    virtual void left(kit::MouseEvent* e);
    virtual void right(kit::MouseEvent* e);
    virtual void num(kit::MouseEvent* e);
    virtual void let(kit::MouseEvent* e);

    int shiftState() const { return shift; }
    kit::Sprite& lettersLayer() const { return *letters; }
    kit::Sprite& numbersLayer() const { return *numbers; }
    const std::vector<std::shared_ptr<SpecialKey>>& shiftKeys() const { return shift_button; }

private:
    void setShiftLabels(const std::string& label);
    void colorShiftLabels(uint32_t color);
    void showLayer(const std::shared_ptr<kit::Sprite>& layer);

    std::weak_ptr<TextField> text_field;
    int shift = 0;
    std::vector<std::shared_ptr<SpecialKey>> shift_button;
    std::shared_ptr<kit::Sprite> letters;
    std::shared_ptr<kit::Sprite> numbers;
};

} // namespace ui
