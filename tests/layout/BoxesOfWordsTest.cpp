// The boxes that hold words over the world map (a dialogue, a found item, a story choice,
// a speaker's story talk)
// hide what lies beneath them: where a box's words stand the screen is the same whether the
// map with its labels shows under it or not.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LayoutStage.h"
#include "cutscenes/Dialogue.h"
#include "kit/BitmapData.h"
#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "ui/Window.h"
#include "ui/items/ItemPopup.h"

namespace layout_test {
namespace {

constexpr int APPLE = 0;
constexpr int FIGHT_ICON = 40, LEAVE_ICON = 42;  // the story choices' own icons

class BoxesOfWords : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        toMap();
        step(SETTLE);
    }
    // The pixels where the box's words, icons and pictures stand (each of its children but
    // the close button), as the stage shows them.
    std::vector<uint32_t> words(ui::Window& box) {
        const auto& fb = shell.headless->render();
        std::vector<uint32_t> out;
        for (int i = 0; i < box.numChildren(); ++i) {
            const auto* child = box.getChildAt(i);
            if (child == box.getCloseButton() || !child->visible) continue;
            const auto r = child->getBounds(&box);
            if (r.width <= 0 || r.height <= 0) continue;
            const auto a = box.localToGlobal({r.x, r.y}), b = box.localToGlobal({r.right(), r.bottom()});
            for (int y = int(a.y); y < int(b.y); ++y)
                for (int x = int(a.x); x < int(b.x); ++x) out.push_back(fb.getPixel32(x, y));
        }
        return out;
    }
};

TEST_F(BoxesOfWords, HideTheMapAndItsLabelsBeneath) {
    struct Box {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<Box> boxes{
        {"dialogue", [] { Main::showMessage("A long line of words over the names of the map."); }},
        {"found item", [] { Main::openMenuLater(ui::ItemPopup::createItem(APPLE, 2, false)); }},
        {"story choice", [] {
             cutscenes::Dialogue<ui::WindowAlign::Centre>::choose({"Reject & Fight", "Leave"}, {FIGHT_ICON, LEAVE_ICON},
                                                                   [](int) {});
         }},
        {"story talk", [] {
             constexpr int RIVAL = 1;  // a speaker's portrait above the box
             Main::openMenuLater(cutscenes::Dialogue<ui::WindowAlign::Bottom>::talk(
                 RIVAL, "So, ready to watch me become Overgod? The names of the map lie under me.", nullptr));
         }},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        b.open();
        step(2 * SETTLE);  // slid in, its words written out
        auto* box = top();
        ASSERT_NE(box, nullptr);
        const auto over = words(*box);
        ASSERT_GT(over.size(), 1000u);
        auto& map = *Main::instance->getView();
        map.visible = false;
        const auto alone = words(*box);
        map.visible = true;
        size_t showing = 0;
        for (size_t i = 0; i < over.size(); ++i) showing += over[i] != alone[i];
        EXPECT_EQ(showing, 0u) << "pixels of the map showing through the " << b.name;
        looksRight(std::string("box-") + b.name);
        box->beginClose();
        step(2 * SETTLE);
        ASSERT_TRUE(Main::menus.empty());
    }
}

} // namespace
} // namespace layout_test
