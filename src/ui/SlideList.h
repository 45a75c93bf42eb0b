#pragma once
// A modal window that shows one page of a numbered series at a time and slides to the
// next or previous one: by its two arrows, the left and right direction keys, or by
// dragging the page sideways more than 16 pixels. Subclasses say how many pages there
// are (getMaxCur), which may be shown (canViewCur) and what a page holds (loadCur).
// A page is built when it is needed and dropped once it has slid out. Paging searches
// at most once round the series: with no other page that may be shown it stays put.
#include <memory>
#include <vector>

#include "ui/Window.h"

namespace kit {
class Stage;
}

namespace ui {

class Text;

class SlideList : public Window {
public:
    static constexpr int ARROW_SIZE = 20;
    static constexpr int SLIDE_STEP = 40;   // pixels a frame
    static constexpr int SLIDE_SPAN = 320;  // how far a page travels
    static constexpr char LEFT_GLYPH = '\x83', RIGHT_GLYPH = '\x84';

    // Builds a first page with no content: the subclass frames and fills it with initCur
    // once its own fields are set (a base constructor cannot reach its drawFrame and loadCur).
    SlideList(int width, int height, bool closeButton = false);

    // Shows the page: the first page gets the subclass's frame and its content.
    virtual void initCur(int page);
    virtual void drawFrame(kit::Sprite& page);
    virtual void updateCur(int direction);
    virtual void loadCur(kit::Sprite& page) {}
    virtual int getMaxCur() const { return 0; }
    virtual bool canViewCur() const { return true; }
    // Ends a drag and puts the page back.
    virtual void stopMove();
    // Whether a slide is under way (two pages in the slide).
    virtual bool isMoving() const;
    virtual void mouse_move(kit::MouseEvent& e);
    virtual bool prev();
    virtual bool next();

    void destroy(kit::Event& e) override;
    void mouse_down(kit::MouseEvent& e) override;
    void mouse_up(kit::MouseEvent& e) override;
    void enter_frame(kit::Event& e) override;

    kit::Sprite& slider() const { return *slide; }
    // The page arrows, beside the frame, go with the close button.
    void showControls(bool shown) override;
    Text& leftArrow() const { return *left; }
    Text& rightArrow() const { return *right; }
    // The page at rest (the arriving one during a slide).
    kit::Sprite* page() const;

    int cur = -1;

protected:
    std::shared_ptr<kit::Sprite> slide;
    std::shared_ptr<Text> left, right;
    std::vector<std::shared_ptr<kit::Sprite>> plates;  // beneath the arrows
    double lastX = 0;

private:
    bool turn(int step);
    void stopListening();
    void finishSlide();
    kit::Stage* tracked = nullptr;  // the stage holding the drag listener; the window leaves it first
};

}  // namespace ui
