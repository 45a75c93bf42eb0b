#pragma once
// One falling snow flake of a Snow overlay: where it is, the direction it falls in
// (radians from straight down towards +x), and its fixed opacity and size.
struct Flake {
    double x = 0, y = 0;
    double ang = 0;
    double alpha = 0;
    double radius = 0;
};
