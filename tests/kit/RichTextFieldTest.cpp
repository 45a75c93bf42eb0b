// A box of rich text on the display list: it paints its text and never takes a press.
#include <gtest/gtest.h>

#include "kit/HeadlessStage.h"
#include "kit/RichTextField.h"
#include "kit/Sprite.h"

namespace {

TEST(RichTextField, PaintsItsTextAndLetsPressesThrough) {
    auto strip = kit::BitmapData::create(10 * 94, 10, true, 0xFFFFFFFF);
    kit::HeadlessStage hs(100, 40);
    auto below = std::make_shared<kit::Sprite>();
    below->name = "below";
    below->graphics().beginFill(0x000000, 0.01);
    below->graphics().drawRect(0, 0, 100, 40);
    below->graphics().endFill();
    hs.stage().addChild(below);
    auto field = std::make_shared<kit::RichTextField>(kit::RichText::Font{strip, 10, 10, 33},
                                                      kit::RichTextField::Options{.width = 100, .height = 15, .size = 10});
    field->setHtmlText("<b>Hit</b>");
    hs.stage().addChild(field);
    EXPECT_EQ(field->text().text(), "Hit");
    EXPECT_EQ(hs.stage().mouseTarget(5, 5), below.get());
}

}  // namespace
