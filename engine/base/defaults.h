// Process-wide defaults for new wardrobes, dimension lines and sketch drawing. Initialisation sets
// them; a loaded project replaces the wardrobe ones. Lengths in millimetres.
#pragma once

#include <array>

namespace tess {

struct Defaults {
    double drawer_height = 200;
    double thickness = 16;
    double rod_diameter = 25;
    double door_depth = 100;
    double depth = 600;
    double height = 2000;
    double width = 3000;
    // Offsets of the six dimension lines from the carcass.
    std::array<double, 6> dimension_offsets{-200, -250, 100, -100, 200, 250};
    // RGBA of unlit geometry in the sketch view mode.
    std::array<float, 4> sketch_color{0.8f, 1.0f, 0.9f, 0.5f};
};

Defaults& defaults();
void reset_defaults();

}  // namespace tess
