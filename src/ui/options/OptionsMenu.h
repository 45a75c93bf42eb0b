#pragma once
// The "Game Options" window: music and sound volumes, battle speed and five switches.
// Every change takes effect at once and goes to the settings store at once (through
// Main's and BattleRenderer's setters); closing writes nothing more. A change the store
// cannot keep holds for the run, and the player is told what failed (Main::storeSettings).
// Opened in-game, the
// font switch only shows the font in use: it is grey and does not react. Switching the
// font on the title screen rebuilds the title screen, which closes this window.
#include <memory>
#include <string>

#include "ui/Window.h"

namespace ui {

class Text;

class OptionsMenu : public Window {
public:
    // Rows ROW_STEP apart from FIRST_ROW: the music and sound volumes, the speed, then the
    // five switches; the window fits the screen with its close button above it.
    static constexpr int WIDTH = 216, HEIGHT = 208, FIRST_ROW = 30, ROW_STEP = 23;

    explicit OptionsMenu(bool inGame);

    void mouse_up(kit::MouseEvent& e) override;
    void setSFXVol(double v);

    // The switch captions; hires_font is null when opened in-game.
    std::shared_ptr<Text> tutorial, fullscreen, serialize, hires_font, onscreen_keyboard;

private:
    std::shared_ptr<Text> addSwitch(const std::string& caption, double y, bool on, uint32_t colour);
    static void setMark(Text& caption, bool on);
    bool hits(const std::shared_ptr<Text>& caption, const kit::MouseEvent& e) const;
    void toggleTutorial();
    void toggleFont();
};

} // namespace ui
