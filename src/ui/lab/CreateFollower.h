#pragma once
// The lab window "Create Follower Type" in which the player designs a new follower kind:
// name, description, appearance, two damage types, power, alignment, four statistics
// and four skills. It keeps the kind's strength up to date; Done refuses a strength
// outside 2 to 7, then a name or appearance already taken, each with a message, and
// otherwise closes and hands the kind to the continuation, once. The window writes no
// game state, table or file: the lab's continuation gives the kind its id (131 and up,
// its place in FollowerType::list) and stores it. Closing any other way drops the kind.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/CustomFollower.h"
#include "model/FollowerType.h"
#include "ui/ScrollList.h"

namespace ui {

class Spinner;
class Text;
class TextField;

class CreateFollower : public ScrollList {
public:
    using OnDone = std::function<void(const FollowerType::Ptr&)>;
    static constexpr int WIDTH = 280, HEIGHT = 420, NAME_LENGTH = 14, PLACEHOLDER_ID = 999;
    static constexpr int MIN_STRENGTH = 2, MAX_STRENGTH = 7, ARCANE_MAX_MP = 10;
    static constexpr uint32_t STRENGTH_BAD = 0xFF0000, STRENGTH_GOOD = 0xFFFFFF;
    static constexpr const char* TOO_LOW =
        "\x02" "ERROR:\x01 Strength is too low!\nTry increasing stats, or\nchoosing stronger skills.";
    static constexpr const char* TOO_HIGH =
        "\x02" "ERROR:\x01 Strength is too high!\nTry decreasing stats, or\nchoosing weaker skills.";
    // The file of designed kinds cannot be read: no kind can be checked or kept.
    static constexpr const char* KINDS_UNREADABLE =
        "\x02" "ERROR:\x01 The file of designed\nkinds, data/custom_followers,\ncannot be read. No new kind\ncan be kept until it can.";

    explicit CreateFollower(OnDone onDone, std::optional<CustomFollower> appearance = std::nullopt);

    virtual void setDifficulty();
    virtual void updateImage(const CustomFollower& appearance);
    virtual void setDesc(const std::string& text);
    virtual void setType(int slot, int damageType);
    virtual void setPower(int power);
    virtual void setAlign(int alignment);
    virtual void updateStats();
    virtual void setSkill(int slot, int skill);
    virtual void updateSkills();
    virtual void updateHP(Spinner& s);
    virtual void updateMP(Spinner& s);
    virtual void updateSKL(Spinner& s);
    virtual void updateDEF(Spinner& s);
    // The "Done" button and Enter in the name field.
    virtual void done();

    const FollowerType::Ptr type;
    TextField& nameField() const { return *fname; }
    Text& strengthLine() const { return *strength; }
    Spinner& manaSpinner() const { return *mana; }
    kit::Sprite& previewIcon() const { return *icon; }
    kit::Sprite& typeRow(int slot) const { return slot == 0 ? *type1 : *type2; }
    kit::Sprite& powerRow() const { return *power; }
    kit::Sprite& alignRow() const { return *alignment; }
    kit::Sprite& descRow() const { return *desc; }
    kit::Sprite& skillEntries() const { return *skills; }
    // The text shown on the description row for a description.
    static std::string descPreview(const std::string& text);

private:
    // The content, top to bottom: picture, name and description; types, power and
    // alignment; the four statistics; the skills, strength and Done.
    void addNameRows();
    void addKindRows();
    void addStatRows();
    void addSkillRows();
    std::shared_ptr<kit::Sprite> valueRow(double x, double y, int width, const std::string& text);
    std::shared_ptr<kit::Sprite> createType(int slot);
    void updateType(kit::Sprite& row, int slot);
    std::shared_ptr<Spinner> addStat(const std::string& label, double labelX, double labelY, int min, int max,
                                     int value, void (CreateFollower::*onChange)(Spinner&));
    // Hooks a sprite's release to opening a window (not one that ends a drag).
    void onRelease(kit::Sprite& target, std::function<void()> open);
    std::weak_ptr<CreateFollower> weakSelf();
    static void showError(const std::string& text, int lines);

    OnDone onDone;
    std::shared_ptr<TextField> fname;
    std::shared_ptr<kit::Sprite> icon;
    std::shared_ptr<Text> strength;
    std::shared_ptr<kit::Sprite> type1, type2, skills, desc, power, alignment;
    std::shared_ptr<Spinner> mana;
};

}  // namespace ui
