// Outlines of solids of revolution, with normals taken from the direction of travel.
#include "tools/models/profile.h"

#include <cmath>

#include "tools/models/vec3.h"

namespace modelgen {

namespace {

// The right-hand normal of a direction (dr, dh), normalised.
void right_normal(double dr, double dh, double& nr, double& nh) {
    const double l = std::hypot(dr, dh);
    nr = l > 0 ? dh / l : 0;
    nh = l > 0 ? -dr / l : 0;
}

}  // namespace

Profile& Profile::line_to(double r, double h) {
    if (r == r_ && h == h_) return *this;
    ProfileBand band{{r_, h_, 0, 0}, {r, h, 0, 0}};
    right_normal(r - r_, h - h_, band.from.nr, band.from.nh);
    band.to.nr = band.from.nr;
    band.to.nh = band.from.nh;
    bands_.push_back(band);
    r_ = r;
    h_ = h;
    return *this;
}

Profile& Profile::curve(const std::function<void(double t, double& r, double& h)>& point, int steps) {
    // Normals from central differences of the curve, one-sided at the ends.
    auto sample = [&](double t) {
        ProfilePoint p;
        point(t, p.r, p.h);
        const double dt = 1e-5;
        const double t0 = std::fmax(0.0, t - dt), t1 = std::fmin(1.0, t + dt);
        double r0, h0, r1, h1;
        point(t0, r0, h0);
        point(t1, r1, h1);
        right_normal(r1 - r0, h1 - h0, p.nr, p.nh);
        return p;
    };
    ProfilePoint previous = sample(0);
    line_to(previous.r, previous.h);
    for (int i = 1; i <= steps; ++i) {
        const ProfilePoint next = sample(static_cast<double>(i) / steps);
        bands_.push_back({previous, next});
        previous = next;
    }
    r_ = previous.r;
    h_ = previous.h;
    return *this;
}

Profile& Profile::arc(double cr, double ch, double radius, double from_deg, double to_deg, int steps) {
    return curve(
        [=](double t, double& r, double& h) {
            const double a = radians(from_deg + (to_deg - from_deg) * t);
            r = cr + radius * std::cos(a);
            h = ch + radius * std::sin(a);
        },
        steps);
}

}  // namespace modelgen
