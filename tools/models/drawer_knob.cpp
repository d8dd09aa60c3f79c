// The drawer knob: a turned mushroom knob on a round rose, 30 across and 32 high.
#include <cmath>

#include "tools/models/materials.h"
#include "tools/models/mesh_builder.h"
#include "tools/models/models.h"

namespace modelgen {

tess::ModelRecord make_drawer_knob() {
    constexpr int kSlices = 40;
    constexpr double kHeight = 32;  // from the drawer front to the top of the dome
    MeshBuilder mesh;

    // The rose: a thin disc with a rounded upper edge.
    mesh.add_material(polished_chrome());
    mesh.lathe(Frame{}, Profile(0, 0).line_to(10.5, 0).line_to(10.5, 1.2).arc(9.3, 1.2, 1.2, 0, 90, 5).line_to(0, 2.4),
               kSlices);

    // The body: a filleted waist, a flaring underside and a domed head whose rounded rim
    // (radius 3) meets the dome (radius 24) tangentially.
    mesh.add_material(satin_nickel());
    constexpr double kDome = 24, kRim = 3, kRimX = 12;
    const double dome_centre = kHeight - kDome;
    const double tangent = std::acos(kRimX / (kDome - kRim));
    const double rim_y = dome_centre + (kDome - kRim) * std::sin(tangent);
    const double underside = rim_y - kRim;
    const double neck_top = underside - 6;
    Profile body(0, 2.4);
    body.line_to(7.0, 2.4).arc(7.0, 3.9, 1.5, -90, -180, 6);
    body.curve(
        [&](double t, double& r, double& h) {
            r = 4.95 + 0.55 * std::cos(2 * kPi * t);
            h = 3.9 + (neck_top - 3.9) * t;
        },
        12);
    body.curve(
        [&](double t, double& r, double& h) {  // quadratic Bézier: vertical start, horizontal end
            const double s = 1 - t;
            r = s * s * 5.5 + 2 * s * t * 5.5 + t * t * kRimX;
            h = s * s * neck_top + 2 * s * t * underside + t * t * underside;
        },
        10);
    const double tangent_deg = tangent * 180 / kPi;
    body.arc(kRimX, rim_y, kRim, -90, tangent_deg, 12).arc(0, dome_centre, kDome, tangent_deg, 90, 14);
    mesh.lathe(Frame{}, body, kSlices);

    return mesh.finish(u"ручка1");
}

}  // namespace modelgen
