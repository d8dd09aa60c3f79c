// The shoe rack for a side wall: a square-tube frame against the wall and three tiers of round
// bars on slanted brackets falling away from it, each ending in a raised heel stop.
// 500 long (x), 440 high (y) and 300 wide (z, the wall at the low end).
#include <cmath>

#include "tools/models/materials.h"
#include "tools/models/mesh_builder.h"
#include "tools/models/models.h"

namespace modelgen {

namespace {

constexpr double kHalfLength = 250;
constexpr double kHeight = 440;
constexpr double kWidth = 300;
constexpr double kTube = 20;            // the frame's square tube
constexpr double kBarRadius = 5;
constexpr double kBracketHalfHeight = 8;
constexpr double kBracketHalfThickness = 3;
constexpr double kDrop = 80;            // how much lower a tier ends than it starts
constexpr double kStopHeight = 35;      // heel stop above the bracket's outer end

// One tier whose brackets leave the frame at height `top` (upper edge of the bracket).
void tier(MeshBuilder& mesh, double top, int chrome) {
    const double inner_z = kTube, outer_z = kWidth - 4;
    const Vec3 along = normalized(Vec3{0, -kDrop, outer_z - inner_z});
    const Vec3 up = Vec3{0, along.z, -along.y};  // perpendicular to the bracket, upwards
    const double run = length(Vec3{0, -kDrop, outer_z - inner_z});
    const double axis_y = top - kBracketHalfHeight;
    auto on_bracket = [&](double s) {  // a point on the bracket's upper edge, s from 0 to 1
        return Vec3{0, axis_y, inner_z} + along * (run * s) + up * kBracketHalfHeight;
    };

    for (double side : {-1.0, 1.0}) {
        const double x = side * (kHalfLength - kTube / 2);
        Frame bracket;
        bracket.origin = Vec3{x, axis_y, inner_z} + along * (run / 2);
        bracket.x = {1, 0, 0};
        bracket.y = up;
        bracket.z = along;
        mesh.box(bracket, kBracketHalfThickness, kBracketHalfHeight, run / 2);

        const Vec3 end = on_bracket(1.0);
        mesh.box({x - kBracketHalfThickness, end.y - 2 * kBracketHalfHeight, outer_z - 8},
                 {x + kBracketHalfThickness, end.y + kStopHeight, outer_z});
    }

    mesh.use_material(chrome);
    const double bar_x = kHalfLength - kTube / 2 - kBracketHalfThickness;
    for (double s : {0.1, 0.42, 0.74, 0.97}) {
        const Vec3 p = on_bracket(s) + up * kBarRadius;
        mesh.cylinder({-bar_x, p.y, p.z}, {bar_x, p.y, p.z}, kBarRadius, 20);
    }
    const double stop_y = on_bracket(1.0).y + kStopHeight - kBarRadius;
    mesh.cylinder({-bar_x, stop_y, outer_z - 4}, {bar_x, stop_y, outer_z - 4}, kBarRadius, 20);
}

}  // namespace

tess::ModelRecord make_shoe_holder() {
    MeshBuilder mesh;
    const int steel = mesh.add_material(brushed_steel());
    const int chrome = mesh.add_material(polished_chrome());
    const int plastic = mesh.add_material(dark_plastic());

    // The frame against the wall: two posts and two rails of square tube.
    mesh.use_material(steel);
    for (double side : {-1.0, 1.0}) {
        const double x0 = side > 0 ? kHalfLength - kTube : -kHalfLength;
        mesh.box({x0, 0, 0}, {x0 + kTube, kHeight, kTube});
    }
    for (double y0 : {0.0, kHeight - kTube}) {
        mesh.box({-kHalfLength + kTube, y0, 0}, {kHalfLength - kTube, y0 + kTube, kTube});
    }

    for (double top : {kHeight - 40, kHeight - 185, kHeight - 330}) {
        mesh.use_material(steel);
        tier(mesh, top, chrome);
    }

    // Plastic caps closing the ends of the posts.
    mesh.use_material(plastic);
    for (double side : {-1.0, 1.0}) {
        const double x = side * (kHalfLength - kTube / 2);
        mesh.box({x - kTube / 2 + 0.5, kHeight, 0.5}, {x + kTube / 2 - 0.5, kHeight + 3, kTube - 0.5});
        mesh.box({x - kTube / 2 + 0.5, -3, 0.5}, {x + kTube / 2 - 0.5, 0, kTube - 0.5});
    }

    return mesh.finish(u"держатель_для_обуви");
}

}  // namespace modelgen
