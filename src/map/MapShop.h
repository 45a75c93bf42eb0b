#pragma once
// A world-map shop: its location window shows its picture and, for each category it
// trades in (0 items, 1 equipment, 2 books), a row with "Buy" and "Sell", which queue
// the shop menus. It has no area and no travel. The class owns the picture sheet
// "data/shops.png" (64 x 96 cells: shops 0..3, the lab 4), loaded on first use.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "map/MapPoint.h"

namespace kit {
class BitmapData;
class Graphics;
class Tilesheet;
}

namespace map {

class MapShop : public MapPoint {
public:
    static constexpr int CELL_W = 64, CELL_H = 96;
    static constexpr int LAB_PICTURE = 4;
    static constexpr std::array<const char*, 3> ITEM_NAME{"Items:", "Equip:", "Books:"};
    // A stock by category; an empty optional (or a missing entry) trades nothing there.
    using Stock = std::vector<std::optional<std::vector<bool>>>;

    MapShop(std::string name, std::string desc, int id, int x, int y, Stock items);

    int id;  // shop number and picture cell
    Stock items;

    void drawIcon(kit::Sprite& icon, int x, int y) override;
    std::optional<std::string> getDetail() const override { return std::nullopt; }
    std::string getLabel() const override { return "Shop"; }
    virtual void buy(int category);
    virtual void sell(int category);

    // A mask of length n with the given ids true.
    static std::vector<bool> mask(int n, const std::vector<int>& ids);
    static std::shared_ptr<kit::BitmapData> getShopImage();
    // Lets the sheet go; the next use loads it again.
    static void forgetShopImage();
    // (x, y, cell) triples of the sheet.
    static void drawShop(kit::Graphics& g, const std::vector<double>& data);

private:
    static std::shared_ptr<kit::BitmapData> shop_img;
    static std::shared_ptr<kit::Tilesheet> shops;
};

} // namespace map
