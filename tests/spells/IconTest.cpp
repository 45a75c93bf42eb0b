// The skill and spell icons of the menus and the hotbar: the picture from the core
// sheet, the cost under it and the spell level in its corner.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>

#include "harness/FreshRun.h"
#include "kit/BitmapData.h"
#include "kit/HeadlessStage.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"
#include "kit/Tilesheet.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "ui/Text.h"

namespace {

// A core sheet of 8 × 2 cells whose every pixel differs, the skill pictures being
// the whole cells of its second row, with small skill and spell catalogues and the
// low-resolution font.
class Icons : public ::testing::Test {
protected:
    void SetUp() override {
        image = kit::BitmapData::create(256, 64, false, 0xFF000000);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 256; ++x) image->setPixel32(x, y, texel(x, y));
        Main::SKILL_ST = 40;
        Main::AUTO_TILE_ST = 1000;
        Main::core_img = image;
        Main::core = Main::cutCore(image);
        ui::Text::forgetFonts();
        ui::Text::setLoResFont();

        skill::Skill::list.clear();
        for (int mana : {3, 0, 12, -1}) {
            skill::Skill s;
            s.id = static_cast<int32_t>(skill::Skill::list.size());
            s.mana = mana;
            skill::Skill::list.push_back(s);
        }
        skill::Spell::list.clear();
        for (auto [image, mana] : {std::pair{5, 9}, {2, 4}, {7, 0}}) {
            skill::Spell s;
            s.id = static_cast<int32_t>(skill::Spell::list.size());
            s.image = image;
            s.mana = mana;
            skill::Spell::list.push_back(s);
        }
        arcane.power = FollowerType::ARCANE;
        martial.power = FollowerType::MARTIAL;
    }
    void TearDown() override { FreshRun::reset(); }

    static uint32_t texel(int x, int y) { return 0xFF000000u | (x << 8) | (y << 2); }
    // The sheet index whose cell the picture shows, drawn opaque at the stage corner;
    // the picture goes back to its place afterwards.
    int cellShown(const std::shared_ptr<kit::Sprite>& picture) {
        auto* parent = picture->parent();
        const int at = parent->getChildIndex(picture.get());
        const double x = picture->x, y = picture->y, alpha = picture->alpha;
        kit::HeadlessStage headless(40, 40);
        picture->x = picture->y = 0;
        picture->alpha = 1;
        headless.stage().addChild(picture);
        const auto& fb = headless.render();
        const uint32_t corner = fb.getPixel32(1, 1), edge = fb.getPixel32(30, 2);
        parent->addChildAt(picture, at);
        picture->x = x;
        picture->y = y;
        picture->alpha = alpha;
        for (int cell = 40; cell < 48; ++cell) {
            const int cx = (cell - 32) % 8 * 32, cy = (cell - 32) / 8 * 32;
            if (corner == texel(cx + 1, cy + 1) && edge == texel(cx + 30, cy + 2)) return cell;
        }
        return -1;
    }
    static const ui::Text& textAt(const kit::Sprite& box, int i) {
        auto* t = dynamic_cast<const ui::Text*>(box.getChildAt(i));
        if (!t) throw std::logic_error("child " + std::to_string(i) + " is not a text");
        return *t;
    }
    static std::string glyphs(const ui::Text& t) {
        std::string s;
        for (int i = 0; i < t.length(); ++i) s += static_cast<char>(t.charAt(i));
        return s;
    }
    static uint32_t colorOf(const kit::DisplayObject& o) {
        auto c = [](double m) { return static_cast<uint32_t>(std::lround(m * 255)); };
        return c(o.colorTransform.redMultiplier) << 16 | c(o.colorTransform.greenMultiplier) << 8 |
               c(o.colorTransform.blueMultiplier);
    }
    // A text line: content, colour, size (as its scale), width, alignment, place, and
    // that it lets the mouse through.
    static void expectText(const ui::Text& t, const std::string& text, uint32_t color, int width, int align,
                           double x, double y) {
        EXPECT_EQ(glyphs(t), text);
        EXPECT_EQ(t.length(), static_cast<int>(text.size()));
        EXPECT_EQ(colorOf(t), color);
        EXPECT_DOUBLE_EQ(t.scaleX, 1.0); // size 10 in the 10-pixel font
        EXPECT_EQ(t.width(), width);
        EXPECT_EQ(t.alignment(), align);
        EXPECT_EQ(t.x, x);
        EXPECT_EQ(t.y, y);
        EXPECT_FALSE(t.mouseEnabled);
    }

    std::shared_ptr<kit::BitmapData> image;
    FollowerType arcane, martial;
    std::shared_ptr<kit::Sprite> box = std::make_shared<kit::Sprite>();
};

TEST_F(Icons, SkillIconShowsItsPictureAndTheCostForKindsThatPayMana) {
    box->addChild(std::make_shared<kit::Sprite>()); // what the container held before stays first
    auto icon = skill::Skill::addIcon(*box, 2, arcane, 7, 5);
    ASSERT_EQ(box->numChildren(), 3);
    EXPECT_EQ(box->getChildAt(1), icon.get());
    EXPECT_EQ(icon->x, 7);
    EXPECT_EQ(icon->y, 5);
    EXPECT_DOUBLE_EQ(icon->alpha, 0.75);
    EXPECT_EQ(cellShown(icon), 42);
    expectText(textAt(*box, 2), "12", 0x66BBFF, 29, 2, 7, 24);
    auto second = skill::Skill::addIcon(*box, 0, arcane); // at the default place (0, 0)
    ASSERT_EQ(box->numChildren(), 5);
    EXPECT_EQ(box->getChildAt(3), second.get());
    EXPECT_EQ(second->x, 0);
    expectText(textAt(*box, 4), "3", 0x66BBFF, 29, 2, 0, 19);
}

TEST_F(Icons, SkillIconLeavesTheCostOutWhenNothingIsPaid) {
    struct Case { int id; bool martialKind; };
    // No mana, negative mana, and a martial kind whatever the mana.
    for (auto c : {Case{1, false}, Case{3, false}, Case{2, true}, Case{0, true}}) {
        auto only = std::make_shared<kit::Sprite>();
        auto icon = skill::Skill::addIcon(*only, c.id, c.martialKind ? martial : arcane, 3, 4);
        ASSERT_EQ(only->numChildren(), 1) << c.id;
        EXPECT_EQ(only->getChildAt(0), icon.get());
        EXPECT_EQ(cellShown(icon), 40 + c.id);
    }
}

TEST_F(Icons, SpellIconShowsPictureCostAndLevel) {
    auto icon = skill::Spell::addIcon(*box, 1, 2, true, 7, 5);
    ASSERT_EQ(box->numChildren(), 3);
    EXPECT_EQ(box->getChildAt(0), icon.get());
    EXPECT_EQ(icon->x, 7);
    EXPECT_EQ(icon->y, 5);
    EXPECT_DOUBLE_EQ(icon->alpha, 0.75);
    EXPECT_EQ(cellShown(icon), 40 + 2) << "the cell of the spell's image, not of its id";
    expectText(textAt(*box, 1), "4", 0x66BBFF, 29, 2, 7, 24);
    expectText(textAt(*box, 2), "L2", 0xD299FE, 0, 0, 11, 9);
}

TEST_F(Icons, SpellIconTextsByIdAndLevel) {
    struct Case { int id; std::optional<int32_t> level; bool showLevel; std::string cost; int children; std::string level_text; };
    const Case cases[] = {
        {0, 3, true, "?", 3, "L3"},     // the conversion's cost is not told
        {2, 1, false, "0", 2, ""},      // a spell of no cost still shows 0; no level asked for
        {1, std::nullopt, true, "4", 3, ""},
        {1, 0, true, "4", 3, "L0"},     // only an unknown level leaves the text empty
        {2, std::nullopt, false, "0", 2, ""},
    };
    for (const auto& c : cases) {
        auto only = std::make_shared<kit::Sprite>();
        auto icon = skill::Spell::addIcon(*only, c.id, c.level, c.showLevel);
        ASSERT_EQ(only->numChildren(), c.children) << c.id;
        EXPECT_EQ(icon->x, 0);
        EXPECT_EQ(cellShown(icon), 40 + skill::Spell::list[c.id].image);
        expectText(textAt(*only, 1), c.cost, 0x66BBFF, 29, 2, 0, 19);
        if (c.children == 3) expectText(textAt(*only, 2), c.level_text, 0xD299FE, 0, 0, 4, 4);
    }
}

TEST_F(Icons, AnIdOutsideTheCatalogueAddsNothingAndRaises) {
    EXPECT_THROW(skill::Spell::addIcon(*box, 3, 1, true), std::out_of_range);
    EXPECT_THROW(skill::Spell::addIcon(*box, -1, 1, false), std::out_of_range);
    EXPECT_THROW(skill::Skill::addIcon(*box, 4, arcane), std::out_of_range);
    EXPECT_THROW(skill::Skill::addIcon(*box, -1, arcane), std::out_of_range);
    EXPECT_EQ(box->numChildren(), 0);
}

} // namespace
