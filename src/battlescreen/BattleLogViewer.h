#pragma once
// The log of the current battle in a scrolling list, one line a log entry. A click on an
// entry with details unfolds them under it ("[-]") or folds them again ("[+]"); the state
// lives in the log, so it stays for the rest of the battle. A release that ends a drag
// does nothing. The lines are rich text that lets presses through to the links below; a
// line too long for the width wraps onto rows of its own, and what follows moves down.
// Each line's box is as tall as its rows, so the boxes of neighbouring lines only touch.
#include <memory>
#include <string>
#include <vector>

#include "ui/ScrollList.h"


namespace ui {

class Text;

class BattleLogViewer : public ScrollList {
public:
    static constexpr int WIDTH = 280, LINE_WIDTH = 272, TEXT_X = 4, TEXT_Y = 20, TEXT_SIZE = 8;
    static constexpr double LINE_HEIGHT = 10;
    // The log's letters are drawn this much narrower than tall, so a line holds 55.
    static constexpr double LETTER_ASPECT = 0.6;

    BattleLogViewer();

    void resize(int h, bool redraw = true) override;
    virtual void setText(const std::vector<std::string>& lines);
    virtual void doResize(double textHeight);
    virtual void toggleExpand(int entry);
    virtual void addLink(int entry, int line);

    kit::Sprite& lines() const { return *text; }
    // The link bands, in the order they were made.
    const std::vector<std::shared_ptr<kit::Sprite>>& links() const { return bands; }

    void enter_frame(kit::Event& e) override;

private:
    std::shared_ptr<kit::Sprite> text;
    std::shared_ptr<Text> title;
    std::vector<std::shared_ptr<kit::Sprite>> bands;
    std::vector<int> bandLines;  // the line each band makes clickable
    // The first row of each line shown, and one past the last row.
    std::vector<int> rowStart;
    void placeBands();
    // What a rebuild took off the screen: kept until the next frame, as the link that
    // asked for the rebuild is still being dispatched.
    std::vector<std::shared_ptr<kit::DisplayObject>> retired;
};

}  // namespace ui
