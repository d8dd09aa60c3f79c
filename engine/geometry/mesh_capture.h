// MESH_CAPTURE: the immediate-mode front end through which geometry is emitted while a display
// list compiles. Every call goes to OpenGL (while `gl_output` is set) and is also recorded, so the
// Collada export can later write exactly what the list draws without drawing it again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tess {

class RASTER;

// OpenGL primitive modes as recorded in batches (the values passed to glBegin).
inline constexpr uint32_t kPrimLines = 1;
inline constexpr uint32_t kPrimTriangles = 4;
inline constexpr uint32_t kPrimTriangleStrip = 5;
inline constexpr uint32_t kPrimTriangleFan = 6;
inline constexpr uint32_t kPrimQuads = 7;
inline constexpr uint32_t kPrimQuadStrip = 8;
inline constexpr uint32_t kPrimPolygon = 9;

// Which components of a CAPTURE_MATERIAL are present.
inline constexpr uint32_t kCaptureEmission = 1;
inline constexpr uint32_t kCaptureAmbient = 2;
inline constexpr uint32_t kCaptureDiffuse = 4;  // a texture counts as diffuse
inline constexpr uint32_t kCaptureSpecular = 8;
inline constexpr uint32_t kCaptureShininess = 16;
inline constexpr uint32_t kCaptureReflectivity = 32;
inline constexpr uint32_t kCaptureTransparency = 64;

using Rgba = std::array<float, 4>;

// A material as it was in effect while primitives were emitted. Colours RGBA in 0..1.
struct CAPTURE_MATERIAL {
    uint32_t flags = 0;
    Rgba emission{};
    Rgba ambient{};
    Rgba diffuse{};
    Rgba specular{};
    float shininess = 0;
    float reflectivity = 0;
    float transparency = 0;
    RASTER* texture = nullptr;  // not owned

    bool operator==(const CAPTURE_MATERIAL&) const = default;
};

// One primitive begun with `begin`. Per vertex: 3 floats in `positions` and `normals`, and either
// 2 floats in `texcoords` (the material had a texture) or 4 in `colors` (it had none).
struct CAPTURE_BATCH {
    uint32_t mode = 0;
    int material = -1;  // index in MESH_CAPTURE::materials, -1 = none
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> texcoords;
    std::vector<float> colors;

    size_t vertex_count() const { return positions.size() / 3; }
};

class MESH_CAPTURE {
public:
    // Issues glBegin(mode) and opens a batch; stores the material first when it changed.
    void begin(uint32_t mode);
    void normal(float x, float y, float z);
    void texcoord(float s, float t);
    void vertex(float x, float y, float z);
    void vertex(const std::array<float, 3>& v) { vertex(v[0], v[1], v[2]); }
    void end();
    // The colour recorded with the vertices of untextured batches; issues glColor4f.
    void color(float r, float g, float b, float a);

    // Material changes, recorded for the next `begin`. `set_texture` only records; the caller binds.
    void set_texture(RASTER* texture);
    void set_ambient(const Rgba& c);
    void set_diffuse(const Rgba& c);
    void set_specular(const Rgba& c);
    void set_emission(const Rgba& c);
    void set_shininess(float s);

    // Empties both lists and clears the material and the current colour.
    void reset();

    Rgba current_color{};
    std::array<float, 3> current_normal{};
    std::array<float, 2> current_texcoord{};
    CAPTURE_MATERIAL material;
    bool material_changed = false;
    std::vector<CAPTURE_BATCH> batches;
    std::vector<CAPTURE_MATERIAL> materials;
    // When false the calls are only recorded (nothing reaches OpenGL).
    bool gl_output = true;
};

}  // namespace tess
