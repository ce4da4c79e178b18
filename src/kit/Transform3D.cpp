/*
 * Builds, combines and takes apart 4 x 4 transforms. The matrix work goes through plain arrays,
 * filled by toRows() and read back by fromRows(), so products can be written as loops.
 * TransformParts::of() splits a matrix into scale, rotation, translation and perspective, and
 * compose() multiplies them back in that order; the two must keep to the same order, or changing
 * one part would disturb the others.
 */
#include "Transform3D.h"

#include <algorithm>
#include <cmath>

namespace {

Transform3D fromRows(const double (&r)[4][4])
{
    Transform3D t;
    t.m11 = r[0][0]; t.m12 = r[0][1]; t.m13 = r[0][2]; t.m14 = r[0][3];
    t.m21 = r[1][0]; t.m22 = r[1][1]; t.m23 = r[1][2]; t.m24 = r[1][3];
    t.m31 = r[2][0]; t.m32 = r[2][1]; t.m33 = r[2][2]; t.m34 = r[2][3];
    t.m41 = r[3][0]; t.m42 = r[3][1]; t.m43 = r[3][2]; t.m44 = r[3][3];
    return t;
}

void toRows(const Transform3D &t, double (&r)[4][4])
{
    r[0][0] = t.m11; r[0][1] = t.m12; r[0][2] = t.m13; r[0][3] = t.m14;
    r[1][0] = t.m21; r[1][1] = t.m22; r[1][2] = t.m23; r[1][3] = t.m24;
    r[2][0] = t.m31; r[2][1] = t.m32; r[2][2] = t.m33; r[2][3] = t.m34;
    r[3][0] = t.m41; r[3][1] = t.m42; r[3][2] = t.m43; r[3][3] = t.m44;
}

// Expansion along the first row. The sign of the result tells whether the three rows contain a
// mirroring, and zero means they cannot be inverted.
double det3(const double (&a)[3][3])
{
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1])
         - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
         + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

} // namespace

Transform3D Transform3D::translation(double tx, double ty, double tz)
{
    Transform3D t;
    t.m41 = tx;
    t.m42 = ty;
    t.m43 = tz;
    return t;
}

Transform3D Transform3D::scaling(double sx, double sy, double sz)
{
    Transform3D t;
    t.m11 = sx;
    t.m22 = sy;
    t.m33 = sz;
    return t;
}

Transform3D Transform3D::rotation(double angle, double x, double y, double z)
{
    // The formula below holds for a unit axis only, so the axis is scaled to length 1; a zero axis
    // has no direction and would divide by zero.
    const double len = std::sqrt(x * x + y * y + z * z);
    if (len == 0)
        return {};
    x /= len;
    y /= len;
    z /= len;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double k = 1 - c;
    Transform3D t;
    // The sine terms carry the signs for row vectors: a quarter turn about z gives m12 = 1 and m21
    // = -1, which takes (1, 0) to (0, 1).
    t.m11 = c + x * x * k;
    t.m12 = x * y * k + z * s;
    t.m13 = x * z * k - y * s;
    t.m21 = x * y * k - z * s;
    t.m22 = c + y * y * k;
    t.m23 = y * z * k + x * s;
    t.m31 = x * z * k + y * s;
    t.m32 = y * z * k - x * s;
    t.m33 = c + z * z * k;
    return t;
}

QTransform Transform3D::flattened() const
{
    // The third row is multiplied by z = 0 and the third column yields the dropped z, so neither
    // is needed.
    return QTransform(m11, m12, m14, m21, m22, m24, m41, m42, m44);
}

Transform3D concat(const Transform3D &a, const Transform3D &b)
{
    double x[4][4], y[4][4], r[4][4];
    toRows(a, x);
    toRows(b, y);
    // A row-by-column product; with points as rows on the left, the left factor acts first.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i][j] = x[i][0] * y[0][j] + x[i][1] * y[1][j] + x[i][2] * y[2][j] + x[i][3] * y[3][j];
    return fromRows(r);
}

// The new part is applied first, before the given transform.
Transform3D translate(const Transform3D &t, double tx, double ty, double tz)
{
    return concat(Transform3D::translation(tx, ty, tz), t);
}

Transform3D scale(const Transform3D &t, double sx, double sy, double sz)
{
    // Scaling translation(10, 0) by 2 takes x = 1 to 2 and then to 12, so the translation itself
    // is not scaled.
    return concat(Transform3D::scaling(sx, sy, sz), t);
}

Transform3D rotate(const Transform3D &t, double angle, double x, double y, double z)
{
    return concat(Transform3D::rotation(angle, x, y, z), t);
}

// Rotations are not kept on the way: halfway between no turn and a half turn about z, m11 and m22
// are 0 and the plane collapses.
Transform3D interpolateEntries(const Transform3D &a, const Transform3D &b, double fraction)
{
    double x[4][4], y[4][4], r[4][4];
    toRows(a, x);
    toRows(b, y);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i][j] = x[i][j] + (y[i][j] - x[i][j]) * fraction;
    return fromRows(r);
}

TransformParts TransformParts::of(const Transform3D &t)
{
    TransformParts p;
    double a[3][3] = {{t.m11, t.m12, t.m13}, {t.m21, t.m22, t.m23}, {t.m31, t.m32, t.m33}};
    p.translateX = t.m41;
    p.translateY = t.m42;
    p.translateZ = t.m43;

    // The perspective column is the linear part times the perspective entries.
    const double d = det3(a);
    // A linear part without an inverse leaves the perspective entries at 0, as there is no unique
    // solution.
    if (d != 0) {
        const double col[3] = {t.m14, t.m24, t.m34};
        double solved[3];
        for (int k = 0; k < 3; ++k) {
            double m[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    m[i][j] = j == k ? col[i] : a[i][j];
            // Cramer's rule: column k is replaced by the perspective column and the determinants
            // are divided.
            solved[k] = det3(m) / d;
        }
        p.perspective14 = solved[0];
        p.perspective24 = solved[1];
        p.perspective34 = solved[2];
    }

    // Scaling comes before rotation, so each row is a unit row of the rotation times one scale,
    // and its length is that scale.
    double s[3];
    for (int i = 0; i < 3; ++i)
        s[i] = std::sqrt(a[i][0] * a[i][0] + a[i][1] * a[i][1] + a[i][2] * a[i][2]);
    // A rotation has determinant 1, so a mirroring has to go into the scales, and all three are
    // negated. Mirroring in x alone thus comes back as scales of -1 and a half turn about x, which
    // compose to the same matrix.
    if (d < 0)
        for (double &v : s)
            v = -v;
    for (int i = 0; i < 3; ++i)
        if (s[i] != 0)
            for (int j = 0; j < 3; ++j)
                a[i][j] /= s[i];
    p.scaleX = s[0];
    p.scaleY = s[1];
    p.scaleZ = s[2];

    // a = Rx * Ry * Rz: a13 = -sin(ry), a23 = sin(rx) cos(ry), a33 = cos(rx) cos(ry),
    // a12 = cos(ry) sin(rz), a11 = cos(ry) cos(rz).
    const double sy = std::clamp(-a[0][2], -1.0, 1.0);
    p.rotationY = std::asin(sy);
    // At a quarter turn about y the x and z rotations share one axis and only their combination
    // can be read. It is all given to x, with z at 0.
    if (std::abs(sy) < 1 - 1e-12) {
        p.rotationX = std::atan2(a[1][2], a[2][2]);
        p.rotationZ = std::atan2(a[0][1], a[0][0]);
    } else {
        p.rotationX = std::atan2(-a[2][1], a[1][1]);
        p.rotationZ = 0;
    }
    return p;
}

Transform3D TransformParts::compose() const
{
    Transform3D m = Transform3D::scaling(scaleX, scaleY, scaleZ);
    // A zero angle would only multiply by the identity, so it is skipped. Each concat() appends
    // its step after those already in m.
    if (rotationX != 0)
        m = concat(m, Transform3D::rotation(rotationX, 1, 0, 0));
    if (rotationY != 0)
        m = concat(m, Transform3D::rotation(rotationY, 0, 1, 0));
    if (rotationZ != 0)
        m = concat(m, Transform3D::rotation(rotationZ, 0, 0, 1));
    m = concat(m, Transform3D::translation(translateX, translateY, translateZ));
    if (perspective14 != 0 || perspective24 != 0 || perspective34 != 0) {
        Transform3D persp;
        persp.m14 = perspective14;
        persp.m24 = perspective24;
        persp.m34 = perspective34;
        m = concat(m, persp);
    }
    return m;
}
