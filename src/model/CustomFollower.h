#pragma once
// The look of a designed follower kind: nine layers (behind, race, bottom, top,
// beard, hair, hat, two hands), five bits each, packed into two integers.
#include <cstdint>
#include <string>
#include <vector>

namespace kit {
class ByteArray;
}

class CustomFollower {
public:
    static const std::vector<std::string> LAYER_NAMES;
    // layers[n]: the names of layer n's entries, the single source of counts and cells.
    static const std::vector<std::vector<std::string>> layers;
    // The core sheet's cell of the first designed-kind picture (the sheet's sections set it).
    static int sheet_start;

    int32_t bottom = 0;  // layers 0..5
    int32_t top = 0;     // layers 6..8

    CustomFollower() = default;
    CustomFollower(int32_t bottom, int32_t top) : bottom(bottom), top(top) {}

    int getLayer(int layer) const { return _getLayer(bottom, top, layer); }
    void setLayer(int layer, int option);
    std::string getLayerName(int layer) const { return _getLayerName(layer, getLayer(layer)); }
    int getLayerImage(int layer) const { return _getLayerImage(layer, getLayer(layer)); }
    void draw(double x, double y, std::vector<double>& list) const { drawCustom(x, y, list, bottom, top); }
    CustomFollower clone() const { return *this; }
    bool equals(const CustomFollower& o) const { return bottom == o.bottom && top == o.top; }
    bool operator==(const CustomFollower& o) const { return equals(o); }
    void write(kit::ByteArray& bytes) const;
    std::string toString() const;

    static int _getLayer(int32_t bottom, int32_t top, int layer);
    static int nOptions(int layer);
    static int length();
    // Core-sheet cell of a layer's option, or -1 for an empty layer.
    static int _getLayerImage(int layer, int option);
    static std::string _getLayerName(int layer, int option);
    static void drawCustom(double x, double y, std::vector<double>& list, int32_t bottom, int32_t top);
    static CustomFollower read(kit::ByteArray& bytes);
};
