#pragma once
// The inventory's items the road's hands reach for, by their rows in the item catalogue.
namespace inventory_items {

constexpr int APPLE = 0, GRAPE = 1, MEAT = 5, SALVE = 7, MANA_CHARGE = 8, TONIC = 10, SOULSTONE = 11, ELIXIR = 12, PIZZA = 13,
              VITAL_HORN = 14, SHIELD = 16, BANANA = 26, APRICOT = 27, ROTTEN_MEAT = 29, HEAVY_CHARGE = 30;

} // namespace inventory_items
