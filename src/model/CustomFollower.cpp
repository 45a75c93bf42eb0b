/*
 * Packs a follower's look into two integers and turns it into names and core-sheet cells. Five
 * bits per layer are read and written through one shift rule, and the entry tables then give the
 * option counts, names and cell numbers. Drawing walks the layers in index order and appends
 * coordinates and cell for each one in use. The race layer differs throughout: its option 0 is a
 * real entry, while in the others 0 means empty.
 */
#include "model/CustomFollower.h"

#include "kit/ByteArray.h"

int CustomFollower::sheet_start = 0;

// Indexed by layer number, in the same order as the tables in layers.
const std::vector<std::string> CustomFollower::LAYER_NAMES = {
    "Behind", "Race", "Bottom", "Top", "Beard", "Hair", "Hat", "Right Hand", "Left Hand"};

// Positions matter here: stored options and sheet cells are both counted from them, so inserting
// an entry shifts the meaning of those after it. Five bits allow at most 31 entries in a layer, or
// 32 for the race. Names may repeat and so do not identify an entry.
const std::vector<std::vector<std::string>> CustomFollower::layers = {
    {"Cloak", "Wings", "Glow"},
    {"Human M", "Human F", "Elf M", "Elf F", "Centaur M", "Centaur F", "Merfolk M", "Merfolk F",
     "Naga M", "Naga F", "Spriggan M", "Spriggan F", "Orc M", "Orc F", "Minotaur M", "Minotaur F",
     "Mummy", "Ghoul"},
    {"Blue Barding", "Red Barding", "Metal Barding", "Magenta Barding", "Blue Barding", "Red Barding",
     "Metal Barding", "Magenta Barding", "Pants", "Green Trousers", "Blue Skirt", "Red Skirt",
     "White Skirt", "Metal Greaves", "Blue Greaves", "Loincloth"},
    {"Shirt & Vest", "Grey Dress", "White Dress", "Fancy Dress", "Chinese Dress", "Leather Armor",
     "Leather & Chain", "Chainmail", "Gold Chainmail", "Fancy Chainmail", "Plate", "White Plate",
     "Dark Plate", "Blue Plate", "Gold Plate", "Crystal Plate", "Heavy Armor", "Mummy Armor",
     "Brown Robe", "Brown Robe 2", "Blue Robe", "Green Robe", "Red Robe", "White Robe", "Black Robe",
     "Karate Gi", "Animal Skin"},
    {"Short Grey", "Short Red", "Long Grey", "Long Dark"},
    {"Brown Hair", "Red Hair", "Long Hair", "Short Hair", "Red Hair F", "Yellow Hair F", "Pigtails",
     "Polytail", "Topknot", "Black Elf Hair"},
    {"Feather Hat", "Straw Hat", "Chain Hood", "Ninja", "Skull Cap", "Full Helm", "Plumed Helm",
     "Horned Helm", "Fancy Helm", "Wizard Hat", "Blue Wizard Hat", "Viking", "Crown", "Sarcophagus"},
    {"Club", "Dagger", "Sword", "Bow", "Crossbow", "Fancy Bow", "Hand Axe", "Axe", "Pick Axe", "Hammer",
     "Flail", "Flail 2", "Spear", "Scythe", "Halberd", "Trident", "Staff", "Gold Staff", "Fancy Staff",
     "Lantern", "Fan", "Fire", "Lightning", "Spark", "Head"},
    {"Buckler", "Shield", "Kite Shield", "Fancy Shield", "Dagger", "Lantern", "Torch", "Book",
     "Lightning", "Spark"},
};

namespace {
constexpr int CUSTOM_RACE = 1;

// The word and bit shift that hold a layer's five bits.
int shiftOf(int layer) { return layer <= 5 ? 5 * layer : 5 * layer - 30; }

// An option past the end of its layer (only in damaged records) is shown as the
// layer's last entry, so it still names a real cell and a real name.
int entryIndex(int layer, int option) {
    // Outside the race layer, option 1 is entry 0. A beard option of 9 becomes 8 and is then held
    // to 3, the last of four entries.
    int e = layer == CUSTOM_RACE ? option : option - 1;
    int n = static_cast<int>(CustomFollower::layers[layer].size());
    return e < n ? e : n - 1;
}
}  // namespace

int CustomFollower::_getLayer(int32_t bottom, int32_t top, int layer) {
    // Layers 0 to 5 fill bits 0 to 29 of bottom; layer 7 sits at bits 5 to 9 of top. The unsigned
    // word keeps the sign out of the shift.
    uint32_t word = static_cast<uint32_t>(layer <= 5 ? bottom : top);
    return static_cast<int>((word >> shiftOf(layer)) & 31u);
}

void CustomFollower::setLayer(int layer, int option) {
    int32_t& word = layer <= 5 ? bottom : top;
    uint32_t w = static_cast<uint32_t>(word);
    int s = shiftOf(layer);
    // The old five bits are cleared before the new ones go in, leaving the neighbouring layers
    // alone. An option is cut to five bits, so 33 is stored as 1.
    w = (w & ~(31u << s)) | ((static_cast<uint32_t>(option) & 31u) << s);
    word = static_cast<int32_t>(w);
}

int CustomFollower::nOptions(int layer) {
    int n = static_cast<int>(layers[layer].size());
    // The extra option is the empty one: the four beards make five options.
    return layer == CUSTOM_RACE ? n : n + 1;
}

int CustomFollower::length() {
    // Starts at one for the cell at sheet_start, which belongs to no layer.
    int n = 1;
    for (const auto& l : layers) n += static_cast<int>(l.size());
    return n;
}

int CustomFollower::_getLayerImage(int layer, int option) {
    if (layer != CUSTOM_RACE && option == 0) return -1;
    int before = 0;
    for (int n = 0; n < layer; ++n) before += static_cast<int>(layers[n].size());
    // For layer 2, option 1, the 3 + 18 entries of the layers before it give sheet_start + 22.
    return sheet_start + 1 + before + entryIndex(layer, option);
}

std::string CustomFollower::_getLayerName(int layer, int option) {
    if (layer != CUSTOM_RACE && option == 0) return "None";
    return layers[layer][entryIndex(layer, option)];
}

void CustomFollower::drawCustom(double x, double y, std::vector<double>& list, int32_t bottom, int32_t top) {
    int race = _getLayer(bottom, top, CUSTOM_RACE);
    // Races 4 to 9, Centaur M to Naga F, are drawn without the cell at sheet_start that comes
    // first for the others.
    if (race < 4 || race > 9) list.insert(list.end(), {x, y, static_cast<double>(sheet_start)});
    for (int n = 0; n < 9; ++n) {
        int option = _getLayer(bottom, top, n);
        if (n != CUSTOM_RACE && option == 0) continue;
        // Each picture is a triple of x, y and cell, and the hands come last in the list.
        list.insert(list.end(), {x, y, static_cast<double>(_getLayerImage(n, option))});
    }
}

void CustomFollower::write(kit::ByteArray& bytes) const {
    bytes.writeInt(bottom);
    bytes.writeInt(top);
}

CustomFollower CustomFollower::read(kit::ByteArray& bytes) {
    // Two statements fix the reading order; as constructor arguments the two reads could run in
    // either order.
    int32_t b = bytes.readInt();
    int32_t t = bytes.readInt();
    return CustomFollower(b, t);
}

std::string CustomFollower::toString() const { return std::to_string(bottom) + ";" + std::to_string(top); }
