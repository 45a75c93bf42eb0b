// The follower lab: a kind designed through the designer's rows and lists as the player
// clicks, refused while too weak or when its name is taken, then stored and used for a
// new follower; the appearance editor's layers; and the strength rule itself.
#include "ShopFixture.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "HeapWatch.h"
#include "kit/Files.h"
#include "map/MapLab.h"
#include "model/EType.h"
#include "skill/Skill.h"
#include "ui/Button.h"
#include "ui/DialogBox.h"
#include "ui/Spinner.h"
#include "ui/Text.h"
#include "ui/TextArea.h"
#include "ui/lab/CreateFollower.h"
#include "ui/lab/CreateFollowerAppearance.h"
#include "ui/lab/EditDesc.h"
#include "ui/lab/SelectChoice.h"
#include "ui/lab/SelectLayer.h"
#include "ui/lab/SelectSkill.h"
#include "ui/lab/SelectType.h"

using test_heap::HeapWatch;

namespace shops_test {
namespace {

// The designer's callback in these tests just records the kind it is given, so a test sees what
// Done handed over before anything reaches the game's own lists. Lists clip their content, so the
// helpers below drag a target into the visible band first, as a click on a clipped row would miss
// it.
class LabTest : public ShopTest {
protected:
    std::vector<FollowerType::Ptr> designed;
    // The window goes through open(), so it is on top and settled on return. The callback captures
    // this fixture and appends to designed, which lets a test tell an accepted Done (one more
    // entry) from a refused one.
    std::shared_ptr<ui::CreateFollower> designer() {
        return open(std::make_shared<ui::CreateFollower>([this](const FollowerType::Ptr& k) { designed.push_back(k); }));
    }
    // What the lab does with a finished design: the next id, the table, the file, a follower.
    std::shared_ptr<Follower> admit(const FollowerType::Ptr& kind) {
        // The id is the list's size before the push, so it equals the index the kind is about to
        // get: with 40 kinds listed the new one is number 40. It has to be set before
        // addFollowerType, which is handed the kind to store.
        kind->id = static_cast<int>(FollowerType::list.size());
        FollowerType::list.push_back(kind);
        Main::addFollowerType(kind);
        auto f = std::make_shared<Follower>(Main::player, kind, 1);
        Main::player_team.push_back(f);
        return f;
    }
    // The stat spinners in the designer's content: HP, MP, SKL, DEF.
    static std::vector<ui::Spinner*> spinners(ui::CreateFollower& w) {
        // The result keeps child order, which is what makes the indices 0 to 3 stand for the four
        // stats. The pointers are borrowed from the content and hold good only while the window
        // lives.
        std::vector<ui::Spinner*> out;
        for (int i = 0; i < w.content().numChildren(); ++i)
            if (auto* s = dynamic_cast<ui::Spinner*>(w.content().getChildAt(i))) out.push_back(s);
        return out;
    }
    // Each click settles before the next, so the presses count one by one. If the top window is a
    // scrolling list, the button is brought into its band first; otherwise it is clicked where it
    // stands.
    void up(ui::Spinner& s, int times) {
        constexpr double KEY = 26;
        if (auto* list = dynamic_cast<ui::ScrollList*>(Main::peekLast())) bringIntoView(*list, s.upButton(), KEY);
        for (int i = 0; i < times; ++i) click(s.upButton(), 6, 6);
    }
    // Drags a list's content a little at a time until the object's top `height` pixels stand
    // in the band of the list that shows (the rest is clipped, out of reach of a click). Each
    // drag travels past the drag threshold, so that its release selects nothing.
    void bringIntoView(ui::ScrollList& w, kit::DisplayObject& o, double height) {
        // The position is measured afresh on each pass, because a drag may move the content by
        // less than the pointer travelled. One pass moves the pointer 3 times 12 stage pixels,
        // which is 18 logical ones: down when the object lies above the band, up when it lies
        // below. After 20 passes it gives up without a failure, so a target that is still hidden
        // shows up as a failed check later on.
        constexpr double NUDGE = 6;  // logical pixels a move
        constexpr int MOVES = 3;
        for (int i = 0; i < 20; ++i) {
            // Both conversions are needed: the object may sit several containers deep, and the
            // band is given in the list's own coordinates, from 0 to getBottom().
            double top = w.globalToLocal(o.localToGlobal({0, 0})).y;
            if (top >= 0 && top + height <= w.getBottom()) return;
            auto p = w.localToGlobal({140, 100});
            double dy = (top < 0 ? 1 : -1) * NUDGE * 2;  // stage pixels
            shell.headless->mouseMove(p.x, p.y);
            shell.headless->mouseDown(p.x, p.y);
            shell.headless->step();
            for (int k = 1; k <= MOVES; ++k) {
                shell.headless->mouseMove(p.x, p.y + dy * k);
                shell.headless->step();
            }
            shell.headless->mouseUp(p.x, p.y + dy * MOVES);
            shell.headless->step(20);
        }
    }
    void chooseRow(ui::LabList& list, int row) {
        // Row numbers are places in the list, not ids; the two agree only where a list starts at
        // value 0 and skips nothing.
        bringIntoView(list, list.row(row), 16);
        click(list.row(row), 10, 8);
    }
    // Drags the designer's content up until its foot (the Done button) is in view, or
    // back down to its head.
    void scrollToFoot(ui::CreateFollower& w) { scroll(w, -1); }
    void scrollToHead(ui::CreateFollower& w) { scroll(w, 1); }
    // The content's y is 0 at its head and the bottom minus the full height at its foot: a bottom
    // of 200 with a height of 320 would give -120. Each drag covers 300 stage pixels, or 150
    // logical ones, starting low in the window to pull up and high in it to pull down. The
    // comparison is exact, so the loop ends early only if the content stops precisely at the
    // limit; four drags are the most it makes.
    void scroll(ui::CreateFollower& w, int direction) {
        const double end = direction < 0 ? w.getBottom() - w.winHeight() : 0;
        for (int i = 0; i < 4 && w.content().y != end; ++i) {
            auto p = w.localToGlobal({140, direction < 0 ? 170.0 : 20.0});
            shell.headless->mouseMove(p.x, p.y);
            shell.headless->mouseDown(p.x, p.y);
            shell.headless->step();
            for (int k = 1; k <= 6; ++k) {
                shell.headless->mouseMove(p.x, p.y + direction * 25.0 * 2 * k);
                shell.headless->step();
            }
            shell.headless->mouseUp(p.x, p.y + direction * 300);
            shell.headless->step(30);
        }
    }
    // Without a dialog on top this gives an empty text, so a message that never came fails the
    // comparison instead of crashing the test.
    std::string message() const {
        auto* box = top<ui::DialogBox>();
        return box ? box->getText() : "";
    }
    // Closes whichever window is on top and needs one to be there, as the pointer is not checked.
    void dismiss() {
        top<ui::Window>()->beginClose();
        settle();
    }
};

TEST_F(LabTest, AKindIsDesignedThroughTheRowsStoredAndGivesANewFollower) {
    auto w = designer();
    // The expected text has no blank after the colon because glyphs() returns drawn characters
    // only.
    EXPECT_EQ(glyphs(w->strengthLine()), "STRENGTH:0");
    scrollToFoot(*w);
    press(w->content(), "Done");
    EXPECT_EQ(message(), ui::CreateFollower::TOO_LOW);
    dismiss();
    scrollToHead(*w);

    click(w->typeRow(0), 10, 4);
    auto* types = top<ui::SelectType>();
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->rowCount(), EType::N_TYPE) << "the first type has no None";
    chooseRow(*types, 1);
    // Row 1 yields type 1 directly since this list has no None row to shift it; -1 marks the
    // second slot as empty.
    EXPECT_EQ(w->type->types, (std::vector<int32_t>{1, -1}));

    // The power is chosen before the mana spinner is touched, because a kind that is not Arcane
    // keeps its mana at 0 and the three clicks on it would be lost.
    click(w->powerRow(), 10, 4);
    chooseRow(*top<ui::SelectChoice>(), FollowerType::ARCANE);
    EXPECT_EQ(w->type->power, FollowerType::ARCANE);

    auto stats = spinners(*w);
    ASSERT_EQ(stats.size(), 4u);
    // Indices 0, 2 and 3 are HP, SKL and DEF. Two steps on each are what lifts the strength from
    // the refused 0 to at least 2.
    for (int i : {0, 2, 3}) up(*stats[i], 2);
    up(*stats[1], 3);
    EXPECT_EQ(w->type->hp, 10);
    EXPECT_EQ(w->type->mp, 3) << "an Arcane kind may have mana";
    // The difficulty field is a stored result, so it is compared with a fresh computation to show
    // that the last spinner step updated it.
    EXPECT_EQ(w->type->difficulty, w->type->computeDifficulty());
    EXPECT_GE(w->type->difficulty, 2);
    EXPECT_EQ(w->strengthLine().colorTransform.greenMultiplier, 1.0) << "an accepted strength is shown in white";

    bringIntoView(*w, w->descRow(), 16);
    click(w->descRow(), 10, 4);
    auto* edit = top<ui::EditDesc>();
    ASSERT_NE(edit, nullptr);
    edit->area().setText("A lab-grown fire spirit.");
    press(*edit, "Ok");
    EXPECT_EQ(w->type->desc, "A lab-grown fire spirit.");
    // "A lab-grown " is twelve characters with its final blank, then come the two dots. shows()
    // drops blanks on both sides, so the blank itself is not checked.
    EXPECT_TRUE(shows(w->descRow(), "A lab-grown ..")) << "the row shows the first 12 characters";

    scrollToFoot(*w);
    press(w->content(), "Done");
    ASSERT_EQ(designed.size(), 1u);
    auto follower = admit(designed[0]);
    EXPECT_GE(designed[0]->id, FollowerType::TOTAL);
    EXPECT_EQ(follower->type, designed[0]);

    // This list is read from the stored file, so the checks below cover both the writing and the
    // reading. The name was never edited, hence the default "Unnamed".
    auto stored = Main::getAddTypes();
    ASSERT_EQ(stored.size(), 1u) << "the stored kinds file reads back";
    EXPECT_EQ(stored[0]->name, "Unnamed");
    EXPECT_EQ(stored[0]->types, (std::vector<int32_t>{1, -1}));
    EXPECT_TRUE(stored[0]->image.has_value());

    auto second = designer();
    // The stats are raised again so that the strength passes and the taken name is what remains to
    // refuse. The second design keeps the default name, which the first one already holds.
    for (int i : {0, 2, 3}) up(*spinners(*second)[i], 2);
    scrollToFoot(*second);
    press(second->content(), "Done");
    EXPECT_NE(message().find("already"), std::string::npos) << message();
    EXPECT_EQ(designed.size(), 1u);
}

// The kinds are built directly, without the designer, so the rule is tested apart from the
// window's own limits. Rows three and four share HP, SKL and DEF; mana 10 with Arcane power takes
// the strength from 7 to 8. The last row shows that the result may go below zero.
TEST_F(LabTest, StrengthFollowsStatsSkillsAndPower) {
    struct Case { int hp, mp, skl, def, power, strength; };
    const Case cases[] = {
        {8, 0, 8, 8, FollowerType::DIVINE, 0},
        {10, 0, 10, 10, FollowerType::DIVINE, 2},
        {16, 0, 16, 14, FollowerType::DIVINE, 7},
        {16, 10, 16, 14, FollowerType::ARCANE, 8},
        {3, 0, 4, 4, FollowerType::DIVINE, -2},
    };
    for (const auto& c : cases) {
        FollowerType k;
        k.hp = c.hp, k.mp = c.mp, k.skl = c.skl, k.def = c.def, k.power = c.power;
        // All four skill slots are set to NOTHING so that no skill adds to the expected figures.
        k.skills.assign(4, skill::Skill::NOTHING);
        EXPECT_EQ(k.computeDifficulty(), c.strength) << c.hp << "/" << c.mp << "/" << c.skl << "/" << c.def;
    }
}

TEST_F(LabTest, TypesNeverCoincideAndASkillStandsInOneSlot) {
    auto w = designer();
    // The setters are called directly, without the lists. Type 3 goes to the second slot first, so
    // that giving it to the first slot creates the clash: the later choice wins and the other slot
    // falls back to -1.
    w->setType(1, 3);
    w->setType(0, 3);
    EXPECT_EQ(w->type->types, (std::vector<int32_t>{3, -1})) << "the second slot gives way";
    const int strike = 1;
    w->setSkill(0, strike);
    w->setSkill(2, strike);
    EXPECT_EQ(w->type->skills[0], skill::Skill::NOTHING);
    EXPECT_EQ(w->type->skills[2], strike);

    w->setPower(FollowerType::ARCANE);
    // Mana is raised while the kind is Arcane so that the drop to 0 has something to remove. The
    // clicks after the change of power then show that the spinner cannot bring it back.
    up(*spinners(*w)[1], 7);
    w->setPower(FollowerType::MARTIAL);
    EXPECT_EQ(w->type->mp, 0) << "only an Arcane kind keeps mana";
    up(*spinners(*w)[1], 2);
    EXPECT_EQ(w->type->mp, 0);
}

TEST_F(LabTest, TheSkillListLeavesOutReapAndReportsSkillIds) {
    FollowerType k;
    auto list = open(std::make_shared<ui::SelectSkill>(k, 2, [](int, int) {}));
    for (int r = 0; r < list->rowCount(); ++r) EXPECT_FALSE(shows(list->row(r), "Reap"));
    // The count complements the loop above: a list that was empty would also show no "Reap". A
    // catalogue of 99 skills must give 98 rows.
    EXPECT_EQ(list->rowCount(), static_cast<int>(skill::Skill::list.size()) - 1);
}

TEST_F(LabTest, LayerListsOfferWhatFitsTheRace) {
    using ui::SelectLayer;
    EXPECT_EQ(SelectLayer::options(SelectLayer::RACE, 0).front(), 0) << "the race layer has no None";
    // The second argument is the chosen race. Race 5 leaves values 5 to 8 and race 7 leaves 1 to
    // 4, each after 0 for None; race 0 keeps both groups, so 1 + 4 + 4 = 9.
    EXPECT_EQ(SelectLayer::options(SelectLayer::BOTTOM, 5), (std::vector<int>{0, 5, 6, 7, 8}));
    EXPECT_EQ(SelectLayer::options(SelectLayer::BOTTOM, 7), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(SelectLayer::options(SelectLayer::BOTTOM, 0).size(), 9u);
    // The same value 6 is named by its layer: a helm in layer 6, a race in the race layer.
    EXPECT_EQ(SelectLayer::optionName(6, 6), "Full Helm");
    EXPECT_EQ(SelectLayer::optionName(SelectLayer::RACE, 6), "Merfolk M");
    EXPECT_EQ(SelectLayer::optionName(6, 0), "None");
}

TEST_F(LabTest, TheAppearanceEditorHandsBackACopyOnOkOnly) {
    std::vector<CustomFollower> results;
    CustomFollower start(0, 0);
    auto w = open(std::make_shared<ui::CreateFollowerAppearance>(
        [&](const CustomFollower& c) { results.push_back(c); }, start));
    // The band asked for is 30 high because the click lands at y 24 of the row, lower than in the
    // other lists.
    bringIntoView(*w, w->layerRow(6), 30);
    click(w->layerRow(6), 20, 24);
    auto* hats = top<ui::SelectLayer>();
    ASSERT_NE(hats, nullptr);
    // Two choices in a row show that the second replaces the first: layer 6 ends at 2, with
    // nothing left over from 6.
    chooseRow(*hats, 6);
    chooseRow(*hats, 2);
    EXPECT_EQ(top<ui::SelectLayer>(), hats) << "the layer list stays open for another try";
    EXPECT_EQ(w->appearance().getLayer(6), 2);
    EXPECT_EQ(w->appearance().top & 31, 2) << "the hat lies in the low bits of top";
    hats->beginClose();
    settle();
    // Choosing and closing the layer list has changed the editor's own copy but reported nothing
    // yet; the callback runs on Ok.
    EXPECT_TRUE(results.empty());
    press(*w, "Ok");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].getLayer(6), 2);
    EXPECT_EQ(start.top, 0) << "the caller's appearance is untouched";
}

}  // namespace
}  // namespace shops_test

namespace shops_test {
namespace {

TEST_F(LabTest, AKindStoredUnderAFixedKindsIdStillReadsBackWithItsLook) {
    // The copy keeps the id of the fixed kind it is taken from, which is the situation under test.
    // admit() is bypassed because it would give a new id.
    auto kind = std::make_shared<FollowerType>(*FollowerType::list.at(5));
    kind->name = "Misfiled";
    kind->image = CustomFollower(12 << 5, 7);
    Main::addFollowerType(kind);  // a lab that numbered it among the fixed kinds
    // A second record follows since a wrongly measured first one would spoil or hide whatever
    // comes after it.
    auto other = std::make_shared<FollowerType>(*kind);
    other->name = "Second";
    Main::addFollowerType(other);
    auto stored = Main::getAddTypes();
    ASSERT_EQ(stored.size(), 2u) << "nothing after the first record is lost";
    EXPECT_EQ(stored[1]->name, "Second");
    ASSERT_TRUE(stored[0]->image.has_value());
    EXPECT_EQ(stored[0]->image->top, 7);
}

}  // namespace
}  // namespace shops_test

namespace shops_test {
namespace {

// Blanks and line breaks are dropped from both texts, so a message compares equal wherever the
// dialog wraps it: "not\nkept" and "not kept" both become "notkept".
std::string flat(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n'; }), s.end());
    return s;
}

// A file of designed kinds the game cannot use costs the player nothing: one it cannot
// read stops the designer with a message (it stays open), one it cannot write stops the
// lab before any gold is taken. Nothing is read from a FIFO or a device.
TEST_F(LabTest, AKindsFileThatCannotBeUsedCostsNothing) {
    namespace fs = std::filesystem;
    const std::string file = std::string(Main::DATA_DIR) + "/custom_followers";
    // make is a function, not a prepared state, because the cases share one path and each obstacle
    // must be set up just before its own run.
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string told;
    } cases[] = {
        {"a folder", [&] { fs::create_directory(file); }, ui::CreateFollower::KINDS_UNREADABLE},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, ui::CreateFollower::KINDS_UNREADABLE},
        {"a device", [&] { fs::create_symlink("/dev/zero", file); }, ui::CreateFollower::KINDS_UNREADABLE},
        {"a full disk", [] { kit::Files::failNextWriteAfter(0); }, map::MapLab::NOT_KEPT},
    };
    // The designer's own pictures and its buttons' click are read the first time they
    // are used; only what is read of the kinds file is counted below.
    open(std::make_shared<ui::CreateFollower>(&map::MapLab::addFollower));
    Main::playSFX("click");
    Main::closeAll();
    settle();
    for (const auto& c : cases) {
        // The obstacle comes before the baselines, so that whatever it does is not counted against
        // the designer. The write failure armed by the last case hits the next write, so nothing
        // else may write in between.
        c.make();
        Main::gold = 120;
        const size_t kinds = FollowerType::list.size(), team = Main::player_team.size();
        const uint64_t read = kit::Files::bytesRead();
        HeapWatch heap;
        auto w = open(std::make_shared<ui::CreateFollower>(&map::MapLab::addFollower));
        // The design is made strong enough to be accepted, so that the message that follows comes
        // from the kinds file and not from the strength check.
        for (int i : {0, 2, 3}) up(*spinners(*w)[i], 2);
        scrollToFoot(*w);
        press(w->content(), "Done");
        EXPECT_EQ(flat(message()), flat(c.told)) << c.what;
        EXPECT_EQ(Main::gold, 120) << c.what;
        EXPECT_EQ(FollowerType::list.size(), kinds) << c.what;
        EXPECT_EQ(Main::player_team.size(), team) << c.what;
        // /dev/zero never ends, so reading it through would break this bound and the heap bound
        // below. Opening a FIFO that has no writer blocks, so there a mistake would show as a
        // hang.
        EXPECT_LT(kit::Files::bytesRead() - read, 1024u) << c.what;
        EXPECT_LT(heap.peakBytes(), 200 * HeapWatch::MB) << c.what;
        Main::closeAll();
        settle();
        // The path must be free before the next case, as mkfifo fails on an existing name.
        // remove_all deletes the link to the device and not its target, and accepts a path that
        // does not exist.
        fs::remove_all(file);
    }
}

}  // namespace
}  // namespace shops_test
