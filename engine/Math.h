/*
 * Defines the scalar helpers and the small value types for vectors, colours, rotations and
 * transforms; the longer quaternion and matrix routines are declared here and defined in
 * engine/Math.cpp. Default values are usable as they are: zero vectors, opaque black, the identity
 * rotation and the identity matrix. Arithmetic returns new values, and the Lerp and Slerp
 * functions hold t within 0 to 1. Matrix4 combines position, rotation and scale, while Quaternion
 * handles rotation alone and is expected to have unit length.
 */
#pragma once
// World math: single precision, left-handed, Y up. Yaw turns clockwise seen from above:
// yaw 0 faces +Z, 90 faces +X, 180 -Z, 270 -X. Euler angles are degrees applied Z, then X, then Y.
#include <cmath>

namespace Engine {

namespace Mathf {
inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// Lengths at or around this size count as zero when normalising, which keeps tiny vectors from
// being blown up into random directions.
inline constexpr float Epsilon = 1e-6f;

// Exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> -0).
inline float RoundHalfEven(float v) { return std::nearbyint(v); }
inline double RoundHalfEven(double v) { return std::nearbyint(v); }
// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The value must fit an int, as
// the cast is undefined otherwise.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// Expects lo <= hi; the low bound is tested first. NaN fails both comparisons and passes through
// unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Runs past the ends: from 10 to 20 with t = 1.5 this gives 25, where Lerp stops at 20.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute. Once both values are 128 or more, neighbouring floats lie further
// apart than 1e-5, so the default then amounts to exact equality.
inline bool Approximately(float a, float b, float tolerance = 1e-5f) { return std::fabs(a - b) <= tolerance; }
// Wraps into [0, 360).
inline float Repeat360(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and the next step lifts it to 270.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative such as -1e-9 plus 360 rounds to exactly 360, which has to become 0.
    return r >= 360.0f ? 0.0f : r;
}
}  // namespace Mathf

struct Vector2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Exact comparison per component; use Mathf::Approximately on the components of computed
    // values.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are merely compared; compare it with a squared limit.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // Too short a vector gives zero, not a unit vector, so callers that need a direction must
        // check for it.
        return m > Mathf::Epsilon ? *this / m : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        float m = Magnitude();
        // The zero result doubles as a failure signal: AngleAxis and LookRotation test for a
        // squared length of exactly 0.
        return m > Mathf::Epsilon ? *this / m : Vector3{};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Left-handed: Cross(Right, Up) = Forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // Swapping the operands flips the sign. Parallel inputs give zero, which is how
        // LookRotation notices a forward along `up`.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Multiplies axis by axis; this is how scales are combined down a hierarchy.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    // Moves at most maxDelta and lands exactly on the target: from 0 to 10 in steps of 3 it passes
    // 3, 6 and 9, then returns 10. A negative maxDelta moves away.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // The second test prevents a division by zero when the points coincide and maxDelta is
        // negative.
        if (m <= maxDelta || m < Mathf::Epsilon) return target;
        return current + d / m * maxDelta;
    }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
};

// Channels are not clamped, so sums can exceed 1. The alpha default of 1 makes a plain Color
// opaque black.
struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Alpha is scaled with the rest: White() * 0.5 is half transparent as well as grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return x + (y - x) * t;
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Differs from a default Color, whose alpha is 1.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// For a unit value, x, y, z are the axis times the sine of half the angle and w is the cosine of
// that half. Negating the four numbers gives the same rotation, yet == calls the two different.
struct Quaternion {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {}; }
    // Rotation of `degrees` about `axis`; positive turns clockwise looking along the axis
    // (so yaw about +Y turns +Z towards +X).
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Z, then X, then Y (degrees).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Turns at an even speed from a to b by the shorter way.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // Blends the components directly and renormalises: cheaper than Slerp, but the turning speed
    // varies over t when the rotations are far apart.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // For unit quaternions this is the cosine of half the angle between them, negative when one
    // should be negated before blending.
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    // Just flips the axis, which is the inverse for unit length alone; normalise first if the
    // length may have drifted.
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

    Quaternion Normalized() const;
    // Degrees in [0, 360) that Euler() turns back into this rotation.
    Vector3 EulerAngles() const;

    // Composition: (a * b) applies b first, then a.
    Quaternion operator*(Quaternion o) const {
        // The result is not renormalised, so rounding builds up over long chains; callers that
        // store a product normalise it.
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates v; the quaternion must have unit length.
    Vector3 operator*(Vector3 v) const;
};

// Column-major 4x4 matrix for the few places that need a full transform.
struct Matrix4 {
    // Stored column after column, so elements 12, 13 and 14 hold the translation.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Row 0, column 3 maps to element 12. Indices are not checked and must be 0 to 3.
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
    // The right operand is applied to a point first, as with quaternions.
    Matrix4 operator*(const Matrix4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    // Ignores translation; use MultiplyPoint for positions.
    Vector3 MultiplyVector(Vector3 v) const;
    // General inverse; identity when singular.
    Matrix4 Inverse() const;
};

}  // namespace Engine
