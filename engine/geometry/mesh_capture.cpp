// MESH_CAPTURE: immediate-mode calls that are both issued and recorded.
#include "geometry/mesh_capture.h"

#include <GL/glew.h>

namespace tess {

void MESH_CAPTURE::begin(uint32_t mode) {
    if (gl_output) glBegin(mode);
    // A material is stored only when it changed and has components, so successive batches with the
    // same material share one index.
    if (material_changed && material.flags != 0) materials.push_back(material);
    material_changed = false;
    CAPTURE_BATCH& batch = batches.emplace_back();
    batch.mode = mode;
    // Example: an untextured build stores its colour at index 0 on the first begin, and later
    // batches also get 0; with flags 0 the batch gets -1.
    batch.material = !materials.empty() && material.flags != 0 ? static_cast<int>(materials.size()) - 1 : -1;
}

void MESH_CAPTURE::normal(float x, float y, float z) {
    if (gl_output) glNormal3f(x, y, z);
    current_normal = {x, y, z};
}

void MESH_CAPTURE::texcoord(float s, float t) {
    if (gl_output) glTexCoord2f(s, t);
    current_texcoord = {s, t};
}

void MESH_CAPTURE::color(float r, float g, float b, float a) {
    if (gl_output) glColor4f(r, g, b, a);
    current_color = {r, g, b, a};
}

void MESH_CAPTURE::vertex(float x, float y, float z) {
    // The vertex takes the current normal, and the texcoord or colour, so normal, texcoord and
    // color must be called before it.
    if (gl_output) glVertex3f(x, y, z);
    // A vertex outside begin/end is an OpenGL error; there is no batch to record it in.
    if (batches.empty()) return;
    CAPTURE_BATCH& batch = batches.back();
    batch.positions.insert(batch.positions.end(), {x, y, z});
    batch.normals.insert(batch.normals.end(), current_normal.begin(), current_normal.end());
    // The choice follows the texture in effect at this vertex, not at begin.
    if (material.texture)
        batch.texcoords.insert(batch.texcoords.end(), current_texcoord.begin(), current_texcoord.end());
    else
        batch.colors.insert(batch.colors.end(), current_color.begin(), current_color.end());
}

void MESH_CAPTURE::end() {
    // Nothing is recorded at the end; the batch stays last until the next begin.
    if (gl_output) glEnd();
}

void MESH_CAPTURE::set_texture(RASTER* texture) {
    // Clearing the texture does not remove kCaptureDiffuse from the flags.
    if (texture != material.texture) material_changed = true;
    material.texture = texture;
    if (texture) material.flags |= kCaptureDiffuse;
}

void MESH_CAPTURE::set_ambient(const Rgba& c) {
    material.ambient = c;
    material.flags |= kCaptureAmbient;
    material_changed = true;
}

void MESH_CAPTURE::set_diffuse(const Rgba& c) {
    material.diffuse = c;
    material.flags |= kCaptureDiffuse;
    material_changed = true;
}

void MESH_CAPTURE::set_specular(const Rgba& c) {
    material.specular = c;
    material.flags |= kCaptureSpecular;
    material_changed = true;
}

void MESH_CAPTURE::set_emission(const Rgba& c) {
    material.emission = c;
    material.flags |= kCaptureEmission;
    material_changed = true;
}

void MESH_CAPTURE::set_shininess(float s) {
    material.shininess = s;
    material.flags |= kCaptureShininess;
    material_changed = true;
}

void MESH_CAPTURE::reset() {
    batches.clear();
    materials.clear();
    current_color = {};
    // The material's colour values stay, but with flags 0 none of them counts as present.
    material.flags = 0;
    material.texture = nullptr;
    material_changed = false;
}

}  // namespace tess
