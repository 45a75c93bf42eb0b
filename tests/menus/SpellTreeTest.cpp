// The spell tree, the spell's window and the deity's profile through real clicks: the
// layouts of the three alignments, learning with points from the profile, requirements,
// the hotbars, the reset, casting outside battle and the profile's own values.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "kit/BitmapData.h"
#include "map/MapPoint.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/Button.h"
#include "ui/DialogBox.h"
#include "ui/TextLines.h"
#include "ui/items/ItemInfoSelectFollower.h"
#include "ui/spells/DeityInfo.h"
#include "ui/spells/SpellIcon.h"
#include "ui/spells/SpellInfo.h"
#include "ui/spells/SpellSelect.h"

namespace {

using ui::SpellSelect;
using ui::_SpellSelect::SpellIcon;

// Runs on 26 made-up spells instead of the shipped ones, so that parents, costs and levels are
// known numbers. Each test starts with spell 0 learnt once, the others unlearnt and both hotbars
// empty.
class SpellTreeTest : public menus_test::MenuTest {
protected:
    // The target portrait of a follower in a window's target rows.
    static ui::_ItemInfo::SelectFollower* targetOf(const kit::DisplayObjectContainer& c, const Follower& f) {
        // Searches depth first and compares addresses, so two followers with equal values are not
        // confused. The result is null when the follower is not offered.
        for (int i = 0; i < c.numChildren(); ++i) {
            auto* child = c.getChildAt(i);
            if (auto* t = dynamic_cast<ui::_ItemInfo::SelectFollower*>(child); t && t->follower.get() == &f) return t;
            if (auto* inner = dynamic_cast<const kit::DisplayObjectContainer*>(child))
                if (auto* found = targetOf(*inner, f)) return found;
        }
        return nullptr;
    }
    void SetUp() override {
        MenuTest::SetUp();
        // The list is static and tests write to it, so it is rebuilt from nothing before each one.
        // Ids must equal positions, since the tests index the list by spell id.
        skill::Spell::list.clear();
        // Two roots, 0 and 1, and three wings of eight spells: 2 to 9, 10 to 17 and 18 to 25.
        for (int id = 0; id < 26; ++id) {
            skill::Spell s;
            s.id = id;
            s.name = "Spell" + std::to_string(id);
            s.desc = "Does the thing number " + std::to_string(id) + " well.";
            s.type = id % 17;
            s.image = id;
            s.mana = 3;
            s.max_level = 3;
            s.target = id == ui::SpellInfo::BLESSING ? 0 : 1;
            s.parent = 0;
            // The roots ask nothing of a parent; the others need theirs at level 1. The parent set
            // above is spell 0, which the wings' first two spells keep.
            s.p_level = id <= 1 ? 0 : 1;
            skill::Spell::list.push_back(s);
        }
        // In each wing f + 2 and f + 3 hang from f, f + 4 and f + 5 from f + 1, then f + 6 from f
        // + 2 and f + 7 from f + 4. With f = 10, spells 12 and 13 follow 10, 14 and 15 follow 11,
        // 16 follows 12 and 17 follows 14.
        for (int wing = 0; wing < 3; ++wing) {
            int f = SpellSelect::firstOf(wing);
            for (int k : {2, 3}) skill::Spell::list[f + k].parent = f;
            for (int k : {4, 5}) skill::Spell::list[f + k].parent = f + 1;
            skill::Spell::list[f + 6].parent = f + 2;
            skill::Spell::list[f + 7].parent = f + 4;
        }
        Main::player->spell_lvls.assign(26, 0);
        // This level counts as a spent point: a player of level 5 has two points in all and so one
        // left.
        Main::player->spell_lvls[0] = 1;
        Main::player->hotbar1.clear();
        Main::player->hotbar2.clear();
    }
    // Looks at the window's direct children and gives null for a spell the tree does not show; the
    // layout test relies on that null for hidden spells.
    SpellIcon* iconOf(SpellSelect& w, int spell) {
        for (int i = 0; i < w.numChildren(); ++i)
            if (auto* icon = dynamic_cast<SpellIcon*>(w.getChildAt(i)); icon && icon->spell.id == spell) return icon;
        return nullptr;
    }
    // The label is matched without blanks and as a whole line. Null means the window offers no
    // such button, which tests use to check that Learn is absent.
    ui::Button* button(ui::Window& w, const std::string& label) {
        for (int i = 0; i < w.numChildren(); ++i)
            if (auto* b = dynamic_cast<ui::Button*>(w.getChildAt(i)); b && shows(*b, label)) return b;
        return nullptr;
    }
    // The extra frames let the closing windows slide out before the caller opens another.
    void closeAll() {
        Main::closeAll();
        ui->step(menus_test::SETTLE * 2);
    }
};

TEST_F(SpellTreeTest, EachAlignmentSeesItsOwnWingTheNeutralOneAndTheRoots) {
    struct Case {
        int alignment, height;
        std::vector<int> shown, hidden;
        const char* shot;
    };
    // Evil's own wing starts at 18, Good's at 10 and the neutral one at 2. Evil and Good see the
    // neutral wing without its last two spells, 8 and 9; a neutral player sees all of it and the
    // first six of both others, so 15 and 23 show while 16 and 24 do not.
    const Case cases[] = {
        {0, 152, {0, 1, 18, 24, 25, 2, 7}, {8, 9, 10, 17}, "spell-tree-evil"},
        {2, 152, {0, 1, 10, 16, 17, 2, 7}, {8, 9, 18, 25}, "spell-tree-good"},
        {1, 172, {0, 1, 2, 8, 9, 10, 15, 18, 23}, {16, 17, 24, 25}, "spell-tree-neutral"},
    };
    for (const auto& c : cases) {
        Main::player->alignment = c.alignment;
        Main::player->level = 9;
        // Learning the wing's first spell and leaving its neighbour f + 1 at level 0 gives one lit
        // and one dim icon to compare below.
        Main::player->spell_lvls[SpellSelect::firstOf(c.alignment)] = 2;
        auto w = openWindow(std::make_shared<SpellSelect>(Main::player));
        EXPECT_EQ(w->winHeight(), c.height);
        for (int id : c.shown) EXPECT_NE(iconOf(*w, id), nullptr) << c.alignment << " shows " << id;
        for (int id : c.hidden) EXPECT_EQ(iconOf(*w, id), nullptr) << c.alignment << " hides " << id;
        // The seventh spell of the wing hangs from the third. For Good f is 10, so icon 16 is
        // measured against icon 12, its parent.
        int f = SpellSelect::firstOf(c.alignment), extra = f + 6;
        auto* parent = iconOf(*w, f + 2);
        auto* child = iconOf(*w, extra);
        ASSERT_TRUE(parent && child);
        if (c.alignment == 1)
            EXPECT_EQ(child->x - parent->x, 50) << "beside its parent in the sideways wing";
        else
            EXPECT_EQ(child->y - parent->y, 50) << "under its parent";
        EXPECT_TRUE(iconOf(*w, f)->isEnabled());
        EXPECT_FALSE(iconOf(*w, f + 1)->isEnabled());
        shot(c.shot);
        closeAll();
        // Levels live in the player, not in the window, so they are put back or the next alignment
        // would start with this wing's spell learnt.
        Main::player->spell_lvls.assign(26, 0);
        Main::player->spell_lvls[0] = 1;
    }
}

// The connectors between the icons, pixel for pixel as the tree has always drawn them:
// in each wing the first spell is learnt twice and the first of its children once, so
// that open (green) and closed (white) connectors of every shape show. The figures are
// an FNV-1a hash of the connector layer alone and its count of pixels of each colour.
TEST_F(SpellTreeTest, ConnectorsKeepTheirPixels) {
    struct Case {
        int alignment;
        uint64_t hash;
        int open, closed, outline;
    };
    const Case cases[] = {
        {0, 11916655610825289595ULL, 282, 282, 548},
        {1, 11821087373281730333ULL, 404, 404, 784},
        {2, 11916655610825289595ULL, 282, 282, 548},  // the Good wing stands where the Evil one does
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("alignment " + std::to_string(c.alignment));
        Main::player->alignment = c.alignment;
        // All three wings are set in every pass, whatever the alignment, so levels left by the
        // case before are simply written again and the order of the cases does not matter.
        for (int wing = 0; wing < 3; ++wing) {
            int f = SpellSelect::firstOf(wing);
            Main::player->spell_lvls[f] = 2;
            Main::player->spell_lvls[f + 2] = 1;
        }
        // The window is neither queued nor shown: its connectors have to be complete once it is
        // constructed.
        auto w = std::make_shared<SpellSelect>(Main::player);
        // One bitmap size serves all cases. Blank pixels are hashed too, so a different size would
        // change the hash even with the same connectors, and the equal hashes of Good and Evil
        // depend on it.
        auto layer = kit::BitmapData::create(SpellSelect::WIDTH, SpellSelect::NEUTRAL_HEIGHT, true, 0);
        layer->draw(*w->arrows);
        // The starting value and the multiplier below are the standard 64-bit FNV-1a ones, but
        // each step takes in a whole 32-bit pixel, not a byte. Pixels go row by row, so the order
        // of the loops is part of the expected value.
        uint64_t hash = 14695981039346656037ULL;
        int open = 0, closed = 0, outline = 0;
        for (int y = 0; y < layer->height(); ++y)
            for (int x = 0; x < layer->width(); ++x) {
                uint32_t p = layer->getPixel32(x, y);
                hash = (hash ^ p) * 1099511628211ULL;
                // Each comparison adds 1 or 0. A pixel of another colour, such as a blended edge,
                // enters no count but still alters the hash.
                open += p == 0xFF66FF66;
                closed += p == 0xFFFFFFFF;
                outline += p == 0xFF000000;
            }
        EXPECT_EQ(open, c.open);
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(outline, c.outline);
        EXPECT_EQ(hash, c.hash);
    }
}

TEST_F(SpellTreeTest, LearningFromTheProfileSpendsAPointAndKeepsItsLinkCurrent) {
    Main::player->level = 5;  // two points, one spent on the first spell
    auto profile = openWindow(std::make_shared<ui::DeityInfo>(Main::player));
    EXPECT_TRUE(shows(*profile, "ManageSpells(1)"));
    shot("deity-info");
    // The link queues the tree instead of opening it at once, so showNext has to follow each click
    // that leads to a window.
    tapText(*profile->skills);
    auto tree = showNext<SpellSelect>();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->spells, 1);
    // Spell 2 can be learnt at once: its parent, spell 0, already has the level 1 it requires. The
    // icon is kept for the end of the test, where this same object must have lit up.
    auto* icon = iconOf(*tree, 2);
    tapAt(*icon, 16, 16);
    auto info = showNext<ui::SpellInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->winHeight(), ui::SpellInfo::UNKNOWN_HEIGHT);
    shot("spell-info-learn");
    auto* learn = button(*info, "Learn");
    ASSERT_NE(learn, nullptr);
    tapAt(*learn, 10, 8);
    auto box = showNext<ui::DialogBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), "Learned Spell2 L1");
    // As wide as its words, the box leaves the tree's close button in view.
    auto* x = tree->getCloseButton();
    ASSERT_NE(x, nullptr);
    // Both boxes are taken to global coordinates, the message box widened by PAD on each side for
    // its frame. They are apart if one ends before the other begins, across or down; touching
    // edges pass.
    constexpr double PAD = ui::Window::PAD, SIDE = ui::Window::CLOSE_SIZE;
    const auto xa = x->localToGlobal({0, 0}), xb = x->localToGlobal({SIDE, SIDE});
    const auto ba = box->localToGlobal({-PAD, -PAD}), bb = box->localToGlobal({box->winWidth() + PAD, box->winHeight() + PAD});
    EXPECT_TRUE(bb.x <= xa.x || xb.x <= ba.x || bb.y <= xa.y || xb.y <= ba.y) << "the box covers the close button";
    // One learn has to reach the player's levels and hotbar, the open tree's count and the profile
    // below it. The last check compares the tree's count of 0 with the one worked out from the
    // player.
    EXPECT_EQ(Main::player->spell_lvls[2], 1);
    EXPECT_EQ(Main::player->hotbar1, (std::vector<int>{2}));
    EXPECT_EQ(tree->spells, 0);
    EXPECT_TRUE(shows(*tree, "SpellsAvailable:0"));
    EXPECT_TRUE(shows(*profile, "ManageSpells(0)"));
    EXPECT_TRUE(icon->isEnabled());
    EXPECT_EQ(Main::player->spellsAvailable(), 0);
}

TEST_F(SpellTreeTest, TheInformationWindowSaysWhatASpellStillNeeds) {
    Main::player->level = 5;
    struct Case {
        int spell, points;
        const char* first;
        const char* second;
    };
    // The neutral wing starts at 2, so spell 4 hangs from spell 2, still at level 0. Spell 2
    // itself has its parent learnt and lacks nothing but a point.
    const Case cases[] = {
        {4, 1, "Requires:", "Spell2L1"},            // its parent is not learnt
        {2, 0, "0SpellsAvailable", "UntilLVL"},       // no points left
    };
    for (const auto& c : cases) {
        // The window goes by the points handed in here: the second case passes 0 although a player
        // of level 5 with one spell learnt still has one.
        SpellSelect::_selectSpell(Main::player, skill::Spell::list[c.spell], c.points, nullptr);
        auto info = showNext<ui::SpellInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(shows(*info, c.first)) << c.spell;
        bool second = false;
        // The second text is matched by its beginning, since the line may go on after it, as with
        // a level number; the first must be the whole line.
        for (const auto& s : textsIn(*info)) second = second || s.rfind(c.second, 0) == 0;
        EXPECT_TRUE(second) << c.spell << ": " << ::testing::PrintToString(textsIn(*info));
        EXPECT_EQ(button(*info, "Learn"), nullptr);
        // The window is closed before the next case, so its texts cannot be mistaken for those of
        // the next spell.
        closeAll();
    }
}

TEST_F(SpellTreeTest, AFirstLearnTakesTheFirstHotbarWithRoom) {
    struct Case {
        size_t active, other;
        std::vector<int> activeAfter, otherAfter;
    };
    // The After lists hold one number each, the expected size of that hotbar. A bar holds eight: 7
    // grows to 8, a full one sends an entry to the other, and with both full neither size changes.
    const Case cases[] = {{7, 0, {8}, {0}}, {8, 0, {8}, {1}}, {8, 8, {8}, {8}}};
    for (const auto& c : cases) {
        auto& d = *Main::player;
        // The filler -1 equals ~0, an entry for item 0, so these bars are full of items, not of
        // spells. Sizes cannot tell which entry moved; the next test compares the entries
        // themselves.
        d.hotbar1.assign(c.active, -1);
        d.hotbar2.assign(c.other, -1);
        d.spell_lvls[5] = 0;
        // learn does not ask about the parent: spell 5 hangs from spell 2, which is at level 0
        // here, and still rises. Requirements are the information window's business.
        SpellSelect::learn(d, skill::Spell::list[5]);
        EXPECT_EQ(d.hotbar1.size(), static_cast<size_t>(c.activeAfter[0]));
        EXPECT_EQ(d.hotbar2.size(), static_cast<size_t>(c.otherAfter[0]));
        EXPECT_EQ(d.spell_lvls[5], 1) << "the level rises whatever the hotbars hold";
        SpellSelect::learn(d, skill::Spell::list[5]);
        EXPECT_EQ(d.spell_lvls[5], 2);
        EXPECT_EQ(d.hotbar1.size() + d.hotbar2.size(), static_cast<size_t>(c.activeAfter[0] + c.otherAfter[0]))
            << "a second level touches no hotbar";
    }
    // Spell 20 lies past the three levels left, so the vector must grow to 21 for index 20 to
    // exist.
    Main::player->spell_lvls.resize(3);
    SpellSelect::learn(*Main::player, skill::Spell::list[20]);
    EXPECT_EQ(Main::player->spell_lvls.size(), 21u) << "the levels grow to hold the spell";
}

TEST_F(SpellTreeTest, AFirstLearnShowsWhereItemsFilledTheHotbar) {
    // Spells are stored as ids from 0 up and items as complements, which are negative: ~0 is -1,
    // ~3 is -4 and ~5 is -6. The sign alone tells them apart in a hotbar.
    constexpr int32_t APPLE = ~0, MEAT = ~3, SALVE = ~5;  // items, held as the complement of their id
    struct Case {
        const char* what;
        std::vector<int32_t> active, other, activeAfter, otherAfter;
    };
    // In the first case the last item, SALVE, leaves index 6, spell 6 moves up into its place,
    // spell 5 is appended and SALVE goes to the other bar. APPLE and MEAT stay where they were. In
    // the third the other bar already has eight entries, so APPLE is dropped from both.
    const Case cases[] = {
        {"the last item makes way for the spell", {0, APPLE, 2, MEAT, 3, 4, SALVE, 6}, {},
         {0, APPLE, 2, MEAT, 3, 4, 6, 5}, {SALVE}},
        {"spells alone keep their place, and the spell goes over", {0, 1, 2, 3, 4, 6, 7, 8}, {}, {0, 1, 2, 3, 4, 6, 7, 8}, {5}},
        {"no room over there: the item leaves the hotbars, still held", {0, APPLE, 2, 3, 4, 6, 7, 8},
         {9, 10, 11, 12, 13, 14, 15, 16}, {0, 2, 3, 4, 6, 7, 8, 5}, {9, 10, 11, 12, 13, 14, 15, 16}},
        {"both full of spells: the new one goes on neither", {0, 1, 2, 3, 4, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16},
         {0, 1, 2, 3, 4, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}},
    };
    for (const auto& c : cases) {
        auto& d = *Main::player;
        d.hotbar1 = c.active;
        d.hotbar2 = c.other;
        // Back to 0 each time, because a hotbar is touched by a spell's first level and not by
        // later ones.
        d.spell_lvls[5] = 0;
        SpellSelect::learn(d, skill::Spell::list[5]);
        EXPECT_EQ(d.hotbar1, c.activeAfter) << c.what;
        EXPECT_EQ(d.hotbar2, c.otherAfter) << c.what;
    }
}

TEST_F(SpellTreeTest, ResetForgetsAllButTheFirstSpellAndDimsTheirIcons) {
    Main::player->level = 9;
    // Level 9 gives four points: one is in spell 0, two in spell 2 and one in spell 3, so none are
    // left until the reset returns three.
    Main::player->spell_lvls[2] = 2;
    Main::player->spell_lvls[3] = 1;
    Main::player->hotbar1 = {2, -1, 3};
    auto w = openWindow(std::make_shared<SpellSelect>(Main::player));
    EXPECT_EQ(w->spells, 0);
    ASSERT_TRUE(iconOf(*w, 2)->isEnabled());
    // The reset control is found as the window's last child, so a child added after it would make
    // this tap hit something else.
    auto* reset = w->getChildAt(w->numChildren() - 1);
    tapAt(*reset, 250, 5);
    EXPECT_EQ(Main::player->spell_lvls[0], 1);
    EXPECT_EQ(Main::player->spell_lvls[2], 0);
    // Spells 2 and 3 leave the bar, but -1 is an item entry and survives the reset.
    EXPECT_EQ(Main::player->hotbar1, (std::vector<int>{-1}));
    EXPECT_EQ(w->spells, 3);
    EXPECT_FALSE(iconOf(*w, 2)->isEnabled());
    EXPECT_TRUE(iconOf(*w, 0)->isEnabled());
}

TEST_F(SpellTreeTest, CastingOutsideBattlePaysFromBothPoolsOnlyWhenItWorks) {
    auto hurt = mine("Hurt");
    hurt->set_hp(1);
    auto whole = mine("Whole");
    // The team is set before the window is built, so that its target row can offer these
    // followers.
    Main::player_team = {hurt, whole};
    Main::player->spell_lvls[ui::SpellInfo::HEAL] = 1;
    // Heal costs 3 here. The player's own pool pays first, 1 down to 0, and the followers' pool
    // the other 2, from 5 to 3. Neither pool is charged for the refused cast on a healthy
    // follower.
    Main::player->mp_deity = 1;
    Main::player->mp_follower = 5;
    auto info = openWindow(std::make_shared<ui::SpellInfo>(skill::Spell::list[ui::SpellInfo::HEAL], nullptr, nullptr));
    EXPECT_EQ(info->winHeight(), ui::SpellInfo::TARGET_HEIGHT);
    shot("spell-info-cast");
    EXPECT_FALSE(info->use_spell(whole.get())) << "a follower at full health needs nothing";
    EXPECT_EQ(Main::player->mp_deity, 1);
    auto* target = targetOf(*info, *hurt);
    ASSERT_NE(target, nullptr) << "the active row offers the hurt follower";
    tapAt(*target, 16, 16);
    EXPECT_GT(hurt->hp(), 1) << "a click on the follower's portrait casts on it";
    EXPECT_EQ(Main::player->mp_deity, 0);
    EXPECT_EQ(Main::player->mp_follower, 3);
    Main::player->mp_follower = 0;
    // Hurt again on purpose: with full health the cast would be refused for that reason and the
    // empty pools would go untested.
    hurt->set_hp(1);
    EXPECT_FALSE(info->use_spell(hurt.get())) << "not enough mana";
    EXPECT_EQ(hurt->hp(), 1);
}

// Profile, Manage Spells, Heal cast from the tree: once the tree is closed, the profile
// beneath it shows the mana the cast left, not the mana it was opened with.
TEST_F(SpellTreeTest, TheProfileShowsTheManaSpentFromTheTreeAboveIt) {
    auto hurt = mine("Hurt", 1);
    Main::player_team = {hurt};
    Main::player->spell_lvls[ui::SpellInfo::HEAL] = 1;
    // The profile shows both pools as one sum, 8 + 7 = 15 of 15; after Heal's 3 it must read
    // 12/15.
    Main::player->mp_deity = Main::player->max_deity = 8;
    Main::player->mp_follower = Main::player->max_follower = 7;
    auto profile = openWindow(std::make_shared<ui::DeityInfo>(Main::player));
    ASSERT_TRUE(shows(*profile, "15/15"));
    tapText(*profile->skills);
    auto tree = showNext<SpellSelect>();
    ASSERT_NE(tree, nullptr);
    tapAt(*iconOf(*tree, ui::SpellInfo::HEAL), 16, 16);
    auto info = showNext<ui::SpellInfo>();
    ASSERT_NE(info, nullptr);
    auto* target = targetOf(*info, *hurt);
    ASSERT_NE(target, nullptr);
    tapAt(*target, 16, 16);
    // Checked first in the spell's own window, so that a failure further down points at the
    // profile and not at the cast.
    ASSERT_TRUE(shows(*info, "12/15")) << "the spell's window shows the cast's cost";
    auto* close = button(*info, "Close");
    ASSERT_NE(close, nullptr);
    tapAt(*close, 10, 8);
    // The spell's window has to slide away before the tree's close button is clicked beneath it.
    ui->step(menus_test::SETTLE);
    closeByButton(*tree);
    // One menu left means the spell's window and the tree are both gone and the profile is the one
    // in view.
    ASSERT_EQ(Main::menus.size(), 1u);
    EXPECT_TRUE(shows(*profile, "12/15")) << ::testing::PrintToString(textsIn(*profile));
}

TEST_F(SpellTreeTest, TheProfileShowsLevelExperienceAndTheObjective) {
    // Levels count from 0 inside and from 1 on screen, padded to two digits, so level 0 is shown
    // as LVL01.
    Main::player->level = 0;
    Main::player->exp = 1000;
    Main::player->gender = 1;
    Main::player->alignment = 2;
    EXPECT_EQ(ui::DeityInfo::portraitOf(*Main::player), 5);
    auto w = openWindow(std::make_shared<ui::DeityInfo>(Main::player));
    EXPECT_TRUE(shows(*w, "LVL01:"));
    EXPECT_TRUE(shows(*w, "1,000/" + Main::addCommas(Main::player->experienceToNextLevel(0))))
        << "the real experience, the bar full";
    EXPECT_TRUE(shows(*w, "TITLE:LowerDeity")) << "the story's title at its start";
    // The objective is wrapped as the profile wraps it and its first line alone is looked for. Its
    // blanks are then erased, as the texts read from glyphs have none.
    std::string objective = ui::TextLines::twoLines(map::MapPoint::getCurrentObjective(),
                                                    ui::DeityInfo::OBJECTIVE_COLUMNS).first;
    ASSERT_FALSE(objective.empty());
    std::erase(objective, ' ');
    EXPECT_TRUE(shows(*w, objective)) << "the story's current objective";
    tapAt(*w, 140, 100);
    EXPECT_FALSE(w->isClosing()) << "a release inside the window does nothing";
    // Nothing may be queued either: a tap that hit a link would leave its window waiting here.
    EXPECT_EQ(Main::open_menu, nullptr);
}

}  // namespace
