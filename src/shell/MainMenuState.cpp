// What of the title screen the rest of the game uses: the sheet of whole screens
// "data/screens.png" that the title and the scenes draw from (cut into screens as it is
// first drawn), and the name, gender and alignment the player chose for a new game.
#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/Tilesheet.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"

std::shared_ptr<kit::BitmapData> MainMenu::background_img;
std::shared_ptr<kit::Tilesheet> MainMenu::backgrounds;
std::string MainMenu::player_name;
int MainMenu::player_alignment = 0;
int MainMenu::player_gender = 0;

std::shared_ptr<kit::Tilesheet> MainMenu::cutScreens(std::shared_ptr<kit::BitmapData> image) {
    auto sheet = std::make_shared<kit::Tilesheet>(image);
    // A missing image gives a sheet of no screens, which draws nothing.
    int columns = image ? image->width() / Main::WIDTH : 0, rows = image ? image->height() / Main::HEIGHT : 0;
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < columns; ++k)
            sheet->addTileRect({320.0 * k, 224.0 * r, 320, 224});
    return sheet;
}

std::shared_ptr<kit::BitmapData> MainMenu::getBackgroundImage() {
    if (!backgrounds) {
        background_img = Main::getImage("data/screens.png");
        backgrounds = cutScreens(background_img);
    }
    return background_img;
}

void MainMenu::drawBackground(kit::Graphics& g, const std::vector<double>& data) {
    getBackgroundImage();
    g.drawTiles(*backgrounds, std::vector<float>(data.begin(), data.end()));
}
