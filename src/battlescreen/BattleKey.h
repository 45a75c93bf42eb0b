#pragma once
// The legend of the battle screen's status icons: eleven rows of an icon and a two-line
// explanation in a scrolling list. The function given runs once, after the key has slid
// out, however it was closed.
#include <functional>
#include <string>

#include "ui/ScrollList.h"

namespace ui {

class BattleKey : public ScrollList {
public:
    static constexpr int WIDTH = 280, HEIGHT = 306, FIRST_ROW = 20, ROW = 26;
    static constexpr size_t COLUMNS = 25;

    explicit BattleKey(std::function<void()> closeFunc = nullptr);

    bool onClose() override;
    // One row: the icon (a status icon number), its text split over two lines, at y.
    virtual void showIcon(int icon, const std::string& text, int y);

private:
    std::function<void()> closeFunc;
};

}  // namespace ui
