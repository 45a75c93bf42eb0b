// Pictures of the lab designer, a weapon shop, its quantity question and a found-gold box,
// written for a look, with a check that their text reached the screen.
#include "ShopFixture.h"

#include "ShotFolder.h"
#include "model/Equipment.h"
#include "ui/items/ItemPopup.h"
#include "ui/lab/CreateFollower.h"
#include "ui/shop/BuyMenu.h"

namespace shops_test {
namespace {

struct ShotsTest : ShopTest {
    // The bright pixels of a band w x h logical pixels from the object's own point (x, y).
    int brightIn(const kit::DisplayObject& o, double x, double y, int w, int h) {
        auto p = o.localToGlobal({x, y});
        return test_shots::brightPixels(shell.headless->render(), int(p.x / 2), int(p.y / 2), w, h);
    }
};

TEST_F(ShotsTest, TheDesignerAndAWeaponShop) {
    CustomFollower look;
    look.setLayer(1, 12);
    look.setLayer(3, 8);
    look.setLayer(6, 7);
    look.setLayer(7, 2);
    auto designer = open(std::make_shared<ui::CreateFollower>([](const FollowerType::Ptr&) {}, look));
    shot("designer");
    EXPECT_GT(test_shots::brightPixels(shell.headless->render(), 30, 20, 260, 40), 150) << "the rows are drawn";
    designer->beginClose();
    settle();

    Main::gold = 1500;
    std::vector<bool> stock(Equipment::list.size(), false);
    for (int id : {1, 2, 3, 4, 5, 22, 23}) stock[id] = true;
    auto shop = open(std::make_shared<ui::BuyMenu>(stock, ui::Goods::Weapons));
    shot("weapon-shop");
    EXPECT_GT(test_shots::brightPixels(shell.headless->render(), 20, 200, 280, 20), 50) << "the gold line shows";
    Main::equipment_list.resize(Equipment::list.size());
    Main::equipment_list[1] = 252;
    shop->confirmBuy(1);
    settle();
    shot("quantity-at-limit");
    auto* ask = Main::peekLast();
    ASSERT_NE(ask, shop.get()) << "the quantity is asked in a window of its own";
    EXPECT_GT(brightIn(*ask, 0, 0, int(ask->winWidth()), int(ask->winHeight())), 100) << "its text shows";
    Main::closeAll();
    settle();

    auto box = ui::ItemPopup::createGold(250, false);
    Main::openMenuLater(box);
    shell.headless->step(40);
    shot("found-gold");
    EXPECT_GT(brightIn(*box, 0, 0, int(box->winWidth()), int(box->winHeight())), 100) << "what was found shows";
}

}  // namespace
}  // namespace shops_test
