// CAMERA: the view of one scene — model-view and projection matrices, the OpenGL viewport, the
// pan taken from the scroll bars, the scene bounds the controllers fit to, and the pick ray of a
// window point. Also the matrix helpers the controllers build views and projections with.
//
// Frames and units: world millimetres (x right, y up, z towards the viewer); eye space as OpenGL
// has it (the camera looks along -z); viewport and window coordinates in pixels. Matrices follow
// geometry/matrix.h (column-major, `mul(a, b)` applies a first).
#pragma once

#include <array>

#include "geometry/matrix.h"

namespace tess {

class CAMERA_CONTROLLER;

using Vec3f = std::array<float, 3>;
// Scene bounds: min x, y, z, then max x, y, z (millimetres).
using Bounds = std::array<float, 6>;

// A ray through a window point, world millimetres. `inverse` holds the reciprocals of the
// direction's components (1e6 where a component is 0) and `sign` whether each is negative, for
// box tests.
struct PICK_RAY {
    std::array<double, 3> origin{};
    std::array<double, 3> direction{};
    std::array<double, 3> inverse{};
    std::array<int, 3> sign{};
};

// Standard matrices, computed in double precision and stored as floats.
// Symmetric frustum: fov is the vertical field of view in degrees, aspect = width / height.
Matrix perspective_matrix(double fov, double aspect, double near, double far);
Matrix ortho_matrix(double left, double right, double bottom, double top, double near, double far);
// World to eye for a camera at `eye` looking at `target` with `up` as the upward hint.
Matrix look_at_matrix(const Vec3f& eye, const Vec3f& target, const Vec3f& up);
// False (and `out` untouched) for a singular matrix.
bool invert_matrix(const Matrix& m, Matrix& out);
// The direction (x, y, z, 0) transformed by m.
Vec3f transform_direction(const Matrix& m, float x, float y, float z);

class CAMERA {
public:
    // eye = p and view = translate(identity, p).
    void set_eye(const Vec3f& p);
    // view looks from `eye` at `target` (up = +y); then the pan, a shift in camera axes, moves
    // eye and target alike and the view is computed again from the shifted pair.
    void look_at(const Vec3f& target);
    // Stores the viewport size (pixels, at least 1 x 1), lets the controller recompute its
    // projection and marks the viewport for re-applying.
    void set_viewport_size(int width, int height);
    // Loads viewport and projection into OpenGL when either changed. Needs the scene's context.
    void apply_viewport();
    // The ray through the point (x, y) of the viewport, y counted from its top (pixels).
    PICK_RAY pick_ray(double x, double y) const;
    // Where a world point lands in the viewport: x from the left, y from the top (pixels).
    std::array<double, 2> project(const Vec3f& p) const;
    int viewport_width() const { return static_cast<int>(viewport[2]); }
    int viewport_height() const { return static_cast<int>(viewport[3]); }

    Matrix view = identity_matrix();        // world to eye
    Matrix projection = identity_matrix();  // eye to clip
    std::array<float, 4> viewport{0, 0, 1, 1};  // x, y, width, height; x = y = 0
    std::array<float, 2> pan{};             // along the camera's x and y axes, millimetres
    bool viewport_dirty = false;
    Bounds bounds{};
    Vec3f eye{};
    bool projection_dirty = false;
    float fov = 45;                         // vertical, degrees
    float ortho_near = 500, ortho_far = 20000;
    std::array<float, 4> ortho_window{-2000, 1500, 2000, -1500};  // left, top, right, bottom
    CAMERA_CONTROLLER* controller = nullptr;  // not owned
};

}  // namespace tess
