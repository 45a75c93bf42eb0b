#pragma once
// The second window of a new game: one page for each alignment (Evil, Neutral, Good)
// with the deity's portrait as it would look, a description, a bonus and a penalty,
// and a button that chooses it. The choice closes the window and goes to the
// continuation, once; the close button, Escape or a click outside choose nothing.
#include <array>
#include <functional>
#include <string>

#include "ui/SlideList.h"

namespace ui {

class SelectAlignment : public SlideList {
public:
    using OnSelect = std::function<void(int alignment)>;
    static constexpr int WIDTH = 280, HEIGHT = 146;
    static constexpr int FIRST_PAGE = 2;  // Good
    static const std::array<std::string, 3> deity_desc;
    static const std::array<std::string, 3> deity_bonus;
    static const std::array<std::string, 3> deity_penalty;

    // Where a line of the description stands.
    struct Line {
        std::string text;
        int x, y;
    };
    // The description broken beside the portrait, then below it. A word longer than a
    // line is cut at the line's end.
    static std::vector<Line> wrapDescription(const std::string& text);

    explicit SelectAlignment(OnSelect onSelect);

    void drawFrame(kit::Sprite& page) override;
    void loadCur(kit::Sprite& page) override;
    int getMaxCur() const override { return 2; }
    void appendText(const std::string& text, kit::Sprite& page, double x, double y);
    // The page's Select button: closes and passes the page's alignment.
    void doSelect();

private:
    OnSelect onSelect;
};

}  // namespace ui
