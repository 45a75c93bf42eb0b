#pragma once
// The title screen: the backdrop with its two pulsing light layers, the version label
// and the six choices; it also starts the chain of a new game (controller/MainMenu.cpp).
// It owns the screen sheet "data/screens.png", cut into 320 x 224 screens, that every
// backdrop comes from; the sheet and the new game's choices are defined beside this
// header (MainMenuState.cpp), so the effects and the scenes use them without the title.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/Sprite.h"

namespace kit {
class BitmapData;
class Tilesheet;
}

class MainMenu : public kit::Sprite {
public:
    // The maker's page, opened by the title choice "Brenvarra".
    static constexpr const char* MAKER_URL = "https://brenvarra.example/";

    static std::shared_ptr<kit::BitmapData> background_img;
    static std::shared_ptr<kit::Tilesheet> backgrounds;
    static std::string player_name;
    static int player_alignment;
    static int player_gender;
    static std::function<void()> start_func;
    // The player chose to begin although the last game's autosave cannot be kept aside.
    static bool replace_agreed;

    // Loads and cuts the screen sheet on first use.
    static std::shared_ptr<kit::BitmapData> getBackgroundImage();
    // Cuts an image into whole screens, row by row from the top left.
    static std::shared_ptr<kit::Tilesheet> cutScreens(std::shared_ptr<kit::BitmapData> image);
    // Draws (x, y, screen number) triples.
    static void drawBackground(kit::Graphics& g, const std::vector<double>& data);

    MainMenu();
    virtual void onSelect(int index);
    // New Game: asks first when the last game's autosave cannot be kept aside (the
    // player may go back and keep it), then the name.
    void chooseNewGame();
    void enterName();
    virtual void selectAlignment(const std::string& name, int gender);
    virtual void showOpening(int alignment);
    static void selectFollower(std::function<void()> continuation);
    // Keeps the last game's autosave aside (asking first when it cannot be and the
    // player was not asked yet) and begins the game with the first follower's kind.
    static void startGame(int kind);
    static void beginGame(int kind);

    // The six choices, in order, with their core-sheet icons.
    static const std::vector<std::string>& choiceTexts();

private:
    void init(kit::Event& e);
    void enter_frame(kit::Event& e);
    // Right-aligned by the screen's edge, where the new-game windows' right arrow stands:
    // it shows only while no window is open over the title.
    std::shared_ptr<kit::DisplayObject> version;
    // The title screen for the new-game windows' continuations: expired once the
    // title has been left (a window's answer then starts nothing).
    std::weak_ptr<MainMenu> weakTitle();
};
