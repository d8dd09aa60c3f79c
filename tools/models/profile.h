// The outline of a solid of revolution: a chain of bands in the (radius, height) half-plane.
#pragma once

#include <functional>
#include <vector>

namespace modelgen {

// A point of the outline: radius from the axis, height along it (millimetres), and the outward
// surface normal there, (nr, nh), of unit length.
struct ProfilePoint {
    double r = 0, h = 0;
    double nr = 0, nh = 0;
};

// One band of the outline between two points; a crease is simply two bands whose shared end
// carries different normals.
struct ProfileBand {
    ProfilePoint from, to;
};

// Built by walking the outline with the solid on the left (typically from the axis at the
// bottom, outwards, up, and back to the axis at the top): the outward normal is then the
// right-hand side of the direction of travel.
class Profile {
public:
    explicit Profile(double r, double h) : r_(r), h_(h) {}

    // A straight band with a flat normal (sharp edges at both ends).
    Profile& line_to(double r, double h);
    // A smooth curve through point(t) for t from 0 to 1 in `steps` bands; a straight band joins
    // the current point to point(0) when they differ.
    Profile& curve(const std::function<void(double t, double& r, double& h)>& point, int steps);
    // A circular arc about (cr, ch) from one angle to another (degrees, 0 = outwards, 90 = up);
    // increasing angles turn counter-clockwise (convex), decreasing ones clockwise (concave).
    Profile& arc(double cr, double ch, double radius, double from_deg, double to_deg, int steps);

    const std::vector<ProfileBand>& bands() const { return bands_; }
    double r() const { return r_; }
    double h() const { return h_; }

private:
    std::vector<ProfileBand> bands_;
    double r_, h_;
};

}  // namespace modelgen
