// Renders the online windows over the world map at the default window size and saves
// them as PNG files for a look; checks that their titles reached the screen.
#include <filesystem>

#include "ShotFolder.h"
#include "TessaryFixture.h"
#include "kit/BitmapData.h"
#include "map/MapRenderer.h"
#include "tessary/LoginWindow.h"
#include "tessary/TessaryMenu.h"
#include "tessary/UploadGame.h"

using kit_test::HttpRequestSeen;

namespace tessary_test {
namespace {

using tessary::LoginWindow;
using tessary::UploadGame;

struct OnlineShots : TessaryTest {
    void SetUp() override {
        shell.toTitle();
        Main::newGame("Orla", 1, 1, 12);
        Main::instance->setView(std::make_shared<map::MapRenderer>(), true);
        shell.headless->step();
    }
    // Saves the picture and returns the frame buffer it came from, so one call gives both the PNG
    // and the pixels to count.
    const kit::BitmapData& shoot(const std::string& name) {
        shell.headless->savePng((test_shots::shotFolder("tessary") / (name + ".png")).string());
        return shell.headless->framebuffer();
    }
};

TEST_F(OnlineShots, LoginWindowOnlineMenuAndUploadList) {
    Main::openMenuLater(std::make_shared<LoginWindow>(nullptr));
    awaitWindow<LoginWindow>();
    // Counting bright pixels in a strip against a threshold shows that text was drawn there,
    // without tying the test to exact glyphs.
    EXPECT_GT(test_shots::brightPixels(shoot("login"), 60, 38, 200, 10), 40) << "the title";
    Main::closeAll();
    // Gives the closed window time to leave, so that it is not in the next picture.
    shell.headless->step(SLIDE_FRAMES);

    // Without this, openMenu would lead to a login and doUploadSave would refuse with a message.
    Tessary::logged_in = true;
    Tessary::username = "Orla";
    Tessary::openMenu();
    awaitWindow<tessary::TessaryMenu>();
    EXPECT_GT(test_shots::brightPixels(shoot("menu"), 100, 90, 120, 10), 20) << "the greeting";

    kit::ByteArray save;
    Main::save(save);
    std::string head = zlib(save.toString().substr(0, size_t(Main::header_pos)));
    // One real head and one three-byte entry that is no head: the list has to open with both. The
    // handler holds head by reference, so head must outlive the requests.
    serve([&](const HttpRequestSeen&) { return ok(len16(int(head.size())) + head + len16(3) + "bad"); });
    Tessary::doUploadSave();
    awaitWindow<UploadGame>();
    EXPECT_GT(test_shots::brightPixels(shoot("upload"), 20, 10, 280, 10), 40) << "the header";
}

} // namespace
} // namespace tessary_test
