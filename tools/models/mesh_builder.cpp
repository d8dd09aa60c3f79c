// Mesh collection for library models: solids into per-material batches, then the record.
#include "tools/models/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace modelgen {

Frame frame_along(Vec3 from, Vec3 to) {
    Frame f;
    f.origin = from;
    f.y = normalized(to - from);
    // The helper axis is picked so that it is never close to parallel with y, which keeps the
    // cross product from shrinking towards zero. For example, y = (1, 0, 0) has |x| ≥ 0.9, so (0,
    // 0, 1) is used.
    const Vec3 helper = std::fabs(f.y.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
    f.x = normalized(cross(f.y, helper));
    f.z = cross(f.x, f.y);
    return f;
}

int MeshBuilder::add_material(const tess::ModelMaterial& material) {
    materials_.push_back(material);
    // The new material becomes current, and every later emit goes to it until use_material picks
    // another.
    material_ = static_cast<int>(materials_.size()) - 1;
    return material_;
}

void MeshBuilder::emit(uint32_t mode, Vec3 p, Vec3 n) {
    tess::ModelVertex v;
    v.position = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    n = normalized(n);
    v.normal = {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)};
    // Each vertex carries its material's diffuse colour, or opaque white when no material is
    // current (-1).
    v.color = material_ >= 0 ? materials_[material_].diffuse : std::array<float, 4>{1, 1, 1, 1};
    // Vertices collect per (material, mode) key, so triangles and quads of one material form
    // separate groups. finish lists them in key order, by material index and then mode.
    batches_[{material_, mode}].push_back(v);
}

void MeshBuilder::triangle(Vec3 a, Vec3 na, Vec3 b, Vec3 nb, Vec3 c, Vec3 nc) {
    const Vec3 face = cross(b - a, c - a);
    // A triangle with two coinciding corners is dropped, as happens when a lathe band touches the
    // axis (r = 0).
    if (length(face) < 1e-9) return;  // the pole of a solid of revolution
    // The face normal from the given order is compared with the summed vertex normals. When they
    // disagree, two corners are swapped so the winding turns counter-clockwise around the normals.
    if (dot(face, na + nb + nc) < 0) {
        std::swap(b, c);
        std::swap(nb, nc);
    }
    emit(tess::kModeTriangles, a, na);
    emit(tess::kModeTriangles, b, nb);
    emit(tess::kModeTriangles, c, nc);
}

void MeshBuilder::flat_quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    // Swapping b and d reverses the quad to a, d, c, b, which keeps it a closed loop while
    // flipping its winding.
    if (dot(cross(b - a, c - a), normal) < 0) std::swap(b, d);
    for (Vec3 p : {a, b, c, d}) emit(tess::kModeQuads, p, normal);
}

void MeshBuilder::box(const Frame& f, double hx, double hy, double hz) {
    const Vec3 axes[3] = {f.x, f.y, f.z};
    const double half[3] = {hx, hy, hz};
    for (int axis = 0; axis < 3; ++axis) {
        // For each axis, two faces sit at ±half along it, spanned by the other two axes scaled by
        // their half sizes, which gives six quads in all.
        const Vec3 u = axes[(axis + 1) % 3] * half[(axis + 1) % 3];
        const Vec3 v = axes[(axis + 2) % 3] * half[(axis + 2) % 3];
        for (double side : {-1.0, 1.0}) {
            const Vec3 centre = f.origin + axes[axis] * (half[axis] * side);
            flat_quad(centre - u - v, centre + u - v, centre + u + v, centre - u + v, axes[axis] * side);
        }
    }
}

void MeshBuilder::box(Vec3 min, Vec3 max) {
    Frame f;
    f.origin = (min + max) * 0.5;
    box(f, (max.x - min.x) / 2, (max.y - min.y) / 2, (max.z - min.z) / 2);
}

void MeshBuilder::lathe(const Frame& f, const Profile& profile, int slices) {
    auto radial = [&](int j) {
        // The slice index j = slices gives angle 2π, the same direction as j = 0, so the last
        // strip closes the ring.
        const double a = 2 * kPi * j / slices;
        return f.x * std::cos(a) + f.z * std::sin(a);
    };
    auto point = [&](const ProfilePoint& p, Vec3 out) { return f.origin + f.y * p.h + out * p.r; };
    auto normal = [&](const ProfilePoint& p, Vec3 out) { return f.y * p.nh + out * p.nr; };
    for (const ProfileBand& band : profile.bands()) {
        for (int j = 0; j < slices; ++j) {
            const Vec3 o0 = radial(j), o1 = radial(j + 1);
            const Vec3 a = point(band.from, o0), b = point(band.to, o0);
            const Vec3 c = point(band.to, o1), d = point(band.from, o1);
            const Vec3 na = normal(band.from, o0), nb = normal(band.to, o0);
            const Vec3 nc = normal(band.to, o1), nd = normal(band.from, o1);
            // Each band-by-slice patch is split into two triangles along a–c. At a pole one of
            // them degenerates and is dropped by triangle.
            triangle(a, na, b, nb, c, nc);
            triangle(a, na, c, nc, d, nd);
        }
    }
}

void MeshBuilder::cylinder(Vec3 from, Vec3 to, double radius, int slices) {
    const double l = length(to - from);
    // The profile runs out from the axis, up the side and back in, so both end discs are closed.
    lathe(frame_along(from, to), Profile(0, 0).line_to(radius, 0).line_to(radius, l).line_to(0, l), slices);
}

void MeshBuilder::sphere(Vec3 centre, double radius, int slices) {
    Frame f;
    f.origin = centre;
    // The arc uses slices / 2 bands from the bottom pole to the top; for example, slices = 20
    // gives 10 bands.
    lathe(f, Profile(0, -radius).arc(0, 0, radius, -90, 90, slices / 2), slices);
}

tess::ModelRecord MeshBuilder::finish(const std::u16string& name) const {
    tess::ModelRecord record;
    record.reference = name;
    record.names = {name};
    record.materials = materials_;

    // The first pass finds the raw bounding box so that its midpoint can serve as the shift for
    // every vertex.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    std::array<float, 3> lo{kInf, kInf, kInf}, hi{-kInf, -kInf, -kInf};
    for (const auto& [key, vertices] : batches_) {
        for (const tess::ModelVertex& v : vertices) {
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], v.position[i]);
                hi[i] = std::max(hi[i], v.position[i]);
            }
        }
    }
    std::array<float, 3> centre{};
    for (int i = 0; i < 3; ++i) centre[i] = (lo[i] + hi[i]) / 2;

    // Bounds are recomputed after the shift, so they come out symmetric. For example, raw x from 0
    // to 30 gives centre 15 and bounds −15 to 15.
    record.bounds = {kInf, kInf, kInf, -kInf, -kInf, -kInf};
    for (const auto& [key, vertices] : batches_) {
        tess::ModelGroup group;
        group.material = key.first;
        group.mode = key.second;
        group.flags = tess::kGroupPositions | tess::kGroupNormals | tess::kGroupColors;
        group.vertices = vertices;
        for (tess::ModelVertex& v : group.vertices) {
            for (int i = 0; i < 3; ++i) {
                v.position[i] -= centre[i];
                record.bounds[i] = std::min(record.bounds[i], v.position[i]);
                record.bounds[i + 3] = std::max(record.bounds[i + 3], v.position[i]);
            }
        }
        record.groups.push_back(std::move(group));
    }
    return record;
}

}  // namespace modelgen
