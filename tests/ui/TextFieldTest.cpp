/*
 * Edits text fields through key and mouse events or by direct calls, and checks text, cursor and
 * focus. A field is a row of fixed cells: erasing blanks a cell without closing the gap, and the
 * text read back ends at its last non-blank cell. One static focus decides which field gets the
 * keys; the first field added takes it unless told to wait for a click. With
 * Main::onscreen_keyboard set beforehand, taking the focus also opens a keyboard, which needs
 * showQueued and some steps to stand in place before its keys can be clicked.
 */
#include <gtest/gtest.h>

#include "UiStage.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardEvent.h"
#include "shell/Main.h"
#include "ui/OnScreenKeyboard.h"
#include "ui/Text.h"
#include "ui/TextArea.h"
#include "ui/TextField.h"

using ui::TextField;
using ui_test::UiStage;

namespace {

struct TextFieldTest : ::testing::Test {
    UiStage ui;
    int enters = 0;
    std::shared_ptr<TextField> field(const std::string& text, int maxLen = 12, ui::TextFieldOptions options = {}) {
        // The callback holds the fixture's address, so a field must not report an Enter after its
        // test has ended.
        return std::make_shared<TextField>(maxLen, [this] { ++enters; }, text, options);
    }
    void key(int keyCode, int charCode = 0) { ui.headless->keyDown(keyCode, charCode); }
    void type(const std::string& s) {
        // A letter key carries the code of its capital: 'a' (97) goes out as key 65 with character
        // 97. Other characters use their own code for both.
        for (char c : s) key(c >= 'a' && c <= 'z' ? c - 32 : c, c);
    }
    // The glyph codes drawn for the cells, cursor excluded, as text ('\0' for none).
    static std::string shown(const TextField& f) {
        // The glyphs come in threes: x, y and glyph number. x / FONT_HT gives the cell, entries
        // with a y other than 0 are skipped, and glyph 9 reads back as 9 + 33 = 42, a star. If
        // nothing is drawn, the failed search plus one wraps to 0 and the result is empty.
        std::string out(f.maxLength(), ' ');
        const auto& g = f.drawnGlyphs();
        for (size_t i = 0; i + 2 < g.size(); i += 3)
            if (g[i + 1] == 0) out[static_cast<size_t>(g[i] / ui::Text::FONT_HT)] = static_cast<char>(static_cast<int>(g[i + 2]) + 33);
        return out.substr(0, out.find_last_not_of(' ') + 1);
    }
};

} // namespace

TEST_F(TextFieldTest, FirstKeyReplacesTheNameButAMoveKeepsIt) {
    auto f = ui.show(field("Aster"));
    ASSERT_EQ(TextField::focus, f.get());
    type("b");
    EXPECT_EQ(f->getText(), "b");
    EXPECT_EQ(f->getCursor(), 1);

    auto g = std::make_shared<TextField>(12, [] {}, "Aster");
    g->insert('x');  // unfocused fields edit the same way
    EXPECT_EQ(g->getText(), "x");
    auto h = std::make_shared<TextField>(12, [] {}, "Aster");
    // The cursor starts behind the text, at 5. Moving it ends the state in which a key replaces
    // everything, so 'y' overwrites cell 4 alone.
    h->moveCursor(-1);
    h->insert('y');
    EXPECT_EQ(h->getText(), "Astey");
    EXPECT_EQ(h->getCursor(), 5);
}

TEST_F(TextFieldTest, BackspaceBlanksACellAndKeepsInnerBlanks) {
    auto f = field("abcd");
    f->moveCursor(-2);  // cursor 2
    // Cell 1, before the cursor, is blanked, and "cd" stays in cells 2 and 3.
    f->backspace();
    EXPECT_EQ(f->getText(), "a cd");
    auto g = field("abcd");
    g->backspace();
    EXPECT_EQ(g->getText(), "abc");
}

TEST_F(TextFieldTest, CursorWrapsAtBothEnds) {
    auto f = field("");
    f->moveCursor(-1);
    EXPECT_EQ(f->getCursor(), 11);
    f->insert('z');
    f->insert('q');  // first cleared: z at 11, then q is dropped at the end
    EXPECT_EQ(f->getText(), std::string(11, ' ') + "z");
    f->moveCursor(1);
    EXPECT_EQ(f->getCursor(), 0);
}

TEST_F(TextFieldTest, KeysEditDeleteAndEnterAndIgnoreTheRest) {
    auto f = ui.show(field("abc"));
    key(kit::Keyboard::DELETE);  // at the end: nothing
    key(kit::Keyboard::LEFT);
    key(kit::Keyboard::LEFT);
    key(kit::Keyboard::DELETE);
    EXPECT_EQ(f->getText(), "a c");
    EXPECT_EQ(f->getCursor(), 1);
    for (int k : {27, 9, 38, 40, 36, 35}) key(k);
    EXPECT_EQ(f->getText(), "a c");
    key(kit::Keyboard::ENTER);
    EXPECT_EQ(enters, 1);
}

TEST_F(TextFieldTest, DeleteBeforeTheFirstEditKeepsTheReplacingKey) {
    auto f = ui.show(field("Aster"));
    // The click leaves the field in its first edit, and so does the Delete after it, which is why
    // "k" later replaces the whole text instead of filling cell 0.
    ui.click(2, 5);  // a click puts the cursor on cell 0 without ending the first edit
    EXPECT_EQ(f->getCursor(), 0);
    key(kit::Keyboard::DELETE);
    EXPECT_EQ(f->getText(), " ster");
    EXPECT_EQ(f->getCursor(), 0);
    EXPECT_TRUE(f->isFirst());
    type("k");
    EXPECT_EQ(f->getText(), "k");
}

TEST_F(TextFieldTest, KeysAreIgnoredUnderAnotherWindow) {
    auto owner = ui.show(std::make_shared<ui::Window>(200, 50, ui::WindowOptions{.align = ui::WindowAlign::Centre}));
    auto f = field("abc");
    owner->addChild(f);
    // The cover is never added to the screen: constructing a window is enough to put it above the
    // owner and cut off the keys. Beginning its close gives them back at once, with no frame
    // stepped.
    auto cover = std::make_shared<ui::Window>(10, 10, ui::WindowOptions{.align = ui::WindowAlign::Centre});
    type("x");
    EXPECT_EQ(f->getText(), "abc");
    cover->beginClose();
    type("x");
    EXPECT_EQ(f->getText(), "x");
}

TEST_F(TextFieldTest, PasswordShowsStarsAndOnlyTheLastTypedCharacter) {
    auto f = ui.show(field("secr t", 12, {.password = true}));
    // The cursor stands at 6, so cell 5 shows its 't', while the blank in cell 4 is starred like a
    // letter. The unused cells behind the text get no stars.
    EXPECT_EQ(shown(*f), "*****t") << "focused: the cell before the cursor shows itself";
    TextField::focus = nullptr;
    f->update();
    EXPECT_EQ(shown(*f), "******") << "a blank inside is a star too";
}

TEST_F(TextFieldTest, FirstFieldAddedTakesTheFocusAndAClickMovesIt) {
    auto window = ui.show(std::make_shared<ui::Window>(200, 80, ui::WindowOptions{.align = ui::WindowAlign::Centre, .frame = ui::FrameStyle::None}));
    auto a = field("one");
    auto b = field("two");
    b->y = 40;
    window->addChild(a);
    window->addChild(b);
    EXPECT_EQ(TextField::focus, a.get());
    // The window has to stand at its final place before its x and y are used for the click.
    ui.step(5);
    ui.click(window->x + 5, window->y + 40 + 5);
    EXPECT_EQ(TextField::focus, b.get());
    EXPECT_EQ(b->getCursor(), 0);
    type("z");
    // The click put the cursor on cell 0 but did not end the first edit, so 'z' replaces all of
    // "two".
    EXPECT_EQ(b->getText(), "z");
    EXPECT_EQ(a->getText(), "one");
}

TEST_F(TextFieldTest, TextAreaEnterMovesToTheNextRowAndWraps) {
    // Rows of 16 cells, 7 of them, make 112. The cursor may also stand at 112, one past the last
    // cell: Enter in the last row (96 to 111) goes there, and the next Enter wraps to 0.
    ui::TextArea area(7, 16);
    struct Case {
        int from, to;
    };
    for (const Case& c : {Case{5, 16}, Case{100, 112}, Case{96, 112}}) {
        // moveCursor takes a distance, so the current position is subtracted: the second case
        // moves 100 - 16 = 84 cells on.
        area.moveCursor(c.from - area.getCursor());
        area.onEnter();
        EXPECT_EQ(area.getCursor(), c.to) << "from " << c.from;
    }
    area.onEnter();
    EXPECT_EQ(area.getCursor(), 0);
    // A point far outside is held to the last cell, 111, not to the position behind it.
    EXPECT_EQ(area.getCursorPos({500, 500}), 111);
}

TEST_F(TextFieldTest, OnScreenKeyboardTypesOneCapitalThenLowerCase) {
    // Set before the field is shown, because the keyboard is created when the field takes the
    // focus.
    Main::onscreen_keyboard = true;
    auto f = ui.show(field(""));
    auto* kb = f->getKeyboard();
    ASSERT_NE(kb, nullptr);
    ASSERT_EQ(Main::peekLast(), kb);
    ui.showQueued();
    ui.step(5);
    EXPECT_EQ(kb->y, 116);
    // The letters h (row 1, x = 40 + 26 j, y = 30) and i (row 0, x = 30 + 26 j, y = 4).
    auto pressKey = [&](double kx, double ky) {
        // A key's square is 26 wide, so 13 from its corner is its middle.
        ui.press(kb->x + kx + 13, kb->y + ky + 13);
        ui.release(kb->x + kx + 13, kb->y + ky + 13);
    };
    pressKey(40 + 26 * 5, 30);
    pressKey(30 + 26 * 7, 4);
    EXPECT_EQ(f->getText(), "Hi");
    EXPECT_EQ(kb->shiftState(), 0);
    // Shift twice locks upper case.
    kb->onShift(nullptr);
    kb->onShift(nullptr);
    EXPECT_EQ(kb->shiftState(), 2);
    pressKey(40 + 26 * 5, 30);
    pressKey(40 + 26 * 5, 30);
    EXPECT_EQ(f->getText(), "HiHH");
}

// Every key of every row of both layers, clicked where the layout puts it, types its
// character: none of a row's keys is missing or answers for another.
TEST_F(TextFieldTest, OnScreenKeyboardTypesEveryKeyOfEveryRow) {
    struct KeyCap {
        char code;
        double x;
    };
    struct Row {
        const char* what;
        bool numbers;
        double y;
        std::vector<KeyCap> keys;
        std::string typed;  // the keyboard opens with one capital pending
    };
    auto run = [](const std::string& chars, double x0) {
        std::vector<KeyCap> keys;
        for (size_t j = 0; j < chars.size(); ++j) keys.push_back({chars[j], x0 + 26.0 * j});
        return keys;
    };
    auto withUnderscore = run("qwertyuiop", 30);
    withUnderscore.insert(withUnderscore.begin(), KeyCap{'_', 4});
    // clickKey adds 13 to reach the middle of an ordinary key; taking it off here makes the click
    // land at 82 + 65 = 147, the middle of the bar.
    constexpr double SPACE_MIDDLE = 82 + 65 - 13;  // the space bar is 130 wide
    // The first key uses up the pending capital even when it has no upper case: after '_' the q
    // comes out small, whereas the middle row starts with 'A'. The longest rows have 12 keys, just
    // what the field holds.
    const std::vector<Row> rows{
        {"letters, top", false, 4, withUnderscore, "_qwertyuiop"},
        {"letters, middle", false, 30, run("asdfghjkl", 40), "Asdfghjkl"},
        {"letters, lower", false, 56, run("zxcvbnm,.", 50), "Zxcvbnm,."},
        {"letters, bottom", false, 82, {{'/', 56}, {' ', SPACE_MIDDLE}, {'\'', 212}, {'-', 238}}, "/ '-"},
        {"numbers, top", true, 4, run("[1234567890]", 4), "[1234567890]"},
        {"numbers, middle", true, 30, run("{@#$%&*-+()}", 4), "{@#$%&*-+()}"},
        {"numbers, lower", true, 56, run("!\"':;/?=~", 42), "!\"':;/?=~"},
        {"numbers, bottom", true, 82, {{',', 56}, {' ', SPACE_MIDDLE}, {'.', 212}, {'^', 238}}, ", .^"},
    };
    Main::onscreen_keyboard = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto f = ui.show(field(""));
        auto* kb = f->getKeyboard();
        ASSERT_NE(kb, nullptr);
        ui.showQueued();
        ui.step(5);
        auto clickKey = [&](double kx, double ky) { ui.click(kb->x + kx + 13, kb->y + ky + 13); };
        if (row.numbers) clickKey(4, 30);  // "123"
        for (const KeyCap& k : row.keys) clickKey(k.x, row.y);
        EXPECT_EQ(f->getText(), row.typed);
        // The slide-out must end for this field to give up the focus; otherwise the next row's
        // field would not take it and would have no keyboard.
        Main::closeAll();
        ui.step(6);
        ui.screen->removeChild(f.get());
    }
}

TEST_F(TextFieldTest, OnScreenKeyboardRepeatsBackspaceAndEnterClosesIt) {
    Main::onscreen_keyboard = true;
    auto f = ui.show(field("abcdefghijkl"));
    auto* kb = f->getKeyboard();
    ui.showQueued();
    ui.step(5);
    f->moveCursor(0);
    ui.press(kb->x + 290 + 13, kb->y + 4 + 13);  // backspace
    EXPECT_EQ(f->getText(), "abcdefghijk");
    // The press itself erased one character. Holding it does nothing for nine frames, then frames
    // 10 to 12 erase three more, "ijk".
    ui.step(9);
    EXPECT_EQ(f->getText(), "abcdefghijk");
    ui.step(3);
    EXPECT_EQ(f->getText(), "abcdefgh");
    ui.release(5, 5);  // a release anywhere stops it
    ui.step(3);
    EXPECT_EQ(f->getText(), "abcdefgh");
    EXPECT_FALSE(kb->isClosing()) << "the press began on the keyboard";
    ui.click(5, 5);
    EXPECT_TRUE(kb->isClosing());
    // The field drops its keyboard when the slide-out ends, so the raw pointer kb must not be used
    // after this step.
    ui.step(5);
    EXPECT_EQ(TextField::focus, nullptr) << "the slide-out ended: the field gave up the focus";
    EXPECT_EQ(f->getKeyboard(), nullptr);
}

TEST_F(TextFieldTest, OnScreenKeyboardPendingShiftEndsOnTheNumbersLayer) {
    Main::onscreen_keyboard = true;
    auto f = ui.show(field(""));
    auto* kb = f->getKeyboard();
    kb->num(nullptr);
    // A digit has no upper case, yet it spends the pending shift, so the 'a' typed back on the
    // letters layer stays small.
    kb->insert('7');
    EXPECT_EQ(kb->shiftState(), 0);
    kb->let(nullptr);
    kb->insert('a');
    EXPECT_EQ(f->getText(), "7a");
    kb->enter(nullptr);
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(kb->isClosing());
}

TEST_F(TextFieldTest, KeyboardClosedFieldWaitsForAClick) {
    Main::onscreen_keyboard = true;
    auto f = ui.show(field("x", 12, {.waitForClick = true}));
    EXPECT_EQ(TextField::focus, nullptr);
    EXPECT_EQ(f->getKeyboard(), nullptr);
    ui.click(f->x + 5, f->y + 2);
    EXPECT_EQ(TextField::focus, f.get());
    EXPECT_NE(f->getKeyboard(), nullptr);
}
