/*
 * Implements the rotations and 4x4 matrices behind the engine's vector types. Quaternions are
 * built from angles or directions, pass through a matrix to be read back as Euler angles, and are
 * blended along the shorter arc. Products apply the right-hand factor first, for quaternions and
 * matrices alike. Degenerate input such as a zero direction or a singular matrix mostly falls back
 * to identity or a substitute axis.
 */
#include "platform/engine/Math.h"

#include <algorithm>

namespace crash {

// Shifts by 180, takes the remainder and shifts back: 270 becomes 450, then 90, then -90. fmod
// keeps the sign of its input, so a negative remainder needs one more turn: -190 gives -10, then
// 350, then 170. An input of 180 comes out as -180.
float WrapAngle(float degrees) {
  float a = std::fmod(degrees + 180.0f, 360.0f);
  if (a < 0) a += 360.0f;
  return a - 180.0f;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const Vec3 n = axis.Normalized();
  const float half = degrees * kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
  // The rightmost factor acts first, which gives the order Z, X, Y. EulerAngles relies on this
  // same order.
  return AngleAxis(d.y, Vec3::Up()) * AngleAxis(d.x, Vec3::Right()) * AngleAxis(d.z, Vec3::Forward());
}

Quat Quat::Normalized() const {
  const float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len < 1e-12f) return Identity();
  return {x / len, y / len, z / len, w / len};
}

Vec3 Quat::EulerAngles() const {
  // Decomposes R = Ry * Rx * Rz; see the axis convention at the top of Math.h.
  const Mat4 r = Mat4::FromRotation(Normalized());
  auto at = [&](int row, int col) { return r.m[col][row]; };
  // This element equals -sin(x). Rounding can push it just past 1, where asin would return NaN,
  // hence the clamp.
  const float sx = Clamp(-at(1, 2), -1.0f, 1.0f);
  float ex, ey, ez;
  // With x near 90 or -90 degrees, the Y and Z turns share one axis and cannot be told apart, so Z
  // is set to 0 and Y takes the whole turn.
  if (std::fabs(sx) > 0.99999f) {
    ex = std::asin(sx);
    ez = 0;
    ey = std::atan2(-at(2, 0), at(0, 0));
  } else {
    ex = std::asin(sx);
    ey = std::atan2(at(0, 2), at(2, 2));
    ez = std::atan2(at(1, 0), at(1, 1));
  }
  auto positive = [](float rad) {
    float deg = std::fmod(rad * kRad2Deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which is folded to 0 to keep the
    // range half-open.
    return deg >= 360.0f ? 0.0f : deg;
  };
  return {positive(ex), positive(ey), positive(ez)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() < 1e-12f) return Identity();
  Vec3 r = Cross(up, f);
  // When `up` is parallel to `forward` their cross product vanishes, so +Z stands in for `up`, or
  // +X becomes the right axis if `forward` lies along Z itself.
  if (r.SqrLength() < 1e-12f) r = Cross(Vec3::Forward(), f).SqrLength() > 1e-12f ? Cross(Vec3::Forward(), f) : Vec3::Right();
  r = r.Normalized();
  const Vec3 u = Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  const float trace = r.x + u.y + f.z;
  Quat q;
  // Each branch solves for a component that is large enough first, since s is four times that
  // component and divides the others. For forward = +X the trace is 1, s is about 2.83, and y and
  // w both come out near 0.707: 90 degrees about Y.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.Normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = from.Normalized(), b = to.Normalized();
  const float d = Dot(a, b);
  if (d > 0.999999f) return Identity();
  // Opposite directions leave the cross product without a usable axis, so any perpendicular one
  // serves for the half turn; +Y replaces +X when `a` lies along X.
  if (d < -0.999999f) {
    Vec3 axis = Cross(Vec3::Right(), a);
    if (axis.SqrLength() < 1e-6f) axis = Cross(Vec3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vec3 c = Cross(a, b);
  // The cross product has length sin(angle) and 1 + d is 1 + cos(angle), whose ratio is tan(angle
  // / 2), so normalising yields the half-angle quaternion without trigonometry. A zero vector as
  // input ends up as identity.
  return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Angle(const Quat& a, const Quat& b) {
  // atan2 of the relative rotation stays exact for tiny angles, where acos of a dot does not.
  const Quat d = a.Normalized().Inverse() * b.Normalized();
  const float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // q and -q are the same rotation; fabs treats them alike and keeps the result within 0 to 180.
  return 2.0f * std::atan2(v, std::fabs(d.w)) * kRad2Deg;
}

Quat Slerp(const Quat& a, const Quat& b0, float t) {
  Quat b = b0;
  float d = Dot(a, b);
  // Negating b leaves its rotation unchanged but makes the blend take the shorter arc.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // For nearly equal rotations sin(theta) approaches 0 and the division below would lose
  // precision, so a normalised linear blend is used.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Also keeps the division below away from zero. With 90 degrees to go and a limit of 30, t is
  // 1/3; min stops it from passing the target.
  if (angle < 1e-4f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Mat4 Mat4::Translation(Vec3 t) {
  Mat4 r;
  r.m[3][0] = t.x; r.m[3][1] = t.y; r.m[3][2] = t.z;
  return r;
}

// Expects a unit quaternion and does not normalise, which is why EulerAngles does so before
// calling. Each column is where the matching axis ends up.
Mat4 Mat4::FromRotation(const Quat& q) {
  Mat4 r;
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.m[0][0] = 1 - 2 * (yy + zz); r.m[0][1] = 2 * (xy + wz);     r.m[0][2] = 2 * (xz - wy);
  r.m[1][0] = 2 * (xy - wz);     r.m[1][1] = 1 - 2 * (xx + zz); r.m[1][2] = 2 * (yz + wx);
  r.m[2][0] = 2 * (xz + wy);     r.m[2][1] = 2 * (yz - wx);     r.m[2][2] = 1 - 2 * (xx + yy);
  return r;
}

Mat4 Mat4::ScaleMatrix(Vec3 s) {
  Mat4 r;
  r.m[0][0] = s.x; r.m[1][1] = s.y; r.m[2][2] = s.z;
  return r;
}

Mat4 Mat4::TRS(Vec3 t, const Quat& q, Vec3 s) {
  Mat4 r = FromRotation(q);
  // Scaling the rotation's columns equals multiplying by a scale matrix on the right: points are
  // scaled, then rotated, then moved.
  for (int row = 0; row < 3; ++row) {
    r.m[0][row] *= s.x; r.m[1][row] *= s.y; r.m[2][row] *= s.z;
  }
  r.m[3][0] = t.x; r.m[3][1] = t.y; r.m[3][2] = t.z;
  return r;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
  const Vec3 f = (target - eye).Normalized();
  Vec3 s = Cross(f, up).Normalized();
  // Looking straight along `up` leaves no sideways axis, so +Z takes its place.
  if (s.SqrLength() < 1e-12f) s = Cross(f, Vec3::Forward()).Normalized();
  const Vec3 u = Cross(s, f);
  Mat4 r;
  // The camera axes go into rows, not columns, which inverts the camera's rotation; the dot
  // products below then bring the eye to the origin. From (0, 0, 5) looking at the origin, the
  // target lands at z = -5.
  r.m[0][0] = s.x; r.m[1][0] = s.y; r.m[2][0] = s.z;
  r.m[0][1] = u.x; r.m[1][1] = u.y; r.m[2][1] = u.z;
  r.m[0][2] = -f.x; r.m[1][2] = -f.y; r.m[2][2] = -f.z;
  r.m[3][0] = -Dot(s, eye); r.m[3][1] = -Dot(u, eye); r.m[3][2] = Dot(f, eye);
  return r;
}

Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
  const float t = 1.0f / std::tan(fovY * kDeg2Rad * 0.5f);
  Mat4 r;
  r.m[0][0] = t / aspect; r.m[1][1] = t;
  // The -1 copies -z into w, so the later divide by w shrinks distant things and maps the near
  // plane to -1 and the far plane to 1.
  r.m[2][2] = (f + n) / (n - f); r.m[2][3] = -1;
  r.m[3][2] = 2 * f * n / (n - f); r.m[3][3] = 0;
  return r;
}

// Maps the box linearly onto -1 to 1 on each axis; w stays 1. Each pair of bounds must differ, as
// their difference is a divisor.
Mat4 Mat4::Orthographic(float l, float r_, float b, float t, float n, float f) {
  Mat4 r;
  r.m[0][0] = 2 / (r_ - l); r.m[1][1] = 2 / (t - b); r.m[2][2] = -2 / (f - n);
  r.m[3][0] = -(r_ + l) / (r_ - l); r.m[3][1] = -(t + b) / (t - b); r.m[3][2] = -(f + n) / (f - n);
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row)
      r.m[c][row] = m[0][row] * o.m[c][0] + m[1][row] * o.m[c][1] + m[2][row] * o.m[c][2] + m[3][row] * o.m[c][3];
  return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
          m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

// w = 1 picks up the translation, while w = 0 below leaves it out. The resulting w is dropped
// without a divide, so a projection needs the Vec4 product instead.
Vec3 Mat4::TransformPoint(Vec3 p) const { return ((*this) * Vec4(p, 1)).Xyz(); }
Vec3 Mat4::TransformVector(Vec3 v) const { return ((*this) * Vec4(v, 0)).Xyz(); }

Mat4 Mat4::Transposed() const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) r.m[c][row] = m[row][c];
  return r;
}

// Divides the matrix of cofactors, already transposed, by the determinant. Indices are flat and
// column-major: a[4 * column + row].
Mat4 Mat4::Inverse() const {
  const float* a = Data();
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Reuses the first row of cofactors against the matrix's first column.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A matrix too close to singular returns identity, not an error. Tiny scales count too: 1e-7 on
  // all three axes gives a determinant of 1e-21.
  if (std::fabs(det) < 1e-20f) return r;
  det = 1.0f / det;
  float* out = &r.m[0][0];
  for (int i = 0; i < 16; ++i) out[i] = inv[i] * det;
  return r;
}

}  // namespace crash
