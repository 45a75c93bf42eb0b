/*
 * Shows the three alignments as pages of a SlideList and reports the chosen one. The page number
 * cur is the alignment itself, and it indexes all the text tables as well as the portrait.
 * loadCur() fills a page, with wrapDescription() placing the description around the portrait, and
 * the page's button leads to doSelect().
 */
#include "ui/newgame/SelectAlignment.h"

#include "model/FollowerType.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "ui/Button.h"
#include "ui/Colours.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/spells/DeityInfo.h"

namespace ui {

namespace {

constexpr uint32_t ALIGN_GREEN = 0x60E000, ALIGN_RED = 0xFF0000;
constexpr int ALIGN_HEADER_Y = -28, HEADER_HEIGHT = 22;
constexpr int PAGE_EXTRA = 23;  // the page frame reaches below the window's rectangle
constexpr int PORTRAIT_BOX = 76;
// The description: beside the portrait first, then below it, wider.
constexpr int BESIDE_LIMIT = 19, BESIDE_X = 84, BESIDE_Y = 19, BESIDE_BOTTOM = 76;
constexpr int BELOW_LIMIT = 27, BELOW_X = 4, BELOW_Y = 81;
constexpr int ALIGN_LINE = 12;
// The close button stands this much right of the frame's corner, clear of the end of the
// longest heading ("ALIGNMENT: Neutral", which reaches the corner).
constexpr int CLOSE_CLEAR_OF_HEADING = 2;

}  // namespace

// The three tables here and FollowerType::alignment_names share one order: 0 Evil, 1 Neutral, 2
// Good. getMaxCur() answers 2 to match, so a change of order or count has to be made in all of
// them.
const std::array<std::string, 3> SelectAlignment::deity_desc{
    "Evil deities believe that their cause is paramount, regardless of what sacrifices they make to achieve "
    "their goals.",
    "Neutral deities believe in balance, that both good and evil have their place in the world depending on "
    "the situation.",
    "Good deities follow the ideology that every follower's life is priceless, and no cause is worth the "
    "death of a friend."};
const std::array<std::string, 3> SelectAlignment::deity_bonus{"+50% Attack Damage", "Learns Good and Evil Spells",
                                                              "1% HP Regen per Second"};
const std::array<std::string, 3> SelectAlignment::deity_penalty{"Trouble with Good Followers", "No Follower Bonuses",
                                                                "Trouble with Evil Followers"};

std::vector<SelectAlignment::Line> SelectAlignment::wrapDescription(const std::string& text) {
    std::vector<Line> lines;
    size_t limit = BESIDE_LIMIT, start = 0;
    int x = BESIDE_X, y = BESIDE_Y;
    // start never passes the end of the text, so the unsigned subtraction can't wrap round: end is
    // below text.size() here, and at most one space is skipped after it.
    while (text.size() - start > limit) {
        // The search begins at start + limit itself, so a line may fill all its characters with
        // the space just after it. From "Evil deities believe that", with a limit of 19, the space
        // at 12 is found, giving "Evil deities", and the next line starts at 13.
        size_t space = text.rfind(' ', start + limit);
        // A word longer than the line: cut it at the line's end and go on with the rest.
        bool cut = space == std::string::npos || space <= start;
        size_t end = cut ? start + limit : space;
        lines.push_back({text.substr(start, end - start), x, y});
        y += ALIGN_LINE;
        // Lines beside the portrait stand at y 19, 31, 43, 55 and 67; the next would be at 79,
        // past 76, so it moves below to 81. Without the test on x, every later line would be put
        // back at 81.
        if (y > BESIDE_BOTTOM && x == BESIDE_X) {
            limit = BELOW_LIMIT;
            x = BELOW_X;
            y = BELOW_Y;
        }
        // A break at a space drops that space; a cut word loses nothing.
        start = cut ? end : end + 1;
    }
    // The rest fits the current limit. An empty text still gives one empty line.
    lines.push_back({text.substr(start), x, y});
    return lines;
}

SelectAlignment::SelectAlignment(OnSelect callback)
    : SlideList(WIDTH, HEIGHT, true), onSelect(std::move(callback)) {
    auto header = std::make_shared<kit::Sprite>();
    header->y = ALIGN_HEADER_Y;
    Frame::drawFrame(header->graphics(), 0, 0, WIDTH, HEADER_HEIGHT);
    auto title = std::make_shared<Text>(WHITE, 10, WIDTH, 1, "  Select an Alignment");
    title->y = 6;
    header->addChild(title);
    // Index 0 puts the header behind the children already there.
    addChildAt(header, 0);
    if (closeButton) closeButton->x += CLOSE_CLEAR_OF_HEADING;
    // Comes last, when onSelect is set and virtual calls reach this class's drawFrame() and
    // loadCur(); during the base constructor they would not.
    initCur(FIRST_PAGE);
}

void SelectAlignment::drawFrame(kit::Sprite& page) {
    // The bottom edge falls at 146 + 23 + PAD, which takes in the Select button at y 144.
    Frame::drawFrame(page.graphics(), -PAD, -PAD, _width + 2 * PAD, _height + 2 * PAD + PAGE_EXTRA);
}

void SelectAlignment::appendText(const std::string& text, kit::Sprite& page, double x, double y) {
    auto t = std::make_shared<Text>(WHITE, 10, 0, 0, text);
    t->x = x;
    t->y = y;
    page.addChild(t);
}

void SelectAlignment::loadCur(kit::Sprite& page) {
    auto box = std::make_shared<kit::Sprite>();
    box->x = box->y = 4;
    Frame::drawFrame(box->graphics(), 0, 0, PORTRAIT_BOX, PORTRAIT_BOX, true);
    // Three portraits for each gender: gender 1 on the Good page gives 3 * 1 + 2 = 5. The gender
    // must be set before the page is loaded.
    DeityInfo::drawDeityCropped(box->graphics(), 3.5, 3.5, 3 * MainMenu::player_gender + cur);
    page.addChild(box);
    appendText(std::string("ALIGNMENT: ") + FollowerType::alignment_names[cur], page, 84, 7);
    for (const auto& line : wrapDescription(deity_desc[cur])) appendText(line.text, page, line.x, line.y);
    auto bonus = std::make_shared<Text>(ALIGN_GREEN, 10, 0, 0, deity_bonus[cur]);
    bonus->x = 4;
    bonus->y = 116;
    page.addChild(bonus);
    auto penalty = std::make_shared<Text>(ALIGN_RED, 10, 0, 0, deity_penalty[cur]);
    penalty->x = 4;
    penalty->y = 128;
    page.addChild(penalty);
    auto select = std::make_shared<Button>(std::string("Select ") + FollowerType::alignment_names[cur],
                                           [this] { doSelect(); });
    select->x = 8;
    select->y = 144;
    page.addChild(select);
}

void SelectAlignment::doSelect() {
    // A second press while the window is closing must not call onSelect again.
    if (_close) return;
    beginClose();
    if (onSelect) onSelect(cur);
}

}  // namespace ui
