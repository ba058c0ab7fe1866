/*
 * Builds rotations from angles or directions, blends and compares them, turns them back into Euler
 * angles, and composes, applies and inverts 4x4 transforms. A 3x3 matrix is the shared middle
 * form: EulerAngles and TRS go from quaternion to matrix, LookRotation goes the other way. No
 * state is kept between calls. Degenerate input such as a zero axis, a zero forward, a near-zero
 * quaternion or a singular matrix gives the identity instead of a division by zero.
 */
#include "engine/Math.h"

#include <algorithm>

namespace Engine {
namespace {

// Indexed r[row][column]; the columns are where the X, Y and Z axes end up after the rotation.
struct Mat3 {
    float r[3][3];
};

// Needs a unit quaternion, so callers normalise first. Yaw 90 is (0, 0.707, 0, 0.707): yy and wy
// are 0.5, so r[0][2] is 1 and r[2][2] is 0, which sends +Z to +X.
Mat3 toMatrix(Quaternion q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
             {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
             {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}

// Picks the branch whose component is large, so the divisor s (four times that component) stays
// well away from zero. A half turn about Y has diagonal (-1, 1, -1) and trace -1; the Y branch
// gets s = 4 and y = 1, where the trace branch would take the root of 0.
Quaternion fromMatrix(const Mat3& m) {
    const float trace = m.r[0][0] + m.r[1][1] + m.r[2][2];
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m.r[2][1] - m.r[1][2]) / s, (m.r[0][2] - m.r[2][0]) / s, (m.r[1][0] - m.r[0][1]) / s, 0.25f * s};
    } else if (m.r[0][0] > m.r[1][1] && m.r[0][0] > m.r[2][2]) {
        float s = std::sqrt(1.0f + m.r[0][0] - m.r[1][1] - m.r[2][2]) * 2;
        q = {0.25f * s, (m.r[0][1] + m.r[1][0]) / s, (m.r[0][2] + m.r[2][0]) / s, (m.r[2][1] - m.r[1][2]) / s};
    } else if (m.r[1][1] > m.r[2][2]) {
        float s = std::sqrt(1.0f + m.r[1][1] - m.r[0][0] - m.r[2][2]) * 2;
        q = {(m.r[0][1] + m.r[1][0]) / s, 0.25f * s, (m.r[1][2] + m.r[2][1]) / s, (m.r[0][2] - m.r[2][0]) / s};
    } else {
        float s = std::sqrt(1.0f + m.r[2][2] - m.r[0][0] - m.r[1][1]) * 2;
        q = {(m.r[0][2] + m.r[2][0]) / s, (m.r[1][2] + m.r[2][1]) / s, 0.25f * s, (m.r[1][0] - m.r[0][1]) / s};
    }
    return q.Normalized();
}

// Snaps values within rounding noise of a whole degree, so 90 stays 90 and not 89.99999.
float tidyDegrees(float degrees) {
    float wrapped = Mathf::Repeat360(degrees);
    float whole = std::nearbyint(wrapped);
    if (std::fabs(wrapped - whole) < 1e-3f) wrapped = whole;
    // 359.9996 snaps up to 360 above and has to leave as 0 to stay inside [0, 360).
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    // A quaternion stores half the angle: 90 degrees gives the sine and cosine of 45, both 0.707.
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return (AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward())).Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    // The operand order matters: Cross(Up, Forward) is Right. Swapped, the basis would be mirrored
    // and no longer a rotation.
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0.0f) {
        // Looking straight along `up`: any right-hand side will do; pick a stable one.
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Forward(), f).Normalized();
        if (r.SqrMagnitude() == 0.0f) r = Vector3::Right();
    }
    // f and r are perpendicular unit vectors, so u is already unit length. It replaces the
    // caller's `up`, which need not be perpendicular to forward.
    Vector3 u = Vector3::Cross(f, r);
    Mat3 m{{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}};
    return fromMatrix(m);
}

Quaternion Quaternion::Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < Mathf::Epsilon) return Identity();
    return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping one when the dot is negative makes the blend take
    // the shorter way round.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Above 0.9995 theta is under about 1.8 degrees and the division by sin(theta) loses
    // precision, while the straight blend is practically the same.
    if (d > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
    float s = std::sin(theta);
    // Weights run from (1, 0) at t = 0 to (0, 1) at t = 1. Halfway between rotations 90 degrees
    // apart theta is 45, and both weights are 0.541.
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, so the result lies in 0 to 180. Identity
    // against yaw 90 has dot 0.707, whose arc cosine is 45, doubled to 90.
    float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    return 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

Vector3 Quaternion::EulerAngles() const {
    Mat3 m = toMatrix(Normalized());
    // For R = Ry * Rx * Rz: m[1][2] = -sin(x).
    float sx = std::clamp(-m.r[1][2], -1.0f, 1.0f);
    // The arc sine keeps pitch within -90 to 90, so a pitch of -30 is returned as 330, and an
    // input pitch beyond 90 comes back as another triple for the same rotation.
    float ex = std::asin(sx);
    float ey, ez;
    // Both pairs below carry a factor cos(x) that cancels in atan2; past a pitch of about 89.2
    // degrees it is too close to zero to divide out.
    if (std::fabs(sx) < 0.9999f) {
        ey = std::atan2(m.r[0][2], m.r[2][2]);
        ez = std::atan2(m.r[1][0], m.r[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        ey = std::atan2(-m.r[2][0], m.r[0][0]);
        ez = 0.0f;
    }
    return {tidyDegrees(ex * Mathf::Rad2Deg), tidyDegrees(ey * Mathf::Rad2Deg), tidyDegrees(ez * Mathf::Rad2Deg)};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    // Works without a matrix but counts on a unit quaternion; any other length would distort the
    // result.
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Matrix4 Matrix4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    // Scale multiplies the columns, so a point is scaled first, then rotated, then moved by p.
    Mat3 r = toMatrix(q.Normalized());
    Matrix4 out;
    for (int row = 0; row < 3; ++row) {
        out.At(row, 0) = r.r[row][0] * s.x;
        out.At(row, 1) = r.r[row][1] * s.y;
        out.At(row, 2) = r.r[row][2] * s.z;
        out.At(row, 3) = 0;
    }
    out.At(0, 3) = p.x;
    out.At(1, 3) = p.y;
    out.At(2, 3) = p.z;
    out.At(3, 0) = out.At(3, 1) = out.At(3, 2) = 0;
    out.At(3, 3) = 1;
    return out;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += At(r, k) * o.At(k, c);
            out.At(r, c) = sum;
        }
    return out;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
    float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
    float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
    float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // Matrices from TRS give w = 1 and skip the division; a w of 0 skips it too, since there is
    // nothing to divide by.
    if (w != 0.0f && w != 1.0f) return {x / w, y / w, z / w};
    return {x, y, z};
}

// Leaves out the translation column, so directions and offsets are turned and scaled but not
// moved.
Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4 Matrix4::Inverse() const {
    // Gauss-Jordan with partial pivoting; doubles keep deep hierarchies accurate.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = At(r, c);
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        // Takes the largest entry as pivot. A yaw of 90 has about 0 at the top of column 0, so row
        // 2 is swapped up instead of dividing by it.
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // The limit is absolute, so an axis scaled below 1e-12 counts as singular as well.
        if (std::fabs(a[pivot][col]) < 1e-12) return Identity();
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
        double inv = 1.0 / a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] *= inv;
        // Clears the column above and below the pivot, so no back substitution is needed and the
        // right half ends up as the inverse.
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            double f = a[r][col];
            if (f == 0.0) continue;
            for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
        }
    }
    Matrix4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.At(r, c) = static_cast<float>(a[r][c + 4]);
    return out;
}

}  // namespace Engine
