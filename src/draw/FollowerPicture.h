#pragma once
// A follower kind's picture drawn mirrored, left to right, straight onto a graphics
// (the portraits of the info windows, the area's party): a designed kind's layers cell
// by cell in the order of its draw list, a built-in kind's one cell.
namespace kit {
class Graphics;
}
class CustomFollower;
class FollowerType;

class FollowerPicture {
public:
    static void drawRev(kit::Graphics& g, const FollowerType& kind, double x, double y);
    static void drawRev(kit::Graphics& g, const CustomFollower& look, double x, double y);
};
