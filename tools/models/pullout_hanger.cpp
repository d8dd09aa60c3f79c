// The pull-out clothes rail: a mounting plate with a telescopic channel, a chrome slider and a
// round rod on two drop arms, 60 wide, 120 high and 500 deep.
#include <cmath>

#include "tools/models/materials.h"
#include "tools/models/mesh_builder.h"
#include "tools/models/models.h"

namespace modelgen {

namespace {

// A pan screw head on the underside of the plate at (x, y, z), pointing down.
void screw_head(MeshBuilder& mesh, double x, double y, double z) {
    Frame f;
    f.origin = {x, y, z};
    f.y = {0, -1, 0};
    f.z = {0, 0, -1};
    Profile head(0, 0);
    head.line_to(3.5, 0).curve(
        [](double t, double& r, double& h) {
            const double a = t * kPi / 2;
            r = 3.5 * std::cos(a);
            h = 1.5 * std::sin(a);
        },
        6);
    mesh.lathe(f, head, 16);
}

// A plastic end cap on the rod: a short collar and a flattened dome, along `axis` from `at`.
void end_cap(MeshBuilder& mesh, Vec3 at, Vec3 axis, double radius) {
    Frame f = frame_along(at, at + axis);
    Profile cap(0, 0);
    cap.line_to(radius, 0).line_to(radius, 4).curve(
        [radius](double t, double& r, double& h) {
            const double a = t * kPi / 2;
            r = radius * std::cos(a);
            h = 4 + 5 * std::sin(a);
        },
        8);
    mesh.lathe(f, cap, 28);
}

}  // namespace

tess::ModelRecord make_pullout_hanger() {
    constexpr double kHalfDepth = 250;
    constexpr double kRodY = 10, kRodRadius = 10, kRodEnd = 232;
    constexpr double kArmZ = 205;
    MeshBuilder mesh;

    // Fixed part, screwed under the shelf: the plate and the channel walls with their lips.
    mesh.add_material(brushed_steel());
    mesh.box({-30, 116, -kHalfDepth}, {30, 120, kHalfDepth});
    for (double side : {-1.0, 1.0}) {
        mesh.box({side > 0 ? 11.5 : -14, 101, -246}, {side > 0 ? 14 : -11.5, 116, 246});
        mesh.box({side > 0 ? 9.5 : -14, 99, -246}, {side > 0 ? 14 : -9.5, 101, 246});
    }
    for (double z : {-215.0, 0.0, 215.0}) {
        for (double x : {-22.0, 22.0}) screw_head(mesh, x, 116, z);
    }

    // Moving part: the slider with a pull tab at the front, the drop arms with their collars
    // and the rod.
    mesh.add_material(polished_chrome());
    mesh.box({-9, 95, -238}, {9, 114, 244});
    mesh.box({-9, 84, 244}, {9, 114, 248});
    constexpr int kSlices = 28;
    for (double z : {-kArmZ, kArmZ}) {
        Frame collar;
        collar.origin = {0, 95, z};
        collar.y = {0, -1, 0};
        collar.z = {0, 0, -1};
        mesh.lathe(collar, Profile(0, 0).line_to(8, 0).line_to(8, 2).arc(6, 2, 2, 0, 90, 4).line_to(0, 4), kSlices);
        mesh.cylinder({0, 95, z}, {0, kRodY, z}, 5, kSlices);
    }
    mesh.cylinder({0, kRodY, -kRodEnd}, {0, kRodY, kRodEnd}, kRodRadius, kSlices);

    mesh.add_material(dark_plastic());
    end_cap(mesh, {0, kRodY, kRodEnd}, {0, 0, 1}, kRodRadius + 0.6);
    end_cap(mesh, {0, kRodY, -kRodEnd}, {0, 0, -1}, kRodRadius + 0.6);

    return mesh.finish(u"вешалка");
}

}  // namespace modelgen
