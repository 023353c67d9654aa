/*
 * Plain value types for 2D geometry, and the functions that carry rectangles through transforms. A
 * Matrix is chained with then in the order the steps apply and undone with inverted;
 * transformedBounds and united turn the results back into axis-aligned boxes.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Point {
    float x = 0;
    float y = 0;
    bool operator==(const Point&) const = default;
};

struct Rectangle {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float left() const { return x; }
    float top() const { return y; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(float px, float py) const {
        // The right and bottom edges are outside, so a point on the border of two adjoining
        // rectangles hits just one, and an empty rectangle contains nothing.
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    Rectangle intersection(const Rectangle& o) const {
        float l = std::max(left(), o.left()), t = std::max(top(), o.top());
        float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that merely touch count as not overlapping, and the result then has zero
        // size.
        if (r <= l || b <= t) return {l, t, 0, 0};
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rectangle&) const = default;
};

// 2D affine transform, Flash/Starling style: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point transform(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // this, then other (the result maps through this first, then through other).
    Matrix then(const Matrix& o) const {
        // Order matters: scaling by 2 then moving by 10 gives tx 10, while moving first gives tx
        // 20.
        return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
                c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
    }

    Matrix inverted() const {
        float det = a * d - b * c;
        // A flattened transform cannot be undone; the all-zero matrix avoids dividing by zero and
        // sends every point to (0, 0).
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    bool operator==(const Matrix&) const = default;
};

// The axis-aligned box around a rectangle after a transform (its four corners mapped).
inline Rectangle transformedBounds(const Matrix& m, const Rectangle& r) {
    const Point corners[4] = {m.transform({r.left(), r.top()}), m.transform({r.right(), r.top()}),
                              m.transform({r.left(), r.bottom()}),
                              m.transform({r.right(), r.bottom()})};
    float l = corners[0].x, t = corners[0].y, rt = l, b = t;
    // Taking the extremes also keeps sizes positive under mirroring: a width of 10 from x 0 with a
    // = -1 gives x -10, width 10.
    for (const Point& p : corners) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        rt = std::max(rt, p.x);
        b = std::max(b, p.y);
    }
    return {l, t, rt - l, b - t};
}

// The smallest rectangle holding both.
inline Rectangle united(const Rectangle& a, const Rectangle& b) {
    // Empty rectangles count too: a zero one at the origin joined with {5, 5, 2, 2} gives {0, 0,
    // 7, 7}.
    const float l = std::min(a.left(), b.left()), t = std::min(a.top(), b.top());
    return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}

}  // namespace engine
