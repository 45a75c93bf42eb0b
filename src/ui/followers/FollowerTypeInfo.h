#pragma once
// The bestiary's pages: one sliding page per follower kind the player has seen, opened
// at a kind (shown even when unseen). A page's links open the kind's learnable skills
// and the type table above it. The class also holds the painters of a kind's page and
// of single skill entries that the other follower windows use; they keep no state.
#include <array>
#include <memory>
#include <string>

#include "ui/SlideList.h"

class Follower;
class FollowerType;
namespace skill {
class Skill;
}

namespace ui {

class Text;

// How a skill entry is painted, e.g. addSpell(kind, skill, target, x, y, {.level = 5}).
struct SkillEntryOptions {
    bool highlight = false;
    const Follower* follower = nullptr;  // shows its level in the skill
    int level = 0;                        // a learning level, shown as " (L5)"
};

class FollowerTypeInfo : public SlideList {
public:
    static constexpr int WIDTH = 280, HEIGHT = 177;
    static constexpr int LINK_HEIGHT = 32, TYPES_MIN_LENGTH = 17, TYPES_SHIFT = -2;
    static constexpr size_t DESC_COLUMNS = 16, DESC_ROWS = 7, SKILL_DESC_COLUMNS = 24;

    explicit FollowerTypeInfo(int cur);

    void mouse_up(kit::MouseEvent& e) override;
    void loadCur(kit::Sprite& page) override;
    int getMaxCur() const override;
    bool canViewCur() const override;

    std::shared_ptr<Text> skills, types;

    // ---- Painters ----
    // One kind's page at (x, y); answers the skills link and the first type name.
    static std::array<std::shared_ptr<Text>, 2> addInfo(const FollowerType& kind, kit::Sprite& target, double x,
                                                        double y, bool hidden = false);
    using SpellOptions = SkillEntryOptions;
    static std::shared_ptr<kit::Sprite> addSpell(const FollowerType& kind, const skill::Skill& skill,
                                                 kit::DisplayObjectContainer& target, double x, double y,
                                                 SpellOptions options = {});
    static void addUnknownSpell(kit::Sprite& target, double x, double y);
    static std::shared_ptr<Text> appendText(const std::string& text, kit::DisplayObjectContainer& target, double x,
                                            double y);
    static std::string getTypeName(const FollowerType& kind);
    // Three digits at least: 7 gives "007".
    static std::string padZero(int n);
    static int getBGType(int type);
    // The lines of a kind's description as its page shows them.
    static std::vector<std::string> descriptionLines(const FollowerType& kind);
    // Whether the kind is one of the few left out of the numbered list.
    static bool isHiddenKind(int id);

    // The page links shared by every window that shows a kind's page: a release on the
    // skills link opens the kind's skills (reveal as ui::ShowTypeSkills takes it), one on
    // the type line the type table. Answers whether the release was taken.
    static bool openLink(const std::shared_ptr<FollowerType>& kind, const Text* skills, const Text* types,
                         double stageX, double stageY, int reveal = -1);
};

}  // namespace ui
