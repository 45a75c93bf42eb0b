#pragma once
// A window that offers a list of entries (an icon and a text each), in one column or,
// from six entries on, in two, and reports the chosen index to its callback; closing
// it without a choice reports -1 once, after the slide-out. Only a click that begins on
// the dialog counts: a press made before it came up (the click that dismissed the line
// before it, still held as the dialog opens under the pointer) neither chooses nor
// closes it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Window.h"

namespace ui {

class Text;

// How a choice dialog is made, e.g. ChoiceDialog(texts, icons, cb, {.selectable = flags}).
struct ChoiceOptions {
    std::vector<bool> selectable;  // entries past its end may be chosen
    FrameStyle frame = FrameStyle::Textured;
    bool closeButton = true;  // with it, a choice also closes the dialog
    TextAlign textAlign = TextAlign::Left;
    WindowAlign align = WindowAlign::Centre;
    bool modal = true;
    bool tint = true;  // icons take their entry's colour
    uint32_t disabledColor = 0x666666;
    // Whether a click beside the dialog closes it (reporting -1). A choice whose -1 is an
    // answer of its own (a story's "Leave") turns it off: a click that misses the entries,
    // such as one more click through the lines before it, then chooses nothing, and only
    // the close button or Escape leave that way.
    bool outsideCloses = true;
};

class ChoiceDialog : public Window {
public:
    using SelectCallback = std::function<void(int)>;
    static constexpr uint32_t ENABLED_COL = 0xFFE981;

    ChoiceDialog(std::vector<std::string> choices, std::vector<int> icons, SelectCallback onSelect,
                 ChoiceOptions options = {});

    static int getWidth(const std::vector<std::string>& choices);
    static int getHeight(const std::vector<std::string>& choices);

    virtual std::shared_ptr<Text> createText(uint32_t color, TextAlign textAlign, const std::string& s, int rowY);
    // An entry's icon: a core-sheet cell (0 up), a question mark (-1), or the picture of
    // follower kind k (-2 - k; nothing for a kind the table lacks).
    virtual std::shared_ptr<kit::Sprite> createIcon(int icon);

    void mouse_down(kit::MouseEvent& e) override;
    void mouse_up(kit::MouseEvent& e) override;
    bool onClose() override;
    bool canClose() override { return outsideCloses; }

    bool isSelectable(size_t i) const { return i >= selectable.size() || selectable[i]; }
    int entryCount() const { return static_cast<int>(texts.size()); }
    Text& entryText(int i) const { return *texts.at(i); }
    kit::Sprite& entryIcon(int i) const { return *icons.at(i); }

private:
    static int firstLineLength(const std::string& s);

    SelectCallback onSelect;
    std::vector<bool> selectable;
    bool outsideCloses;
    bool pressedOpen = false;  // the press under way began on the dialog while it took clicks
    std::vector<std::shared_ptr<Text>> texts;
    std::vector<std::shared_ptr<kit::Sprite>> icons;
};

} // namespace ui
