// Meshes of the simple geometry kinds: box, tube, rounded slab, selection box and frame.
#include "geometry/shapes.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

namespace tess {

namespace {

using Point = std::array<float, 3>;

float absf(float v) { return std::fabs(v); }

}  // namespace

// ---------------------------------------------------------------------------------------- GBOX

void GBOX::emit() {
    // Corners 0–3 lie at y = 0 and 4–7 at y = h: 0 front-left, 1 back-left (z = -d), 2 back-right,
    // 3 front-right.
    const float w = width, h = height, d = depth;
    const Point c[8] = {{0, 0, 0}, {0, 0, -d}, {w, 0, -d}, {w, 0, 0}, {0, h, 0}, {0, h, -d}, {w, h, -d}, {w, h, 0}};
    // Each face: corners, normal, and the two axes (0 x, 1 y, 2 z) of its texture plane.
    struct Face {
        int corners[4];
        Point normal;
        int s_axis, t_axis;
    };
    // Corners of each face run counter-clockwise seen from outside; e.g. the front face (0, 3, 7,
    // 4) goes (0,0,0), (w,0,0), (w,h,0), (0,h,0) seen from +z.
    static constexpr Face kFaces[6] = {
        {{1, 2, 3, 0}, {0, -1, 0}, 0, 2},  // bottom
        {{0, 3, 7, 4}, {0, 0, 1}, 0, 1},   // front
        {{1, 0, 4, 5}, {-1, 0, 0}, 2, 1},  // left
        {{2, 1, 5, 6}, {0, 0, -1}, 0, 1},  // back
        {{3, 2, 6, 7}, {1, 0, 0}, 2, 1},   // right
        {{4, 7, 6, 5}, {0, 1, 0}, 0, 2},   // top
    };
    capture->set_texture(binding.texture);
    const bool textured = binding.texture != nullptr;
    const float sx = static_cast<float>(binding.scale_x), sy = static_cast<float>(binding.scale_y);
    for (const Face& face : kFaces) {
        capture->begin(kPrimPolygon);
        capture->normal(face.normal[0], face.normal[1], face.normal[2]);
        const Point& first = c[face.corners[0]];
        for (int index : face.corners) {
            const Point& p = c[index];
            // Coordinates are distances from the face's first corner along its plane axes; absf
            // keeps them positive where that corner has the larger value, e.g. on the back face
            // corner 1 is at x = 0 against the first corner's x = w, giving s = w·sx.
            if (textured)
                capture->texcoord(absf(p[face.s_axis] - first[face.s_axis]) * sx,
                                  absf(p[face.t_axis] - first[face.t_axis]) * sy);
            capture->vertex(p);
        }
        capture->end();
    }
}

// Base state is always copied; sizes and binding only when the other node is also a GBOX.
void GBOX::share_from(GEOMETRY& other) {
    GEOMETRY::share_from(other);
    if (const auto* box = dynamic_cast<const GBOX*>(&other)) {
        width = box->width, height = box->height, depth = box->depth;
        binding = box->binding;
    }
}

// Null clears only the texture and keeps the current scales; either way the mesh is rebuilt.
void GBOX::set_texture(const TEXTURE_BINDING* b) {
    if (b)
        binding = *b;
    else
        binding.texture = nullptr;
    build();
}

// --------------------------------------------------------------------------------------- GTUBE

// One strip around the outside, then back around the inside with the normals turned in; the
// two halves meet at the same angle, so the strip needs no break.
void GTUBE::emit() {
    // One strip of 2 passes × 37 angles × 2 vertices = 148 vertices.
    capture->begin(kPrimTriangleStrip);
    for (int pass = 0; pass < 2; ++pass) {
        const float sign = pass == 0 ? 1.0f : -1.0f;
        // Outside: horizontal tubes run the angle down, vertical ones up; the inside the other way.
        const bool increasing = (pass == 0) != horizontal;
        for (int i = 0; i <= 36; ++i) {
            // i from 0 to 36 covers both 0° and 360°, closing each ring; pass 0 ends where pass 1
            // starts, since 0° and 360° coincide.
            const float degrees = static_cast<float>(increasing ? i * 10 : 360 - i * 10);
            const float a = degrees * kDegreesToRadians;
            // The normal's components are u and v themselves, so its length equals the radius;
            // sign flips it inwards on the inside pass.
            const float u = radius * std::sin(a), v = radius * std::cos(a);
            if (horizontal) {
                capture->normal(0, sign * u, sign * v);
                // Far end at `length` then near end at 0 for each angle.
                capture->vertex(length, u, v);
                capture->vertex(0, u, v);
            } else {
                capture->normal(sign * u, 0, sign * v);
                capture->vertex(u, length, v);
                capture->vertex(u, 0, v);
            }
        }
    }
    capture->end();
}

void GTUBE::share_from(GEOMETRY& other) {
    GEOMETRY::share_from(other);
    if (const auto* tube = dynamic_cast<const GTUBE*>(&other)) {
        radius = tube->radius, length = tube->length, horizontal = tube->horizontal;
        color = tube->color;
    }
}

// -------------------------------------------------------------------------------- GSEGMENT_HOR

GSEGMENT_HOR::Arc GSEGMENT_HOR::arc() const {
    Arc out;
    const double w = width, d = depth;
    // Written as !(w > 0) so NaN sizes also give a zero radius, which emit() treats as nothing to
    // draw.
    if (!(w > 0) || !(d > 0)) return out;
    double radius, cx = 0, cz = 0, start, sweep;
    if (w < d) {
        // Circle centred on the x-axis through (w, 0) and (0, d): w=300, d=400 gives r =
        // 250000/600 ≈ 416.67, cx ≈ -116.67, sweep = asin(0.96) ≈ 73.7°, ending at (0, 400).
        radius = (w * w + d * d) / (2 * w);
        cx = mirrored ? radius - w : w - radius;
        start = mirrored ? 180.0 * kDegreesToRadians : 0;
        // min(1.0, …) keeps the asin argument in range against rounding.
        sweep = std::asin(std::min(1.0, d / radius)) * (mirrored ? -1 : 1);
    } else {
        // When width ≥ depth the centre lies on the z-axis at (0, d - r) and the arc starts at (0,
        // d); w = d = 500 gives r = 500, cz = 0 and a -90° sweep to (500, 0).
        radius = (w * w + d * d) / (2 * d);
        cz = d - radius;
        start = 90.0 * kDegreesToRadians;
        sweep = std::asin(std::min(1.0, w / radius)) * (mirrored ? 1 : -1);
    }
    out.radius = static_cast<float>(radius);
    out.centre_x = static_cast<float>(cx);
    out.centre_z = static_cast<float>(cz);
    for (int i = 0; i <= 36; ++i) {
        // 36 equal angle steps give the 37 points.
        const double a = start + sweep * i / 36;
        out.points[static_cast<size_t>(i)] = {static_cast<float>(radius * std::cos(a) + cx),
                                              static_cast<float>(radius * std::sin(a) + cz)};
    }
    return out;
}

// Faces are wound counter-clockwise seen from outside the slab, so back-face culling keeps them.
void GSEGMENT_HOR::emit() {
    const Arc a = arc();
    if (a.radius == 0) return;
    capture->set_texture(binding.texture);
    const bool textured = binding.texture != nullptr;
    const float sx = static_cast<float>(binding.scale_x), sy = static_cast<float>(binding.scale_y);
    const float t = thickness;
    const auto& p = a.points;

    // Curved face: bottom before top at each point when that winds the first triangle outwards.
    const float dx = p[1][0] - p[0][0], dz = p[1][1] - p[0][1];
    const float rx = p[0][0] - a.centre_x, rz = p[0][1] - a.centre_z;
    // The sign of the cross product of the first chord with the radius to the first point decides
    // which height comes first in each strip pair.
    const bool bottom_first = dz * rx - dx * rz > 0;
    const float heights[2] = {bottom_first ? 0.0f : t, bottom_first ? t : 0.0f};
    // Summed chord lengths, so the s texture coordinate follows the arc itself.
    float along = 0;  // arc length from the first point, millimetres
    capture->begin(kPrimTriangleStrip);
    for (size_t i = 0; i < p.size(); ++i) {
        if (i > 0) along += std::hypot(p[i][0] - p[i - 1][0], p[i][1] - p[i - 1][1]);
        capture->normal(p[i][0], 0, p[i][1]);
        for (float y : heights) {
            if (textured) capture->texcoord(along * sx, y * sy);
            capture->vertex(p[i][0], y, p[i][1]);
        }
    }
    capture->end();

    // Bottom and top: fans of the origin and the arc points, in opposite windings.
    const bool forward_faces_down = p[0][1] * p.back()[0] - p[0][0] * p.back()[1] < 0;
    for (int face = 0; face < 2; ++face) {
        const bool top = face == 1;
        const float y = top ? t : 0;
        capture->begin(kPrimPolygon);
        capture->normal(0, top ? 1.0f : -1.0f, 0);
        if (textured) capture->texcoord(0, 0);
        // Each cap is one polygon: the origin corner, where the two straight edges meet, then all
        // 37 arc points.
        capture->vertex(0, y, 0);
        const bool forward = forward_faces_down != top;
        for (size_t k = 0; k < p.size(); ++k) {
            const auto& q = p[forward ? k : p.size() - 1 - k];
            // absf keeps s positive for a mirrored slab, whose points have negative x.
            if (textured) capture->texcoord(absf(q[0]) * sx, absf(q[1]) * sy);
            capture->vertex(q[0], y, q[1]);
        }
        capture->end();
    }

    // The two flat faces along the axes, facing away from the slab.
    const float xa = mirrored ? -width : width;
    const Point along_x[4] = {{0, 0, 0}, {0, t, 0}, {xa, t, 0}, {xa, 0, 0}};        // faces -z
    const Point along_z[4] = {{0, 0, 0}, {0, 0, depth}, {0, t, depth}, {0, t, 0}};  // faces -x
    const bool reverse_z = mirrored;  // a mirrored slab lies at negative x: the face looks to +x
    for (int face = 0; face < 2; ++face) {
        const Point* quad = face == 0 ? along_x : along_z;
        // Both straight faces reverse when the slab is mirrored (xa < 0 exactly then, given width
        // > 0).
        const bool reverse = face == 0 ? (xa < 0) : reverse_z;
        capture->begin(kPrimPolygon);
        capture->normal(0, 1, 0);
        for (int k = 0; k < 4; ++k) {
            const Point& q = quad[reverse ? 3 - k : k];
            // s runs along x on the first face and along z on the second; t is the height.
            if (textured) capture->texcoord(absf(face == 0 ? q[0] : q[2]) * sx, q[1] * sy);
            capture->vertex(q);
        }
        capture->end();
    }
}

// Shape fields and binding are copied only from another GSEGMENT_HOR.
void GSEGMENT_HOR::share_from(GEOMETRY& other) {
    GEOMETRY::share_from(other);
    if (const auto* segment = dynamic_cast<const GSEGMENT_HOR*>(&other)) {
        mirrored = segment->mirrored;
        width = segment->width, thickness = segment->thickness, depth = segment->depth;
        binding = segment->binding;
    }
}

void GSEGMENT_HOR::set_texture(const TEXTURE_BINDING* b) {
    if (b)
        binding = *b;
    else
        binding.texture = nullptr;
    build();
}

// ----------------------------------------------------------------------------------- GSKELETON

GSKELETON::GSKELETON() { color = {1.0f, 0.3f, 1.0f, 0.7f}; }

void GSKELETON::emit() {
    // Grows the box by 1 mm on every side; the z offsets assume front_z > back_z.
    const float x0 = left - 1, x1 = right + 1, y0 = bottom - 1, y1 = top + 1;
    const float zf = front_z + 1, zb = back_z - 1;
    // Same corner numbering and face order as GBOX, so the quads wind the same way.
    const Point c[8] = {{x0, y0, zf}, {x0, y0, zb}, {x1, y0, zb}, {x1, y0, zf},
                        {x0, y1, zf}, {x0, y1, zb}, {x1, y1, zb}, {x1, y1, zf}};
    static constexpr int kQuads[6][4] = {{0, 1, 2, 3}, {0, 3, 7, 4}, {1, 0, 4, 5},
                                         {2, 1, 5, 6}, {3, 2, 6, 7}, {4, 7, 6, 5}};
    // Immediate-mode calls bypass `capture`, so the box draws in whatever colour is current and is
    // never exported.
    glBegin(GL_QUADS);
    for (const auto& quad : kQuads)
        for (int index : quad) glVertex3f(c[index][0], c[index][1], c[index][2]);
    glEnd();
}

void GSKELETON::share_from(GEOMETRY& other) {
    GEOMETRY::share_from(other);
    if (const auto* s = dynamic_cast<const GSKELETON*>(&other)) {
        left = s->left, top = s->top, right = s->right, bottom = s->bottom;
        front_z = s->front_z, back_z = s->back_z, filled = s->filled;
    }
}

// -------------------------------------------------------------------------------------- GFRAME

void GFRAME::emit() {
    // Each of the three loop pairs draws the 4 edges parallel to one axis: 12 lines, 24 vertices.
    const float xs[2] = {x0, x1}, ys[2] = {y0, y1}, zs[2] = {z0, z1};
    // Sets the current colour to opaque red, which stays current after emit returns.
    glColor4f(1, 0, 0, 1);
    glBegin(GL_LINES);
    for (float y : ys)
        for (float z : zs) glVertex3f(x0, y, z), glVertex3f(x1, y, z);
    for (float x : xs)
        for (float z : zs) glVertex3f(x, y0, z), glVertex3f(x, y1, z);
    for (float x : xs)
        for (float y : ys) glVertex3f(x, y, z0), glVertex3f(x, y, z1);
    glEnd();
}

void GFRAME::share_from(GEOMETRY& other) {
    GEOMETRY::share_from(other);
    // Only the six bounds are copied from another GFRAME.
    if (const auto* f = dynamic_cast<const GFRAME*>(&other)) {
        x0 = f->x0, x1 = f->x1, y0 = f->y0, y1 = f->y1, z0 = f->z0, z1 = f->z1;
    }
}

}  // namespace tess
