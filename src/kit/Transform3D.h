#pragma once

#include <QMetaType>
#include <QTransform>

// A 4 x 4 layer transform in the row-vector convention: a point is the row [x y z 1] and is
// mapped by p * M, so m41, m42, m43 translate and m14, m24, m34 are the perspective entries
// (w = x * m14 + y * m24 + z * m34 + m44). concat(a, b) applies a first, then b.
struct Transform3D
{
    double m11 = 1, m12 = 0, m13 = 0, m14 = 0;
    double m21 = 0, m22 = 1, m23 = 0, m24 = 0;
    double m31 = 0, m32 = 0, m33 = 1, m34 = 0;
    double m41 = 0, m42 = 0, m43 = 0, m44 = 1;

    static Transform3D identity() { return {}; }
    static Transform3D translation(double tx, double ty, double tz = 0);
    static Transform3D scaling(double sx, double sy, double sz = 1);
    // Rotation by `angle` radians about the axis (x, y, z); the zero axis gives the identity.
    static Transform3D rotation(double angle, double x, double y, double z);

    bool isIdentity() const { return *this == Transform3D(); }
    // The mapping of the z = 0 plane into the parent's plane (z dropped), as a projective
    // 2-D transform in the same row-vector convention as QTransform.
    QTransform flattened() const;

    friend bool operator==(const Transform3D &, const Transform3D &) = default;
};

Q_DECLARE_METATYPE(Transform3D)

Transform3D concat(const Transform3D &a, const Transform3D &b);
Transform3D translate(const Transform3D &t, double tx, double ty, double tz = 0);
Transform3D scale(const Transform3D &t, double sx, double sy, double sz = 1);
Transform3D rotate(const Transform3D &t, double angle, double x, double y, double z);
// Entry by entry: exact for translations and scales.
Transform3D interpolateEntries(const Transform3D &a, const Transform3D &b, double fraction);

// The parts a transform is taken apart into, so that a key path such as "transform.scale" or
// "transform.rotation.x" can replace one of them: points are scaled, rotated about x, then y,
// then z, translated, and last given the perspective entries.
struct TransformParts
{
    double scaleX = 1, scaleY = 1, scaleZ = 1;
    double rotationX = 0, rotationY = 0, rotationZ = 0;
    double translateX = 0, translateY = 0, translateZ = 0;
    double perspective14 = 0, perspective24 = 0, perspective34 = 0;

    static TransformParts of(const Transform3D &t);
    Transform3D compose() const;
};
