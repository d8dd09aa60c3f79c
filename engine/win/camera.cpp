// The camera and its matrix helpers.
#include "win/camera.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "win/controller.h"

namespace tess {

namespace {

using Matrix4d = std::array<double, 16>;
using Vec3d = std::array<double, 3>;

// Used only to turn the field of view from degrees into the half angle in radians: fov·π/360 is
// half of fov·π/180.
constexpr double kPi = 3.14159265358979323846;
// Reciprocal used for a zero direction component in box tests.
constexpr double kInfiniteReciprocal = 1e6;

// The helpers below compute in double and narrow to float only when a result is returned, so long
// products and the inverse lose less precision.
Matrix4d to_double(const Matrix& m) {
    Matrix4d d{};
    for (size_t i = 0; i < 16; ++i) d[i] = m[i];
    return d;
}

Matrix to_float(const Matrix4d& m) {
    Matrix f{};
    for (size_t i = 0; i < 16; ++i) f[i] = static_cast<float>(m[i]);
    return f;
}

// Applies a first, then b (column-major: b · a).
Matrix4d mul_d(const Matrix4d& a, const Matrix4d& b) {
    // Column-major: element (row, col) sits at col·4 + row. mul_d(view, projection) therefore
    // yields projection·view, the order a point takes when view is applied first.
    Matrix4d r{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += b[k * 4 + row] * a[col * 4 + k];
            r[col * 4 + row] = sum;
        }
    return r;
}

// Inverse by cofactors; false for a singular matrix.
bool invert_d(const Matrix4d& m, Matrix4d& out) {
    // Each inv entry is the signed cofactor of the transposed position, so inv is the adjugate; it
    // is divided by the determinant, expanded along the first column m[0] to m[3], at the end.
    Matrix4d inv{};
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // A zero, infinite or NaN determinant leaves out unchanged and returns false; a tiny non-zero
    // one is still divided by.
    if (det == 0 || !std::isfinite(det)) return false;
    for (double& v : inv) v /= det;
    out = inv;
    return true;
}

// (x, y, z, w) transformed by m.
std::array<double, 4> apply_d(const Matrix4d& m, double x, double y, double z, double w) {
    std::array<double, 4> r{};
    for (int row = 0; row < 4; ++row) r[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row] * w;
    return r;
}

Vec3d sub(const Vec3d& a, const Vec3d& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3d cross(const Vec3d& a, const Vec3d& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3d normalised(const Vec3d& v) {
    const double length = std::sqrt(dot(v, v));
    return length > 0 ? Vec3d{v[0] / length, v[1] / length, v[2] / length} : v;
}
Vec3d widen(const Vec3f& v) { return {v[0], v[1], v[2]}; }

}  // namespace

Matrix perspective_matrix(double fov, double aspect, double near, double far) {
    // fov is the full vertical angle in degrees. For fov 90 and near 1, top = tan 45° = 1, so m[5]
    // = 1, and with aspect 2, m[0] = 0.5; m[11] = -1 makes w the negated view depth.
    const double top = near * std::tan(fov * kPi / 360.0);
    const double right = top * aspect;
    Matrix4d m{};
    m[0] = near / right;
    m[5] = near / top;
    m[10] = -(far + near) / (far - near);
    m[11] = -1;
    m[14] = -2 * far * near / (far - near);
    return to_float(m);
}

// Maps left..right, bottom..top and -near..-far onto -1..1. With left 0 and right 800, m[0] =
// 1/400 and m[12] = -1, so x = 800 goes to 1.
Matrix ortho_matrix(double left, double right, double bottom, double top, double near, double far) {
    Matrix4d m{};
    m[0] = 2 / (right - left);
    m[5] = 2 / (top - bottom);
    m[10] = -2 / (far - near);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(far + near) / (far - near);
    m[15] = 1;
    return to_float(m);
}

Matrix look_at_matrix(const Vec3f& eye_f, const Vec3f& target_f, const Vec3f& up_f) {
    const Vec3d eye = widen(eye_f);
    // f points from eye to target; the view looks down its own -z, which is why the third row
    // holds -f and its translation term is +f·eye.
    const Vec3d f = normalised(sub(widen(target_f), eye));
    Vec3d s = normalised(cross(f, widen(up_f)));
    if (dot(s, s) == 0) s = {1, 0, 0};  // looking along the up hint: any side axis will do
    const Vec3d u = cross(s, f);
    Matrix4d m{};
    m[0] = s[0], m[4] = s[1], m[8] = s[2];
    m[1] = u[0], m[5] = u[1], m[9] = u[2];
    m[2] = -f[0], m[6] = -f[1], m[10] = -f[2];
    m[12] = -dot(s, eye);
    m[13] = -dot(u, eye);
    m[14] = dot(f, eye);
    m[15] = 1;
    return to_float(m);
}

bool invert_matrix(const Matrix& m, Matrix& out) {
    Matrix4d inv{};
    if (!invert_d(to_double(m), inv)) return false;
    out = to_float(inv);
    return true;
}

Vec3f transform_direction(const Matrix& m, float x, float y, float z) {
    // Only the upper-left 3×3 is applied, so translation is ignored: the result is a direction,
    // not a point.
    return {m[0] * x + m[4] * y + m[8] * z, m[1] * x + m[5] * y + m[9] * z, m[2] * x + m[6] * y + m[10] * z};
}

void CAMERA::set_eye(const Vec3f& p) {
    eye = p;
    // Any earlier orientation held in view is discarded here; look_at rebuilds view from eye.
    view = translate(identity_matrix(), p[0], p[1], p[2]);
}

void CAMERA::look_at(const Vec3f& target) {
    const Vec3f up{0, 1, 0};
    view = look_at_matrix(eye, target, up);
    if (pan[0] == 0 && pan[1] == 0) return;
    Matrix inverse{};
    // With a singular view the pan is skipped and the unshifted view stays.
    if (!invert_matrix(view, inverse)) return;
    // The inverse view turns the pan, given along the camera's own side and up axes, into a world
    // direction; eye and target move by it together, so the direction of view is kept.
    const Vec3f shift = transform_direction(inverse, pan[0], pan[1], 0);
    Vec3f shifted_target = target;
    for (size_t i = 0; i < 3; ++i) {
        eye[i] += shift[i];
        shifted_target[i] += shift[i];
    }
    view = look_at_matrix(eye, shifted_target, up);
}

void CAMERA::set_viewport_size(int width, int height) {
    // Sizes below 1 are raised to 1, which keeps pick_ray's divisions by width and height away
    // from zero.
    viewport = {0, 0, static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
    if (controller) controller->set_viewport(viewport_width(), viewport_height());
    viewport_dirty = true;
}

void CAMERA::apply_viewport() {
    // Nothing is sent to OpenGL unless one of the two flags is set; both are cleared together once
    // the viewport and projection are loaded, leaving the matrix mode at modelview.
    if (!viewport_dirty && !projection_dirty) return;
    glViewport(static_cast<GLint>(viewport[0]), static_cast<GLint>(viewport[1]), static_cast<GLsizei>(viewport[2]),
               static_cast<GLsizei>(viewport[3]));
    log("Viewport offset %.0f, %.0f\n", viewport[0], viewport[1]);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection.data());
    glMatrixMode(GL_MODELVIEW);
    viewport_dirty = false;
    projection_dirty = false;
}

PICK_RAY CAMERA::pick_ray(double x, double y) const {
    PICK_RAY ray;
    Matrix4d inverse{};
    // The inverse of projection·view carries normalised device coordinates back to world space; if
    // it is singular a default ray is returned.
    if (!invert_d(mul_d(to_double(view), to_double(projection)), inverse)) return ray;
    const double width = viewport[2], height = viewport[3];
    const double nx = 2 * (x - viewport[0]) / width - 1;
    // Window y grows downward, so it is flipped. In an 800×600 viewport at 0, 0, the point 400,
    // 300 gives nx = ny = 0, the ray through the centre.
    const double ny = 2 * ((height - y) - viewport[1]) / height - 1;
    auto unproject = [&](double nz) {
        const std::array<double, 4> p = apply_d(inverse, nx, ny, nz, 1);
        const double w = p[3] != 0 ? p[3] : 1;
        return Vec3d{p[0] / w, p[1] / w, p[2] / w};
    };
    // Depths -1 and 1 are the near and far planes; the direction is their difference and is not
    // normalised.
    const Vec3d near_point = unproject(-1), far_point = unproject(1);
    ray.origin = near_point;
    ray.direction = sub(far_point, near_point);
    for (size_t i = 0; i < 3; ++i) {
        // A zero component takes a large finite reciprocal instead of infinity, and its sign stays
        // 0.
        ray.inverse[i] = ray.direction[i] != 0 ? 1 / ray.direction[i] : kInfiniteReciprocal;
        ray.sign[i] = ray.inverse[i] < 0 ? 1 : 0;
    }
    return ray;
}

std::array<double, 2> CAMERA::project(const Vec3f& p) const {
    const Matrix4d m = mul_d(to_double(view), to_double(projection));
    const std::array<double, 4> clip = apply_d(m, p[0], p[1], p[2], 1);
    const double w = clip[3] != 0 ? clip[3] : 1;
    const double width = viewport[2], height = viewport[3];
    // The inverse of pick_ray's mapping, with y again measured from the top: a clip point at the
    // centre of an 800×600 viewport gives 400, 300.
    return {viewport[0] + (clip[0] / w + 1) / 2 * width, height - (viewport[1] + (clip[1] / w + 1) / 2 * height)};
}

}  // namespace tess
