/*
 * Lays out the options window in its constructor: two volume controls, the speed slider and five
 * switches. A switch is a caption text with its box and mark as children. The volume controls work
 * through the callbacks they are given, while a release over a caption comes to mouse_up(), which
 * changes the setting where it lives (Main, BattleRenderer or Text) and then updates the mark. The
 * window holds no copy of any setting.
 */
#include "ui/options/OptionsMenu.h"

#include "battlescreen/BattleRenderer.h"
#include "kit/MouseEvent.h"
#include "kit/SettingsStore.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "ui/Colours.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/options/AudioControl.h"
#include "ui/options/SpeedSlider.h"

namespace ui {

namespace {
constexpr int OPTIONS_TEXT_SIZE = 10, OPTIONS_LEFT = 0, OPTIONS_CENTRE = 1, OPTIONS_LABEL_X = 4;
constexpr uint32_t MARK_COLOUR = 0xEAEAEA;
constexpr int OPTIONS_CLOSE_SHIFT = 8;
constexpr int DIVIDER_X = 4, OPTIONS_DIVIDER_Y = 16, DIVIDER_W = 208;
// Row r of the window; a volume control stands 9 above its row, the speed slider 1 below.
constexpr int optionRowY(int r) { return OptionsMenu::FIRST_ROW + OptionsMenu::ROW_STEP * r; }
constexpr int CONTROL_X = 147, CONTROL_ABOVE = 9, MUSIC_ROW = 0, SOUND_ROW = 1, SPEED_ROW = 2;
constexpr int OPTIONS_SLIDER_X = 89, SLIDER_BELOW = 1, OPTIONS_SLIDER_W = 104, FAST_X = 198;
constexpr int ATTACKS_ROW = 3, TUTORIAL_ROW = 4, FULLSCREEN_ROW = 5, FONT_ROW = 6, KEYBOARD_ROW = 7;
constexpr int BOX_SIZE = 20, OPTIONS_BOX_Y = -5, SWITCH_HIT_HEIGHT = 24;
// The tutorial has no flag of its own: Main::SHOW_HELP holds a step number, and 999 or more means
// off.
constexpr int TUTORIAL_OFF = 999, TUTORIAL_START = 0;
constexpr const char* ATTACKS = "   Show Every Attack?";
constexpr const char* TUTORIAL = "   Show Tutorial?";
constexpr const char* FULLSCREEN = "   View Fullscreen?";
constexpr const char* FONT = "   Use High Res Font?";
constexpr const char* KEYBOARD = "   Onscreen Keyboard?";

// The title passes a width, to be centred across the window; the other labels keep width 0 and
// start at x.
std::shared_ptr<Text> optionLabel(Window& w, const std::string& text, double x, double y, int width = 0,
                                  int align = OPTIONS_LEFT) {
    auto t = std::make_shared<Text>(WHITE, OPTIONS_TEXT_SIZE, width, align, text);
    t->x = x;
    t->y = y;
    w.addChild(t);
    return t;
}

// The tick inside a switch's box: a light square with a black outline.
std::shared_ptr<kit::Sprite> makeMark() {
    auto mark = std::make_shared<kit::Sprite>();
    auto& g = mark->graphics();
    g.beginFill(MARK_COLOUR, 1);
    g.drawRect(7, 2, 7, 7);
    g.endFill();
    // Four strips around the square, which covers x 7 to 14 and y 2 to 9: above at y 1, below at y
    // 9, left at x 6 and right at x 14. The corner pixels stay open.
    g.beginFill(0x000000, 1);
    g.drawRect(7, 1, 7, 1);
    g.drawRect(7, 9, 7, 1);
    g.drawRect(6, 2, 1, 7);
    g.drawRect(14, 2, 1, 7);
    g.endFill();
    return mark;
}
} // namespace

OptionsMenu::OptionsMenu(bool inGame)
    : Window(WIDTH, HEIGHT, {.align = WindowAlign::Centre, .modal = true, .frame = FrameStyle::Textured, .closeButton = true}) {
    if (auto* close = getCloseButton()) {
        close->x += OPTIONS_CLOSE_SHIFT;
        close->y += OPTIONS_CLOSE_SHIFT;
    }
    optionLabel(*this, "Game Options", 0, 4, WIDTH, OPTIONS_CENTRE);
    Frame::drawWhiteDivider(graphics(), DIVIDER_X, OPTIONS_DIVIDER_Y, DIVIDER_W);
    optionLabel(*this, "Music Volume:", OPTIONS_LABEL_X, optionRowY(MUSIC_ROW));
    // A volume is heard at once as it is dragged, and stored when the drag ends.
    auto music = std::make_shared<AudioControl>(
        Main::BGM_VOL,
        [](double v) {
            // The volume is read back after the call, so the bars show what is really in force.
            Main::hearBGMVol(v);
            return Main::BGM_VOL;
        },
        [](double v) { Main::setBGMVol(v); });
    music->x = CONTROL_X;
    music->y = optionRowY(MUSIC_ROW) - CONTROL_ABOVE;
    addChild(music);
    optionLabel(*this, "Sound Volume:", OPTIONS_LABEL_X, optionRowY(SOUND_ROW));
    auto sound = std::make_shared<AudioControl>(
        Main::SFX_VOL,
        [](double v) {
            // During the drag just the variable changes; setSFXVol() runs once, with the final
            // level.
            Main::SFX_VOL = v;
            return Main::SFX_VOL;
        },
        [this](double v) { setSFXVol(v); });
    sound->x = CONTROL_X;
    sound->y = optionRowY(SOUND_ROW) - CONTROL_ABOVE;
    addChild(sound);
    optionLabel(*this, "Speed: S", OPTIONS_LABEL_X, optionRowY(SPEED_ROW));
    optionLabel(*this, "F", FAST_X, optionRowY(SPEED_ROW));
    // The slider runs from x 89 to 89 + 104 = 193, which ends 5 short of the "F" at 198.
    auto slider = std::make_shared<SpeedSlider>(OPTIONS_SLIDER_W, this);
    slider->x = OPTIONS_SLIDER_X;
    slider->y = optionRowY(SPEED_ROW) + SLIDER_BELOW;
    addChild(slider);
    serialize = addSwitch(ATTACKS, optionRowY(ATTACKS_ROW), BattleRenderer::SERIALIZE, Main::LINK_COL);
    // Any step below 999 counts as on, so a tutorial halfway through shows its mark.
    tutorial = addSwitch(TUTORIAL, optionRowY(TUTORIAL_ROW), Main::SHOW_HELP < TUTORIAL_OFF, Main::LINK_COL);
    fullscreen = addSwitch(FULLSCREEN, optionRowY(FULLSCREEN_ROW), Main::fullscreen_mode, Main::LINK_COL);
    hires_font = addSwitch(FONT, optionRowY(FONT_ROW), Text::isHighRes(), inGame ? Main::DISABLED_COL : Main::LINK_COL);
    // In a game the font row is still drawn, greyed and with its mark, because the window already
    // has it as a child. Dropping the member makes hits() answer false for it, so toggleFont(),
    // which replaces the whole view with the main menu, can't be reached from here.
    if (inGame) hires_font.reset();
    onscreen_keyboard = addSwitch(KEYBOARD, optionRowY(KEYBOARD_ROW), Main::onscreen_keyboard, Main::LINK_COL);
}

std::shared_ptr<Text> OptionsMenu::addSwitch(const std::string& caption, double y, bool on, uint32_t colour) {
    auto text = std::make_shared<Text>(colour, OPTIONS_TEXT_SIZE, 0, OPTIONS_LEFT, caption);
    text->x = OPTIONS_LABEL_X;
    text->y = y;
    auto box = std::make_shared<kit::Sprite>();
    Frame::drawFrame(box->graphics(), 0, OPTIONS_BOX_Y, BOX_SIZE, BOX_SIZE, true);
    // As children of the caption, box and mark use its coordinates and move with it.
    text->addChild(box);
    // Has to be the last child added: setMark() takes the child at numChildren() - 1, so anything
    // added later would be shown and hidden in its place.
    text->addChild(makeMark());
    addChild(text);
    setMark(*text, on);
    return text;
}

// The mark is the caption's second child, after its box.
void OptionsMenu::setMark(Text& caption, bool on) { caption.getChildAt(caption.numChildren() - 1)->visible = on; }

void OptionsMenu::setSFXVol(double v) { Main::setSFXVol(v); }

// The caption's characters, leading spaces included, within a band 24 pixels high.
bool OptionsMenu::hits(const std::shared_ptr<Text>& caption, const kit::MouseEvent& e) const {
    // A null caption is never hit, which is how the disabled font switch is passed over.
    return caption && Text::containsPoint(*caption, e.stageX, e.stageY, SWITCH_HIT_HEIGHT);
}

void OptionsMenu::mouse_up(kit::MouseEvent& e) {
    if (isPaused()) return;
    // The tests form one chain, so a release changes at most one switch, and Window gets it when
    // no caption was hit.
    if (hits(serialize, e)) {
        BattleRenderer::setSerialize(!BattleRenderer::SERIALIZE);
        // The mark is set from the value after the call, not from the value asked for; fullscreen
        // and the keyboard below do the same. If a setter leaves its value alone, the mark stays
        // true.
        setMark(*serialize, BattleRenderer::SERIALIZE);
    } else if (hits(tutorial, e)) {
        toggleTutorial();
    } else if (hits(fullscreen, e)) {
        Main::setFullscreen(!Main::fullscreen_mode);
        setMark(*fullscreen, Main::fullscreen_mode);
    } else if (hits(hires_font, e)) {
        toggleFont();
    } else if (hits(onscreen_keyboard, e)) {
        // EnterName reads this flag while it is being built, so a change shows in the next name
        // window.
        Main::setOnScreenKeyboard(!Main::onscreen_keyboard);
        setMark(*onscreen_keyboard, Main::onscreen_keyboard);
    } else {
        Window::mouse_up(e);
    }
}

// Switching the tutorial on starts it again from its first step.
void OptionsMenu::toggleTutorial() {
    // The step reached is not kept: at step 12 the switch gives 999, and the next press gives 0.
    const int step = Main::SHOW_HELP >= TUTORIAL_OFF ? TUTORIAL_START : TUTORIAL_OFF;
    Main::SHOW_HELP = step;
    // The running value and the stored one are set together, so the choice holds both now and in
    // the stored settings.
    Main::storeSetting("help", step);
    setMark(*tutorial, Main::SHOW_HELP < TUTORIAL_OFF);
}

void OptionsMenu::toggleFont() {
    // Taken before the font changes; the stored value, the branch and the mark all rest on this
    // one reading.
    bool high = Text::isHighRes();
    Main::storeSetting("font_res", !high);
    if (high)
        Text::setLoResFont();
    else
        Text::setHiResFont();
    setMark(*hires_font, !high);
    // Comes after the font change, so the new main menu is built with the chosen font already set.
    // Without a Main instance the setting is still stored and no view is changed.
    if (Main::instance) Main::instance->setView(std::make_shared<MainMenu>(), false);
}

} // namespace ui
