// Metal and plastic materials for the shipped models; colours RGBA in 0..1, shininess 0..128.
#include "tools/models/materials.h"

namespace modelgen {

namespace {

tess::ModelMaterial material(float ambient, float r, float g, float b, float specular, float shininess) {
    tess::ModelMaterial m;
    m.flags = tess::kMaterialAmbient | tess::kMaterialDiffuse | tess::kMaterialSpecular |
              tess::kMaterialShininess;
    m.ambient = {ambient * r, ambient * g, ambient * b, 1};
    m.diffuse = {r, g, b, 1};
    m.specular = {specular, specular, specular, 1};
    m.shininess = shininess;
    m.texture = -1;
    return m;
}

}  // namespace

// Mirror-like: little diffuse light, a strong tight highlight.
tess::ModelMaterial polished_chrome() { return material(0.45f, 0.56f, 0.57f, 0.60f, 0.95f, 96); }
// Warm satin finish of furniture fittings: a broad soft highlight.
tess::ModelMaterial satin_nickel() { return material(0.4f, 0.66f, 0.63f, 0.57f, 0.7f, 38); }
tess::ModelMaterial brushed_steel() { return material(0.45f, 0.50f, 0.51f, 0.53f, 0.45f, 22); }
tess::ModelMaterial dark_plastic() { return material(0.5f, 0.10f, 0.10f, 0.11f, 0.3f, 16); }

}  // namespace modelgen
