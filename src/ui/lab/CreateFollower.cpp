/*
 * Edits one FollowerType through a form: each control writes its field into the shared type as
 * soon as it changes, except the name, which done() reads from the text field. Rows open chooser
 * windows, and their answers come back through the set methods, which also refresh what the row
 * shows. Changes to statistics and skills go on to updateStats(), which recomputes the difficulty.
 * done() trusts that stored difficulty, checks it and the name, and passes the same type object to
 * the continuation.
 */
#include "ui/lab/CreateFollower.h"

#include "draw/FollowerPicture.h"
#include "kit/MouseEvent.h"
#include "model/EType.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "ui/Button.h"
#include "ui/DialogBox.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Spinner.h"
#include "ui/Text.h"
#include "ui/TextField.h"
#include "ui/TitleBar.h"
#include "ui/followers/FollowerTypeInfo.h"
#include "ui/lab/CreateFollowerAppearance.h"
#include "ui/lab/EditDesc.h"
#include "ui/lab/SelectChoice.h"
#include "ui/lab/SelectSkill.h"
#include "ui/lab/SelectType.h"

namespace ui {

namespace {
// Each starting value has to lie within its spinner's range below, for example 8 for DEF within 4
// to 14. MP has no fixed range here, since its maximum follows the power.
constexpr int START_HP = 8, START_MP = 0, START_SKL = 8, START_DEF = 8;
constexpr int HP_MIN = 3, HP_MAX = 16, SKL_MIN = 4, SKL_MAX = 16, DEF_MIN = 4, DEF_MAX = 14;
constexpr int RARENESS_PER_STRENGTH = 4, SKILL_SLOTS = 4, SKILL_ROW = 34, CREATE_LEVEL_STEP = 5;
constexpr int DESC_SHOWN = 12, ERROR_COLUMNS = 30, ERROR_LINES = 5;
constexpr int TYPE_ROW_W = 96, CHOICE_ROW_W = 86, DESC_ROW_W = 166, ROW_H = 26, FRAME_AT = -8;
constexpr int PREVIEW_FRAME = 38, CREATE_TYPE_ICON = 15, TYPE_TEXT_X = 20, CREATE_TYPE_ICON_Y = -5;
constexpr double PREVIEW_AT = 3.5;
}  // namespace

// The choosers' callbacks hold this weak pointer, so an answer that arrives after the designer is
// gone is dropped. It is taken when a row is released, not while the rows are built, because no
// shared pointer owns the window during its constructor.
std::weak_ptr<CreateFollower> CreateFollower::weakSelf() { return sharedAs<CreateFollower>(); }

// The dots are added whatever the length: "Fire" shows as "Fire..", and "A giant rock golem" is
// cut after 12 bytes to "A giant rock..".
std::string CreateFollower::descPreview(const std::string& text) { return text.substr(0, DESC_SHOWN) + ".."; }

CreateFollower::CreateFollower(OnDone finished, std::optional<CustomFollower> appearance)
    : ScrollList(WIDTH, HEIGHT, {.closeButton = true}), type(std::make_shared<FollowerType>()), onDone(std::move(finished)) {
    type->name = "Unnamed";
    type->id = PLACEHOLDER_ID;
    // A slot of -1 means no damage type and is shown as "None".
    type->types = {0, -1};
    type->alignment = FollowerType::NEUTRAL;
    type->power = FollowerType::DIVINE;
    type->warrior = true;
    type->image = appearance.value_or(CustomFollower());
    // updateSkills() looks up every slot with list.at, so the value for an empty slot must itself
    // be a valid index in the skill list.
    type->skills.assign(SKILL_SLOTS, skill::Skill::NOTHING);
    type->hp = START_HP;
    type->mp = START_MP;
    type->skl = START_SKL;
    type->def = START_DEF;
    // Runs once all the fields it is computed from are set. updateStats() cannot be used yet,
    // because it writes to the strength line, which addSkillRows() creates later.
    setDifficulty();

    addNameRows();
    addKindRows();
    addStatRows();
    addSkillRows();
    TitleBar::add(*this, WIDTH, "Create Follower Type");
}

void CreateFollower::addNameRows() {
    icon = std::make_shared<kit::Sprite>();
    icon->x = 4;
    icon->y = 9;
    inner->addChild(icon);
    // Draws the starting look. The argument is the stored image itself, so the assignment inside
    // only copies it onto itself.
    updateImage(*type->image);
    onRelease(*icon, [this] {
        Main::openMenuLater(std::make_shared<CreateFollowerAppearance>(
            [self = weakSelf()](const CustomFollower& look) {
                if (auto w = self.lock()) w->updateImage(look);
            },
            type->image));
    });
    Label::add(*inner, "NAME:", 46, 10);
    fname = std::make_shared<TextField>(NAME_LENGTH, [this] { done(); }, type->name, TextFieldOptions{.waitForClick = true});
    fname->x = 106;
    fname->y = 10;
    inner->addChild(fname);
    Label::add(*inner, "DESC:", 46, 37);
    // The two dots are what descPreview() gives for an empty description.
    desc = valueRow(106, 37, DESC_ROW_W, "..");
    onRelease(*desc, [this] {
        Main::openMenuLater(std::make_shared<EditDesc>(
            [self = weakSelf()](const std::string& text) {
                if (auto w = self.lock()) w->setDesc(text);
            },
            type->desc));
    });
}

void CreateFollower::addKindRows() {
    Label::add(*inner, "TYPE:", 4, 64);
    type1 = createType(0);
    type1->x = 64;
    type1->y = 64;
    Label::add(*inner, "/", 158, 64);
    type2 = createType(1);
    type2->x = 182;
    type2->y = 64;
    Label::add(*inner, "POWER:", 4, 91);
    power = valueRow(74, 91, CHOICE_ROW_W, FollowerType::power_names[type->power]);
    onRelease(*power, [this] {
        Main::openMenuLater(std::make_shared<SelectChoice>(
            std::vector<std::string>(std::begin(FollowerType::power_names), std::end(FollowerType::power_names)),
            [self = weakSelf()](int p) {
                if (auto w = self.lock()) w->setPower(p);
            },
            "Set Power:"));
    });
    Label::add(*inner, "/", 158, 91);
    alignment = valueRow(182, 91, CHOICE_ROW_W, FollowerType::alignment_names[type->alignment]);
    onRelease(*alignment, [this] {
        Main::openMenuLater(std::make_shared<SelectChoice>(
            std::vector<std::string>(std::begin(FollowerType::alignment_names),
                                     std::end(FollowerType::alignment_names)),
            [self = weakSelf()](int a) {
                if (auto w = self.lock()) w->setAlign(a);
            },
            "Set Align:"));
    });
}

void CreateFollower::addStatRows() {
    Label::add(*inner, "STATS:", 4, 112);
    addStat(" HP", 4, 145, HP_MIN, HP_MAX, type->hp, &CreateFollower::updateHP);
    // Only this spinner is kept, because setPower() changes its range later. The starting power is
    // not arcane, so its range begins as 0 to 0.
    mana = addStat(" MP", 132, 145, 0, type->power == FollowerType::ARCANE ? ARCANE_MAX_MP : 0, type->mp,
                   &CreateFollower::updateMP);
    addStat("SKL", 4, 201, SKL_MIN, SKL_MAX, type->skl, &CreateFollower::updateSKL);
    addStat("DEF", 132, 201, DEF_MIN, DEF_MAX, type->def, &CreateFollower::updateDEF);
}

void CreateFollower::addSkillRows() {
    Label::add(*inner, "SKILLS:", 4, 236);
    // The skill entries get a container of their own, so that updateSkills() can empty it without
    // removing anything else from the content. It must exist before the call below.
    skills = std::make_shared<kit::Sprite>();
    skills->x = 4;
    skills->y = 248;
    inner->addChild(skills);
    updateSkills();
    strength = Label::add(*inner, "STRENGTH: " + std::to_string(type->difficulty), 4, 384, {.color = STRENGTH_BAD});
    auto doneButton = std::make_shared<Button>("Done", [this] { done(); });
    doneButton->x = 200;
    doneButton->y = 386;
    inner->addChild(doneButton);
    Label::add(*inner, "Must be between 2-" + std::to_string(MAX_STRENGTH), 4, 396);
    Label::add(*inner, "Based on skills and stats.", 4, 408);
}

// The frame is drawn on the row's own graphics, which leaves the text as child 0. setDesc(),
// setPower() and setAlign() fetch it by that index and cast it to Text, so no child may be added
// before it.
std::shared_ptr<kit::Sprite> CreateFollower::valueRow(double x, double y, int width, const std::string& text) {
    auto row = std::make_shared<kit::Sprite>();
    row->x = x;
    row->y = y;
    Frame::drawFrame(row->graphics(), FRAME_AT, FRAME_AT, width, ROW_H, true);
    Label::add(*row, text, 0, 0, {.color = Main::LINK_COL});
    inner->addChild(row);
    return row;
}

std::shared_ptr<kit::Sprite> CreateFollower::createType(int slot) {
    auto row = std::make_shared<kit::Sprite>();
    Frame::drawFrame(row->graphics(), FRAME_AT, FRAME_AT, TYPE_ROW_W, ROW_H, true);
    updateType(*row, slot);
    inner->addChild(row);
    onRelease(*row, [this, slot] {
        Main::openMenuLater(std::make_shared<SelectType>(slot, [self = weakSelf()](int s, int t) {
            if (auto w = self.lock()) w->setType(s, t);
        }));
    });
    return row;
}

// Rebuilds the row instead of changing its text, because the picture exists only when a type is
// set and the label's child index varies with it. The release listener sits on the row itself and
// so survives the removal.
void CreateFollower::updateType(kit::Sprite& row, int slot) {
    Main::removeAllChildren(row);
    const int t = type->types[slot];
    if (t >= 0) {
        auto picture = Main::createCoreSprite(CREATE_TYPE_ICON + t);
        picture->y = CREATE_TYPE_ICON_Y;
        row.addChild(picture);
    }
    Label::add(row, t >= 0 ? EType::type_names[t] : std::string("None"), TYPE_TEXT_X, 0, {.color = Main::LINK_COL});
}

// The spinner is placed relative to its label, 10 to the right and 21 up: " HP" at (4, 145) puts
// it at (14, 124). The member pointer names the update method that stores the new value.
std::shared_ptr<Spinner> CreateFollower::addStat(const std::string& label, double labelX, double labelY, int min,
                                                 int max, int value, void (CreateFollower::*change)(Spinner&)) {
    Label::add(*inner, label, labelX, labelY);
    auto s = std::make_shared<Spinner>(min, max, value);
    s->x = labelX + 10;
    s->y = labelY - 21;
    s->onChange = [this, change](Spinner& sp) { (this->*change)(sp); };
    inner->addChild(s);
    return s;
}

// Both conditions are checked at the time of the release and before the sound, so an ignored
// release is silent.
void CreateFollower::onRelease(kit::Sprite& target, std::function<void()> open) {
    target.addEventListener(kit::MouseEvent::MOUSE_UP, this, [this, open = std::move(open)](kit::Event&) {
        if (isPaused() || isMoving()) return;
        Main::playSFX("click");
        open();
    });
}

// Both numbers derive from the type's current fields, so a field must be stored before this runs.
// A difficulty of 3 gives a rareness of 12.
void CreateFollower::setDifficulty() {
    type->difficulty = type->computeDifficulty();
    type->rareness = RARENESS_PER_STRENGTH * type->difficulty;
}

// The old drawing is cleared first, then the frame is drawn and the figure over it.
void CreateFollower::updateImage(const CustomFollower& look) {
    type->image = look;
    icon->graphics().clear();
    Frame::drawFrame(icon->graphics(), 0, 0, PREVIEW_FRAME, PREVIEW_FRAME, true);
    FollowerPicture::drawRev(icon->graphics(), look, PREVIEW_AT, PREVIEW_AT);
}

void CreateFollower::setDesc(const std::string& text) {
    type->desc = text;
    dynamic_cast<Text&>(*desc->getChildAt(0)).setText(descPreview(text));
}

// The two slots never keep the same type after a change; the second gives way. With types 2 and 5,
// setting slot 0 to 5 gives 5 and -1. Both rows are redrawn because a change to slot 0 can empty
// slot 1.
void CreateFollower::setType(int slot, int t) {
    if (type->types[slot] == t) return;
    type->types[slot] = t;
    if (type->types[0] == type->types[1]) type->types[1] = -1;
    updateType(*type1, 0);
    updateType(*type2, 1);
    updateSkills();
}

void CreateFollower::setPower(int p) {
    type->power = p;
    dynamic_cast<Text&>(*power->getChildAt(0)).setText(FollowerType::power_names[p]);
    updateSkills();
    if (p == FollowerType::ARCANE) {
        mana->_setMax(ARCANE_MAX_MP);
        updateStats();
    } else {
        // The value drops to 0 before the maximum does, so it already fits the narrower range.
        mana->setValue(0);
        mana->_setMax(0);
    }
}

void CreateFollower::setAlign(int a) {
    type->alignment = a;
    dynamic_cast<Text&>(*alignment->getChildAt(0)).setText(FollowerType::alignment_names[a]);
}

void CreateFollower::updateStats() {
    setDifficulty();
    // Both bounds are allowed: 2 and 7 show white, 1 and 8 show red.
    const bool ok = type->difficulty >= MIN_STRENGTH && type->difficulty <= MAX_STRENGTH;
    strength->setColor(ok ? STRENGTH_GOOD : STRENGTH_BAD);
    strength->setText("STRENGTH: " + std::to_string(type->difficulty));
}

// A skill may fill only one slot, and the latest choice wins: with skill 5 in slot 0, choosing 5
// for slot 2 moves it there and empties slot 0. The empty value is exempt, since several slots may
// be empty at once.
void CreateFollower::setSkill(int slot, int s) {
    if (type->skills[slot] == s) return;
    type->skills[slot] = s;
    if (s != skill::Skill::NOTHING)
        for (int i = 0; i < SKILL_SLOTS; ++i)
            if (i != slot && type->skills[i] == s) type->skills[i] = skill::Skill::NOTHING;
    updateSkills();
    updateStats();
}

// Rebuilds all four entries, so each new sprite needs its release hooked again. The slots carry
// levels 1, 5, 10 and 15 and sit 34 apart.
void CreateFollower::updateSkills() {
    Main::removeAllChildren(*skills);
    for (int i = 0; i < SKILL_SLOTS; ++i) {
        auto entry = FollowerTypeInfo::addSpell(*type, skill::Skill::list.at(type->skills[i]), *skills, 0, SKILL_ROW * i,
                                                {.highlight = true, .level = i == 0 ? 1 : CREATE_LEVEL_STEP * i});
        onRelease(*entry, [this, i] {
            Main::openMenuLater(std::make_shared<SelectSkill>(*type, i, [self = weakSelf()](int slot, int s) {
                if (auto w = self.lock()) w->setSkill(slot, s);
            }));
        });
    }
}

// This and the next three methods store the spinner's value before calling updateStats(), which
// computes the strength from the type, not from the spinners.
void CreateFollower::updateHP(Spinner& s) {
    type->hp = s.getValue();
    updateStats();
}
void CreateFollower::updateMP(Spinner& s) {
    type->mp = s.getValue();
    updateStats();
}
void CreateFollower::updateSKL(Spinner& s) {
    type->skl = s.getValue();
    updateStats();
}
void CreateFollower::updateDEF(Spinner& s) {
    type->def = s.getValue();
    updateStats();
}

// The line count sizes the box, so it must match the text: the fixed messages carry their own line
// breaks and pass 3 or 4.
void CreateFollower::showError(const std::string& text, int lines) {
    Main::openMenuLater(std::make_shared<DialogBox>(
        text, nullptr, DialogBoxOptions{.align = WindowAlign::Top, .columns = ERROR_COLUMNS, .lines = lines}));
}

// The strength checks come first because they need no file; the name is copied into the type only
// after they pass.
void CreateFollower::done() {
    if (isPaused()) return;
    if (type->difficulty < MIN_STRENGTH) return showError(TOO_LOW, 3);
    if (type->difficulty > MAX_STRENGTH) return showError(TOO_HIGH, 3);
    type->name = fname->getText();
    std::vector<FollowerType::Ptr> designed;
    try {
        designed = Main::getAddTypes();
    } catch (const SaveError&) {
        return showError(KINDS_UNREADABLE, 4);  // the designer stays open; nothing is charged
    }
    if (auto clash = FollowerType::checkDuplicate(*type, designed)) {
        std::string page;
        // The clash text varies in length, so it is broken here to 30 columns and the resulting
        // line count sizes the box. The literal is split after the first escape because E is a hex
        // digit and would be read as part of it.
        const int lines = DialogBox::breakLines(page, "\x02" "ERROR:\x01 " + *clash, ERROR_COLUMNS, 0, ERROR_LINES);
        return showError(page, lines);
    }
    beginClose();
    // The continuation is moved out and the member cleared before the call, so a second Done or
    // Enter during closing finds nothing to run.
    if (auto fn = std::move(onDone)) {
        onDone = nullptr;
        fn(type);
    }
}

}  // namespace ui
