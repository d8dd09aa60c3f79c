// 4 x 4 single-precision matrices in OpenGL's column-major order (elements 12, 13, 14 hold the
// translation) and the helpers that build the geometry nodes' transforms.
#pragma once

#include <array>

namespace tess {

using Matrix = std::array<float, 16>;

// Degrees to radians, as the geometry code converts them.
inline constexpr float kDegreesToRadians = 0.017453293f;

Matrix identity_matrix();

// The product that applies `a` first and then `b` (in column-major notation b · a).
Matrix mul(const Matrix& a, const Matrix& b);

// The fixed-function post-multiplication convention: each returns m · X, so X acts on a point
// before m does (like glTranslatef, glScalef and glRotatef on the current matrix).
Matrix translate(const Matrix& m, float x, float y, float z);
Matrix scale(const Matrix& m, float x, float y, float z);
// Rotation by `degrees` about the axis (x, y, z), which need not be of unit length; a zero axis
// leaves `m` unchanged. Sines and cosines within 1e-6 of 0 are taken as 0 (quarter turns exact).
Matrix rotate(const Matrix& m, float degrees, float x, float y, float z);

// The point (x, y, z, 1) transformed by m; for tests and picking.
std::array<float, 3> transform_point(const Matrix& m, float x, float y, float z);

}  // namespace tess
