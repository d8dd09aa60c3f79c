// Column-major 4 x 4 matrix helpers of the geometry nodes.
#include "geometry/matrix.h"

#include <cmath>

namespace tess {

Matrix identity_matrix() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Matrix mul(const Matrix& a, const Matrix& b) {
    // Column-major b · a: element (row r, column c) is at index c * 4 + r.
    Matrix out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += b[k * 4 + r] * a[c * 4 + k];
            out[c * 4 + r] = sum;
        }
    return out;
}

Matrix translate(const Matrix& m, float x, float y, float z) {
    Matrix t = identity_matrix();
    t[12] = x, t[13] = y, t[14] = z;
    return mul(t, m);
}

Matrix scale(const Matrix& m, float x, float y, float z) {
    Matrix s = identity_matrix();
    s[0] = x, s[5] = y, s[10] = z;
    return mul(s, m);
}

Matrix rotate(const Matrix& m, float degrees, float x, float y, float z) {
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length == 0) return m;
    x /= length, y /= length, z /= length;
    const float a = degrees * kDegreesToRadians;
    // Quarter turns come out exact: a cosine of -4.4e-8 would be written to files as "-0.000000",
    // read back as -0 and recomputed to +0, so saved transforms would not reproduce themselves.
    auto snap = [](float v) { return std::fabs(v) < 1e-6f ? 0.0f : v; };
    const float c = snap(std::cos(a)), s = snap(std::sin(a)), t = 1 - c;
    // The rotation matrix of glRotatef, column-major.
    const Matrix r = {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0,
                      t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0,
                      t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0,
                      0,                 0,                 0,                 1};
    return mul(r, m);
}

std::array<float, 3> transform_point(const Matrix& m, float x, float y, float z) {
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
            m[2] * x + m[6] * y + m[10] * z + m[14]};
}

}  // namespace tess
