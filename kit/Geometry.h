#pragma once
// Points, rectangles and the 2×3 affine matrix of the display list.
#include <cmath>

namespace kit {

struct Point {
    double x = 0, y = 0;
};

struct Rectangle {
    double x = 0, y = 0, width = 0, height = 0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return !(width > 0 && height > 0); }
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    // The smallest rectangle holding both; an empty side is ignored.
    Rectangle united(const Rectangle& o) const;
};

// Maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    Point apply(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point apply(Point p) const { return apply(p.x, p.y); }
    // this then o: (o ∘ this)(p) = o(this(p)).
    Matrix concat(const Matrix& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
    }
    double determinant() const { return a * d - b * c; }
    // The inverse; a singular matrix inverts to all zeros (which maps everything to one point).
    Matrix inverted() const;
    void translate(double x, double y) { tx += x; ty += y; }
    void scale(double sx, double sy) { a *= sx; b *= sy; c *= sx; d *= sy; tx *= sx; ty *= sy; }
    // Rotates after the current transform, by an angle in radians.
    void rotate(double radians);
    bool operator==(const Matrix&) const = default;
    // Axis-aligned bounds of a rectangle mapped through this matrix.
    Rectangle transformRect(const Rectangle& r) const;
};

inline Rectangle Rectangle::united(const Rectangle& o) const {
    if (o.isEmpty()) return *this;
    if (isEmpty()) return o;
    double x0 = std::fmin(x, o.x), y0 = std::fmin(y, o.y);
    double x1 = std::fmax(right(), o.right()), y1 = std::fmax(bottom(), o.bottom());
    return {x0, y0, x1 - x0, y1 - y0};
}

inline Matrix Matrix::inverted() const {
    double det = determinant();
    if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

inline void Matrix::rotate(double r) {
    double cs = std::cos(r), sn = std::sin(r);
    *this = concat({cs, sn, -sn, cs, 0, 0});
}

inline Rectangle Matrix::transformRect(const Rectangle& r) const {
    Point p[4] = {apply(r.x, r.y), apply(r.right(), r.y), apply(r.x, r.bottom()), apply(r.right(), r.bottom())};
    double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::fmin(x0, q.x); x1 = std::fmax(x1, q.x);
        y0 = std::fmin(y0, q.y); y1 = std::fmax(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace kit
