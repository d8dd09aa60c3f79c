// Collects the mesh of one library model from simple solids, one group per material and
// primitive mode, and turns it into a model record centred on its bounding box.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "geometry/model_file.h"
#include "tools/models/profile.h"
#include "tools/models/vec3.h"

namespace modelgen {

// An orthonormal frame: an origin and three unit axes (the model's own by default).
struct Frame {
    Vec3 origin{};
    Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};

    Vec3 at(double a, double b, double c) const { return origin + x * a + y * b + z * c; }
};

// A frame whose y axis runs from `from` towards `to`; x and z are any perpendicular pair.
Frame frame_along(Vec3 from, Vec3 to);

class MeshBuilder {
public:
    // Adds a material and makes it current; returns its index.
    int add_material(const tess::ModelMaterial& material);
    void use_material(int index) { material_ = index; }

    // Faces are wound counter-clockwise seen from the side their normals point to; the builder
    // fixes the winding from the normals, so callers may give corners in either order.
    void triangle(Vec3 a, Vec3 na, Vec3 b, Vec3 nb, Vec3 c, Vec3 nc);
    void flat_quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal);

    // A box of half sizes (hx, hy, hz) along the frame's axes, centred on its origin.
    void box(const Frame& frame, double hx, double hy, double hz);
    // An axis-aligned box between two corners.
    void box(Vec3 min, Vec3 max);
    // A solid of revolution about the frame's y axis (profile heights measured along it).
    void lathe(const Frame& frame, const Profile& profile, int slices);
    // A closed round rod between two points.
    void cylinder(Vec3 from, Vec3 to, double radius, int slices);
    void sphere(Vec3 centre, double radius, int slices);

    // The model record: vertices moved so that the bounding box is centred on the origin,
    // bounds filled, the name used as reference and as its only name.
    tess::ModelRecord finish(const std::u16string& name) const;

private:
    void emit(uint32_t mode, Vec3 p, Vec3 n);

    std::vector<tess::ModelMaterial> materials_;
    std::map<std::pair<int, uint32_t>, std::vector<tess::ModelVertex>> batches_;
    int material_ = -1;
};

}  // namespace modelgen
