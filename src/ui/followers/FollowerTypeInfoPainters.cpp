// The painters of ui::FollowerTypeInfo: a kind's page and single skill entries.
#include <cmath>

#include "draw/FollowerPicture.h"
#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/Sprite.h"
#include "model/EType.h"
#include "model/FollowerType.h"
#include "model/StatChart.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/TextLines.h"
#include "ui/followers/FollowerTypeInfo.h"

namespace ui {

namespace {
constexpr int PICTURE_BOX = 38;
constexpr double KIND_PICTURE_INSET = 3.5, KIND_CELL_OFFSET = 0.5;
constexpr int COLUMN = 42, TYPE_ICON_X = 100, TYPE_NAME_X = 116, KIND_SECOND_ICON_X = 189, SECOND_NAME_X = 207;
constexpr int SLASH_X = 179;
constexpr int LETTER_W = 10;  // the width of a letter of size 10, whichever font draws it
constexpr int KIND_TITLE_Y = 1, KIND_TYPE_Y = 15, TYPE_ICON_Y = 10, POWER_Y = 27, VALUES_Y = 40, LINK_Y = 53,
              KIND_DIVIDER_Y = 67;
constexpr int PAGE_W = 272;
// The chart's frame stands a pixel off the picture all round (its border is 3 pixels), so
// that the labels at the picture's edges keep clear of it; chart and label stand a pixel
// right, so that the frame keeps its distance from the description's longest lines.
constexpr int CHART_LABEL_X = 173, CHART_LABEL_Y = 76, CHART_X = 173, CHART_Y = 90, CHART_FRAME = 4;
constexpr int DESC_X = 4, DESC_LABEL_Y = 76, DESC_Y = 88, DESC_LINE = 12;
constexpr int TEN = 10;  // values shown on the ten-times scale
constexpr int ENTRY_NAME_X = 36, ENTRY_LINE1 = 11, ENTRY_LINE2 = 22, SHEET_CELL = 32;
constexpr int KIND_NO_TYPE = 15, QUESTION_Y = 6, BIG = 20;
constexpr double QUESTION_ALPHA = 0.75;
constexpr int FIRST_KIND_CELL = 15;  // the icon of damage type t is cell 15 + t
constexpr const char* UNKNOWN_TEXT = "This skill is unknown until you unlock it.";

// Answers -1 for a type the kind lacks; callers test the second type against -1 to tell one-type
// kinds from two-type ones.
int typeAt(const FollowerType& kind, size_t i) { return i < kind.types.size() ? kind.types[i] : -1; }

void drawTypeIcon(kit::Sprite& target, int type, double x, double y) {
    auto icon = Main::createCoreSprite(FIRST_KIND_CELL + type);
    icon->x = x;
    icon->y = y;
    target.addChild(icon);
}

// The icon's backdrop split along the diagonal: the first type above it, the second below.
void splitBackground(kit::Graphics& g, int first, int second) {
    auto core = Main::getCore();
    // Without a loaded sheet nothing is drawn, and the divisions by its width and height below
    // stay defined.
    if (!core || core->width() <= 0 || core->height() <= 0) return;
    double W = core->width(), H = core->height();
    int C = static_cast<int>(W) / SHEET_CELL;
    if (C <= 0) return;
    // Gives the top left of cell c as fractions of the sheet, as drawTriangles takes them. On a
    // sheet 256 wide there are 8 cells a row, so cell 10 is column 2, row 1: 64 / 256 = 0.25
    // across and 32 / H down.
    auto corner = [&](int c) {
        return std::pair{(c % C) * SHEET_CELL / W,
                         std::floor(c * static_cast<double>(SHEET_CELL) / W) * SHEET_CELL / H};
    };
    double dp = SHEET_CELL / W, dq = SHEET_CELL / H;
    auto [pa, qa] = corner(FollowerTypeInfo::getBGType(first));
    auto [pb, qb] = corner(FollowerTypeInfo::getBGType(second));
    constexpr double a = KIND_CELL_OFFSET, b = SHEET_CELL + KIND_CELL_OFFSET;
    g.beginBitmapFill(core);
    // Two triangles share the diagonal from the top right to the bottom left corner. The two
    // corners on it are listed twice, because each triangle needs texture coordinates from its own
    // type's cell there.
    g.drawTriangles({a, a, b, a, a, b, b, a, a, b, b, b}, {0, 1, 2, 3, 4, 5},
                    {pa, qa, pa + dp, qa, pa, qa + dq, pb + dp, qb, pb, qb + dq, pb + dp, qb + dq});
    g.endFill();
}
}  // namespace

std::string FollowerTypeInfo::padZero(int n) {
    // Pads by range and never cuts: 42 gives "042", while 128 and 1000 stay as they are.
    if (n <= 9) return "00" + std::to_string(n);
    if (n <= 99) return "0" + std::to_string(n);
    return std::to_string(n);
}

bool FollowerTypeInfo::isHiddenKind(int id) {
    return (id >= FollowerType::SHEEP && id <= FollowerType::GOLEM) || id > 999;
}

std::string FollowerTypeInfo::getTypeName(const FollowerType& kind) {
    // Numbers start at 1 and step over the three hidden kinds, whose ids begin at COUNT. With
    // COUNT at 128, id 127 is #128 and id 131 is #129, the same number its row has in
    // FollowerTypeList. Hidden kinds have no number, so addInfo shows their plain name instead.
    int number = kind.id < FollowerType::COUNT ? kind.id + 1 : kind.id - 2;
    return "#" + padZero(number) + " " + kind.name;
}

// drawCore takes the value of getBGForType as it is, but splitBackground works out texture
// coordinates itself and needs the cell's index in the sheet.
int FollowerTypeInfo::getBGType(int type) { return Main::getCoreTileIndex(Main::getBGForType(type)); }

std::shared_ptr<Text> FollowerTypeInfo::appendText(const std::string& text, kit::DisplayObjectContainer& target,
                                                   double x, double y) {
    return TextLines::add(target, x, y, text);
}

std::vector<std::string> FollowerTypeInfo::descriptionLines(const FollowerType& kind) {
    // Kinds with an image of their own have their text fitted with a row limit as well as a width;
    // for the others only the width is given, so the number of lines follows the text.
    if (kind.image) return TextLines::rows(kind.desc, DESC_COLUMNS, DESC_ROWS);
    return TextLines::wrap(kind.desc, DESC_COLUMNS);
}

std::array<std::shared_ptr<Text>, 2> FollowerTypeInfo::addInfo(const FollowerType& kind, kit::Sprite& target, double x,
                                                               double y, bool hidden) {
    auto box = std::make_shared<kit::Sprite>();
    // The frame and picture are drawn at the box's own origin, and the box is then moved to (x, y)
    // as a whole.
    Frame::drawFrame(box->graphics(), 0, 0, PICTURE_BOX, PICTURE_BOX, true);
    FollowerPicture::drawRev(box->graphics(), kind, KIND_PICTURE_INSET, KIND_PICTURE_INSET);
    box->x = x;
    box->y = y;
    target.addChild(box);
    const uint32_t link = Main::LINK_COL;
    appendText(hidden ? kind.name : getTypeName(kind), target, x + COLUMN, y + KIND_TITLE_Y);
    appendText("TYPE:", target, x + COLUMN, y + KIND_TYPE_Y);
    int t0 = typeAt(kind, 0), t1 = typeAt(kind, 1);
    drawTypeIcon(target, t0, x + TYPE_ICON_X, y + TYPE_ICON_Y);
    auto firstType = TextLines::add(target, x + TYPE_NAME_X, y + KIND_TYPE_Y, EType::name(t0), {.colour = link});
    // A kind with one type gets neither the slash nor the second icon and name. The second name is
    // coloured as a link too, but only the first is returned, since openLink tests the whole type
    // line through that one text.
    if (t1 != -1) {
        drawTypeIcon(target, t1, x + KIND_SECOND_ICON_X, y + TYPE_ICON_Y);
        TextLines::add(target, x + SECOND_NAME_X, y + KIND_TYPE_Y, EType::name(t1), {.colour = link});
        appendText("/", target, x + SLASH_X, y + KIND_TYPE_Y);
    }
    // An index outside 0 to 2 gives an empty name instead of reading past the table.
    auto nameOf = [](const char* const* names, int i) { return i >= 0 && i < 3 ? std::string(names[i]) : ""; };
    // The power line reads "POWER: Arcane/Neutral": the slash follows the power's name and
    // the alignment the slash (after "Martial", the longest, the alignment stands at x + 192).
    const std::string power = std::string("POWER: ") + nameOf(FollowerType::power_names, kind.power);
    // "POWER: Arcane" has 13 letters, so the slash stands at x + 42 + 130 = x + 172 and the
    // alignment one letter further, at x + 182.
    const double slashX = x + COLUMN + LETTER_W * static_cast<double>(power.size());
    appendText(power, target, x + COLUMN, y + POWER_Y);
    appendText("/", target, slashX, y + POWER_Y);
    appendText(nameOf(FollowerType::alignment_names, kind.alignment), target, slashX + LETTER_W, y + POWER_Y);
    // MP is shown as stored, the other three times ten: an hp of 12 reads "HP:120".
    std::string values = "HP:" + std::to_string(kind.hp * TEN) + " MP:" + std::to_string(kind.mp) +
                         " SKL:" + std::to_string(kind.skl * TEN) + " DEF:" + std::to_string(kind.def * TEN);
    TextLines::add(target, x, y + VALUES_Y, values, {.width = PAGE_W, .align = 1});
    auto skillsLink =
        TextLines::add(target, x, y + LINK_Y, "View Learnable Skills", {.colour = link, .width = PAGE_W, .align = 1});
    Frame::drawWhiteDivider(target.graphics(), static_cast<int>(x), static_cast<int>(y) + KIND_DIVIDER_Y, PAGE_W);
    // From here on positions are those of the target itself, not offsets from x and y; they suit a
    // page painted at (4, 4), as both windows with such a page do.
    TextLines::add(target, CHART_LABEL_X, CHART_LABEL_Y, "Stat Chart:", {.width = StatChart::WIDTH, .align = 1});
    auto chart = std::make_shared<kit::Sprite>();
    // The frame reaches 4 pixels beyond the chart on each side, hence the negative start and the
    // doubled margin in the size. The picture can then fill from (0, 0), where a bitmap fill
    // starts, and the sprite is moved afterwards.
    Frame::drawFrame(chart->graphics(), -CHART_FRAME, -CHART_FRAME, StatChart::WIDTH + 2 * CHART_FRAME,
                     StatChart::HEIGHT + 2 * CHART_FRAME, true);
    chart->graphics().beginBitmapFill(kind.createStatChart(hidden)->picture());
    chart->graphics().drawRect(0, 0, StatChart::WIDTH, StatChart::HEIGHT);
    chart->graphics().endFill();
    chart->x = CHART_X;
    chart->y = CHART_Y;
    target.addChild(chart);
    appendText("Description:", target, DESC_X, DESC_LABEL_Y);
    double ly = DESC_Y;
    // Lines are 12 apart from y 88, so the seventh, the last that DESC_ROWS allows, stands at 88 +
    // 6 * 12 = 160, within the window's height of 177.
    for (const auto& line : descriptionLines(kind)) {
        appendText(line, target, DESC_X, ly);
        ly += DESC_LINE;
    }
    return {skillsLink, firstType};
}

std::shared_ptr<kit::Sprite> FollowerTypeInfo::addSpell(const FollowerType& kind, const skill::Skill& skill,
                                                        kit::DisplayObjectContainer& target, double x, double y,
                                                        SpellOptions o) {
    auto icon = std::make_shared<kit::Sprite>();
    int t0 = typeAt(kind, 0), t1 = typeAt(kind, 1);
    // An INHERIT skill takes the colours of the kind: both, split, when it has two types,
    // otherwise its first. Any other skill shows the backdrop of its own type.
    if (skill.type == skill::Skill::INHERIT && t1 != -1)
        splitBackground(icon->graphics(), t0, t1);
    else
        Main::drawCore(icon->graphics(), {KIND_CELL_OFFSET, KIND_CELL_OFFSET,
                                          static_cast<double>(Main::getBGForType(
                                              skill.type == skill::Skill::INHERIT ? t0 : skill.type))});
    // Drawn after the backdrop, which would otherwise cover it.
    skill::Skill::addIcon(*icon, skill.id, kind);
    icon->x = x;
    icon->y = y;
    target.addChild(icon);
    std::string name = skill.name;
    // A learning level wins over a follower's level, so with both given only " (L5)" is shown.
    if (o.level >= 1) {
        name += " (L" + std::to_string(o.level) + ")";
    } else if (o.follower) {
        int level = skill::Skill::getSkillLevel(skill, *o.follower);
        // Level 1 is left unmarked; from 2 on the name gets a suffix such as " L2".
        if (level >= 2) name += " L" + std::to_string(level);
    }
    // The name is a child of the icon, placed relative to it, while the description lines go to
    // the target at full coordinates. The returned sprite therefore carries the icon and name, and
    // moving it would leave the description behind.
    TextLines::add(*icon, ENTRY_NAME_X, 0, name, {.colour = o.highlight ? Main::LINK_COL : 0xFFFFFF});
    auto [first, second] = TextLines::twoLines(skill.desc, SKILL_DESC_COLUMNS);
    appendText(first, target, x + ENTRY_NAME_X, y + ENTRY_LINE1);
    if (!second.empty()) appendText(second, target, x + ENTRY_NAME_X, y + ENTRY_LINE2);
    return icon;
}

void FollowerTypeInfo::addUnknownSpell(kit::Sprite& target, double x, double y) {
    // Drawn straight into the target's graphics with no sprite of its own, so x and y have to be
    // part of the cell's position.
    Main::drawCore(target.graphics(),
                   {x + KIND_CELL_OFFSET, y + KIND_CELL_OFFSET, static_cast<double>(Main::SKILL_BG + KIND_NO_TYPE)});
    auto q = TextLines::add(target, x, y + QUESTION_Y, "?", {.size = BIG, .width = SHEET_CELL, .align = 1});
    q->alpha = QUESTION_ALPHA;
    appendText("Unknown", target, x + ENTRY_NAME_X, y);
    auto [first, second] = TextLines::twoLines(UNKNOWN_TEXT, SKILL_DESC_COLUMNS);
    appendText(first, target, x + ENTRY_NAME_X, y + ENTRY_LINE1);
    // Needs no test for an empty line, unlike addSpell: the fixed text has 42 characters and a
    // line holds 24.
    appendText(second, target, x + ENTRY_NAME_X, y + ENTRY_LINE2);
}

}  // namespace ui
