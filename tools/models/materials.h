// The fixed-function materials of the shipped models (ambient, diffuse, specular, shininess).
#pragma once

#include "geometry/model_file.h"

namespace modelgen {

tess::ModelMaterial polished_chrome();
tess::ModelMaterial satin_nickel();
tess::ModelMaterial brushed_steel();
tess::ModelMaterial dark_plastic();

}  // namespace modelgen
