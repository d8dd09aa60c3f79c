// The models of the shipped wardrobe library. Each is built in its own frame in millimetres
// (x right, y up, z towards the viewer) and centred on its bounding box, which is how the
// elements that show them place them.
#pragma once

#include "geometry/model_file.h"

namespace modelgen {

// "ручка1": a drawer knob standing on its base along +y; the drawer turns it by 90° about x so
// that +y points out of the drawer front, with the base on the front face.
tess::ModelRecord make_drawer_knob();
// "вешалка": a pull-out clothes rail hanging under a shelf, running along z (front at +z),
// with the mounting plate on top; exactly 500 deep so that the default interior depth
// needs no scaling.
tess::ModelRecord make_pullout_hanger();
// "держатель_для_обуви": a shoe rack for a side wall, 500 long along x (the wardrobe's depth
// once turned by ±90° about y, so symmetric in x), its wall frame on the −z side and
// slanted tiers reaching out towards +z.
tess::ModelRecord make_shoe_holder();

}  // namespace modelgen
