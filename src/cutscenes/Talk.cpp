// The dialogue interface: boxes, pages, placeholders and chaining.
#include "cutscenes/Talk.h"

#include "kit/Graphics.h"
#include "map/MapConfrontation.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/spells/DeityInfo.h"

namespace cutscenes {

namespace {

constexpr int PLATE_WIDTH = 128, PLATE_HEIGHT = 19;
constexpr int NAME_WIDTH = 120;
constexpr uint32_t NAME_COLOUR = 0xFFFFFF;

const std::string NAME_KEY = "$name";
const std::string RIVAL_KEY = "$rival";

// How many characters of text, from start, a page written by DialogBox::breakLines
// covers: a line break that stands for a space or newline of the text covers it, one
// put in to cut a long word covers nothing.
size_t covered(const std::string& page, const std::string& text, size_t start) {
    size_t j = start;
    for (char c : page) {
        if (j >= text.size()) break;
        // For the text "ab cd" broken as "ab\ncd", the break matches the space and all 5
        // characters are covered. For "abcd" cut as "ab\ncd", the break matches nothing and the
        // count is 4.
        if (c == text[j] || (c == '\n' && text[j] == ' '))
            ++j;
        // else: a line break put in at a cut; the text's character starts the next line
    }
    return j - start;
}

int marginFor(ui::WindowAlign align) { return align == ui::WindowAlign::Centre ? Talk::MARGIN_MIDDLE : Talk::MARGIN; }

} // namespace

// Before a player object exists, the name and gender come from the main menu's values.
std::string Talk::getPlayerName() { return Main::player ? Main::player->name : MainMenu::player_name; }

int Talk::getPlayerGender() { return Main::player ? Main::player->gender : MainMenu::player_gender; }

// Numbers from 0 up to RIVAL_FIRST are the player, and those from there up to OTHERS_FIRST are the
// rival, whose row is the player's gender. Higher numbers are shifted down to their row. A
// negative number or a row outside the table gives no name.
std::optional<std::string> Talk::getDeityName(int who) {
    const auto& names = map::MapConfrontation::deity_names;
    int row = who < OTHERS_FIRST ? -1 : who - NAME_ROW_SHIFT;
    if (who >= RIVAL_FIRST && who < OTHERS_FIRST) row = getPlayerGender();
    if (who >= 0 && who < RIVAL_FIRST) return getPlayerName();
    if (row < 0 || row >= static_cast<int>(names.size())) return std::nullopt;
    return names[row];
}

std::string Talk::substitute(std::string text) {
    // One pass over the story text: a name the player typed is never read again, so a
    // deity called "$rival" keeps that name.
    const std::string name = getPlayerName();
    // Gender 1 takes row 1 and anything else row 0, so the index stays within the first two rows.
    const std::string rival = map::MapConfrontation::deity_names[getPlayerGender() == 1 ? 1 : 0];
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // Only the key itself is replaced, so "$name's" keeps its ending. Near the end of the text
        // compare sees a shorter piece, which cannot match.
        if (text.compare(i, NAME_KEY.size(), NAME_KEY) == 0) {
            out += name;
            i += NAME_KEY.size();
        } else if (text.compare(i, RIVAL_KEY.size(), RIVAL_KEY) == 0) {
            out += rival;
            i += RIVAL_KEY.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The loop body runs before its test, so an empty text still gives one page; createDialog relies
// on that when it takes the front.
std::vector<std::string> Talk::pages(const std::string& text) {
    std::vector<std::string> result;
    size_t position = 0;
    do {
        std::string page;
        ui::DialogBox::breakLines(page, text, COLUMNS, static_cast<int>(position), LINES);
        // Progress is counted in characters of the source text, not of the page, because breaks
        // added inside long words would otherwise push the next page's start too far.
        size_t used = covered(page, text, position);
        // A page that stopped at its last line ends in the break before the next page.
        if (!page.empty() && page.back() == '\n' && position + used < text.size()) page.pop_back();
        result.push_back(std::move(page));
        position += used;
        if (used == 0) break;  // nothing more can be taken (never for a text breakLines accepts)
    } while (position < text.size());
    return result;
}

std::shared_ptr<ui::DialogBox> Talk::createDialog(const std::string& text, CloseCallback onClose, BoxLook look) {
    // Names go in before the text is split, since they change its length and with it the line
    // breaks.
    auto all = pages(substitute(text));
    std::string first = all.front();
    all.erase(all.begin());
    // The caller's callback belongs after the last page. With one page it goes straight to the
    // box; otherwise list receives it together with the remaining pages.
    CloseCallback callback = all.empty() ? std::move(onClose) : ui::DialogBox::list(std::move(all), std::move(onClose));
    return std::make_shared<ui::DialogBox>(first, std::move(callback),
                                           ui::DialogBoxOptions{.modal = true,
                                                                .align = look.align,
                                                                .columns = COLUMNS,
                                                                .lines = LINES,
                                                                .alignh = ui::TextAlign::Left,
                                                                .frame = look.frame,
                                                                .margin = look.margin});
}

void Talk::paintSpeaker(ui::DialogBox& box, int who, int margin, double x, bool mirrored) {
    // Puts the bottom of the portrait's cell half a pixel above the margin line. The half pixel
    // sideways has the opposite sign for a mirrored portrait.
    double top = margin - ui::DeityInfo::CELL - 0.5;
    if (mirrored)
        ui::DeityInfo::drawDeityRev(box.graphics(), x - 0.5, top, who);
    else
        ui::DeityInfo::drawDeity(box.graphics(), {x + 0.5, top, static_cast<double>(who)});
}

void Talk::addName(ui::DialogBox& box, int who, int margin, double x, int width, int align) {
    auto name = getDeityName(who);
    // Without a name the text is built empty, so the optional is never read while it holds
    // nothing.
    auto text = name ? std::make_shared<ui::Text>(NAME_COLOUR, 10, width, align, *name)
                     : std::make_shared<ui::Text>(NAME_COLOUR, 10, width, align);
    text->x = x;
    // The name plate's top is at margin - 20, which leaves 4 pixels above the name.
    text->y = margin - 16;
    box.addChild(text);
}

std::shared_ptr<ui::DialogBox> Talk::talk(int who, const std::string& text, CloseCallback next,
                                            ui::WindowAlign align) {
    int m = marginFor(align);
    // The box's own frame is turned off because two plates are drawn by hand below, one for the
    // name and one for the text.
    auto box = createDialog(text, std::move(next), {.align = align, .frame = ui::FrameStyle::None, .margin = m});
    auto& g = box->graphics();
    // The portrait comes first, so the plates are drawn over it.
    paintSpeaker(*box, who, m, 0, false);
    ui::Frame::drawFrame(g, -4, m - 20, PLATE_WIDTH, PLATE_HEIGHT, true, 0, PLATE_ALPHA);
    // Reaches 4 pixels beyond the window at the left, right and bottom: the top is m - 4 and the
    // height winHeight - m + 8, so it ends at winHeight + 4.
    ui::Frame::drawFrame(g, -4, m - 4, box->winWidth() + 8, box->winHeight() - m + 8, true, 0, PLATE_ALPHA);
    addName(*box, who, m, 0, 0, 0);
    return box;
}

std::shared_ptr<ui::DialogBox> Talk::talk2(int who, int who2, const std::string& text, CloseCallback next,
                                             ui::WindowAlign align) {
    int m = marginFor(align);
    auto box = createDialog(text, std::move(next), {.align = align, .frame = ui::FrameStyle::None, .margin = m});
    auto& g = box->graphics();
    // The second portrait's cell ends flush with the window's right edge.
    double x2 = box->winWidth() - ui::DeityInfo::CELL;
    paintSpeaker(*box, who, m, 0, false);
    paintSpeaker(*box, who2, m, x2, true);
    ui::Frame::drawFrame(g, -4, m - 20, PLATE_WIDTH, PLATE_HEIGHT, true, 0, PLATE_ALPHA);
    addName(*box, who, m, 0, 0, 0);
    ui::Frame::drawFrame(g, x2 - 24, m - 20, PLATE_WIDTH, PLATE_HEIGHT, true, 0, PLATE_ALPHA);
    // The text runs from x2 - 20 to x2 + 100 inside a plate from x2 - 24 to x2 + 104, so 4 pixels
    // stay free on both sides.
    addName(*box, who2, m, x2 - 20, NAME_WIDTH, 2);
    ui::Frame::drawFrame(g, -4, m - 4, box->winWidth() + 8, box->winHeight() - m + 8, true, 0, PLATE_ALPHA);
    return box;
}

// Works in two stages: the first call only swaps the box's close handler, and the step runs when
// the box calls the new one. The inner function holds its own copy of step, because replacing the
// handler may destroy the outer one.
Talk::CloseCallback Talk::afterSlideOut(std::function<void()> step) {
    return [step = std::move(step)](ui::DialogBox& box) {
        box.setOnClose([step](ui::DialogBox&) {
            step();
            return true;
        });
        return true;
    };
}

Talk::CloseCallback Talk::nextTalk(int who, std::string text, CloseCallback next, ui::WindowAlign align) {
    // Everything is captured by value, since the box is built long after this call returns. Names
    // are therefore filled in when the line opens, not when the chain is put together.
    return afterSlideOut([=] { Main::openMenuLater(talk(who, text, next, align)); });
}

Talk::CloseCallback Talk::nextTalk2(int who, int who2, std::string text, CloseCallback next,
                                        ui::WindowAlign align) {
    return afterSlideOut([=] { Main::openMenuLater(talk2(who, who2, text, next, align)); });
}

Talk::CloseCallback Talk::nextDialog(const std::string& text, CloseCallback next, ui::WindowAlign align) {
    std::string wrapped;
    // The text is wrapped now and only once, and the resulting line count sets the box's height.
    // It has to fit within LINES, and placeholders are not replaced here.
    int lines = ui::DialogBox::breakLines(wrapped, text, COLUMNS, 0, LINES);
    if (!wrapped.empty() && wrapped.back() == '\n') wrapped.pop_back();
    return afterSlideOut([=] {
        Main::openMenuLater(std::make_shared<ui::DialogBox>(
            wrapped, next, ui::DialogBoxOptions{.modal = true, .align = align, .columns = COLUMNS, .lines = lines}));
    });
}

Talk::CloseCallback Talk::continueTalk(const std::string& text, CloseCallback next) {
    // Names are filled in at this call, unlike in nextTalk, and no box, portrait or name plate is
    // made here.
    return ui::DialogBox::list(pages(substitute(text)), std::move(next));
}

} // namespace cutscenes
