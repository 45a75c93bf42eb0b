#pragma once
// Stand-in for the window of sliding pages of the follower and deity menus
// (ui::SlideList) until those menus are built: a centred modal window that shows one
// page at a time, with previous and next arrows at its sides. The arrows, and the left
// and right direction keys while it is the top window, turn the pages, wrapping round
// and skipping the pages canViewCur refuses. A new page replaces the old one at once
// (the real list slides them; nothing here depends on the slide).
#include <memory>

#include "ui/Window.h"

namespace ui {
class Text;
}

class PlaceholderSlideList : public ui::Window {
public:
    static constexpr int ARROW_SIZE = 20;

    PlaceholderSlideList(int width, int height, int cur, bool closeButton = false);

    int cur = 0;
    // Builds the first page; subclasses call it at the end of their constructor, once
    // their own fields are set.
    void initCur();
    // The page frame, drawn on each page.
    virtual void drawFrame(kit::Sprite& page);
    // The content of page cur.
    virtual void loadCur(kit::Sprite& page) {}
    virtual int getMaxCur() const { return 0; }
    virtual bool canViewCur() const { return true; }
    virtual void stopMove() {}
    virtual bool isMoving() const { return false; }
    virtual void next();
    virtual void prev();

    void mouse_up(kit::MouseEvent& e) override;
    // The page on show (the page container holds exactly one).
    kit::Sprite* page() const { return current.get(); }
    // Whether the page container holds exactly one page (no slide under way).
    bool onePage() const { return true; }

protected:
    void enter_frame(kit::Event& e) override;
    // The base's release rules: the arrows, then the window's own.
    void slideMouseUp(kit::MouseEvent& e);

private:
    void turn(int step);
    void updateCur();

    std::shared_ptr<kit::Sprite> container;
    std::shared_ptr<kit::Sprite> current;
    std::shared_ptr<ui::Text> prevArrow, nextArrow;
    bool leftHeld = false, rightHeld = false;
};
