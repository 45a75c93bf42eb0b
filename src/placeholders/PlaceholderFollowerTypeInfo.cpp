/*
 * Lays out a follower kind's page and single skill entries from small text lines. addInfo wraps
 * the description by hand into a fixed band above the skills link, and addSpell builds an icon
 * whose name is its child. Both return sprites or texts the caller can work with further.
 */
#include "PlaceholderFollowerTypeInfo.h"

#include "EType.h"
#include "FollowerType.h"
#include "Main.h"
#include "kit/Sprite.h"
#include "skill/Skill.h"
#include "ui/Description.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr int PICTURE_FRAME = 38;
constexpr int DESCRIPTION_WIDTH = 26;  // characters a line
constexpr int LINE = 12;

std::shared_ptr<ui::Text> line(kit::Sprite& page, uint32_t colour, double x, double y, const std::string& text) {
    auto t = std::make_shared<ui::Text>(colour, 10, 0, 0, text);
    t->x = x;
    t->y = y;
    page.addChild(t);
    return t;
}

std::string typeText(const FollowerType& kind) {
    // A type outside the known range shows as "?" rather than reading past the name table.
    auto name = [](int t) { return t >= 0 && t < EType::N_TYPE ? EType::type_names[t] : std::string("?"); };
    std::string text = kind.types.empty() ? "" : name(kind.types[0]);
    // A negative second type means the kind has only one.
    if (kind.types.size() > 1 && kind.types[1] >= 0) text += "/" + name(kind.types[1]);
    return text;
}

}  // namespace

std::array<std::shared_ptr<ui::Text>, 2> PlaceholderFollowerTypeInfo::addInfo(const FollowerType& kind,
                                                                               kit::Sprite& page, double x, double y) {
    ui::Frame::drawFrame(page.graphics(), x, y, PICTURE_FRAME, PICTURE_FRAME, true);
    Main::drawCore(page.graphics(), kind.draw(x + 3, y + 3));
    line(page, WHITE, x + 44, y + 4, kind.name);
    auto types = line(page, WHITE, x + 44, y + 18, "Type: " + typeText(kind));
    line(page, WHITE, x, y + 48, "Description:");
    std::string rest = kind.desc;
    double ly = y + 62;
    // Lines start at y + 62 and step by 12, the last at y + 146, so at most eight fit and the rest
    // is dropped before it reaches the link.
    while (!rest.empty() && ly < y + 150) {
        // Breaks at the last space at or before index 26, which still leaves at most 26 characters
        // on the line.
        size_t cut = rest.size() <= DESCRIPTION_WIDTH ? rest.size() : rest.rfind(' ', DESCRIPTION_WIDTH);
        // With no usable space the text is cut hard at 26. This also keeps cut above 0, without
        // which the loop would draw empty lines.
        if (cut == std::string::npos || cut == 0) cut = std::min<size_t>(DESCRIPTION_WIDTH, rest.size());
        line(page, WHITE, x, ly, rest.substr(0, cut));
        // The space at the break is removed too, so the next line starts with its word.
        rest.erase(0, cut < rest.size() && rest[cut] == ' ' ? cut + 1 : cut);
        ly += LINE;
    }
    auto skills = line(page, Main::LINK_COL, x, y + 156, "View Learnable Skills");
    // The order matters to callers: the link first, the type text second.
    return {skills, types};
}

std::shared_ptr<kit::Sprite> PlaceholderFollowerTypeInfo::addSpell(const FollowerType&, int skill, kit::Sprite& container,
                                                                   double x, double y, bool highlighted, int level) {
    const auto& s = skill::Skill::list.at(skill);
    auto icon = std::make_shared<kit::Sprite>();
    Main::drawCore(icon->graphics(), {0.5, 0.5, static_cast<double>(Main::SKILL_ST + skill)});
    icon->x = x;
    icon->y = y;
    container.addChild(icon);
    std::string name = s.name;
    if (level >= 1) name += " (L" + std::to_string(level) + ")";
    line(*icon, highlighted ? Main::LINK_COL : WHITE, 36, 0, name);
    // Goes on the container, so the description is not part of the returned sprite.
    ui::Description::addLines(container, s.desc, x + 36, y + 11);
    return icon;
}
