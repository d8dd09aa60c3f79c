// The binary glTF 2.0 export of the current wardrobe: the JSON description and the binary buffer
// (interleaved vertices, indices, embedded images) packed into one .glb container.
//
// Sections: JSON text; images; primitives from captured batches; the builder; the container; the
// project's export operation.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "document/gltf_export.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>

#include "base/log.h"
#include "base/number_text.h"
#include "base/text.h"
#include "document/collada_export.h"
#include "document/project.h"
#include "document/project_file.h"
#include "texture/image_decode.h"
#include "texture/texture.h"
#include "model/wardrobe.h"

namespace tess {

namespace {

// Millimetres to metres, rounded once to the nearest float; a value that is no number becomes 0.
float metres(float millimetres) {
    // The division runs in double and is narrowed to float once; for example 1234.5 mm becomes the
    // float nearest 1.2345 m.
    return std::isfinite(millimetres) ? static_cast<float>(static_cast<double>(millimetres) / 1000.0) : 0.0f;
}

// OpenGL enumerations the format borrows.
constexpr int kFloat = 5126, kUnsignedShort = 5123, kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962, kElementArrayBuffer = 34963;
constexpr int kLinear = 9729, kLinearMipmapLinear = 9987, kRepeat = 10497;

// ---- JSON text ----------------------------------------------------------------------------------

std::string json_string(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    out += format("\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                else
                    out += c;
        }
    }
    return out + "\"";
}

// Exact for every float; JSON has no infinities, so they and NaN become 0.
std::string json_number(double value) { return std::isfinite(value) ? format_double(value) : std::string("0"); }

// Each value goes through json_number, so a non-finite float becomes 0 inside the comma-separated
// bracketed list.
std::string json_numbers(const float* values, size_t count) {
    std::string out = "[";
    for (size_t i = 0; i < count; ++i) out += (i ? "," : "") + json_number(static_cast<double>(values[i]));
    return out + "]";
}

// The items are already JSON text and are joined without quoting; an empty vector gives "[]".
std::string json_list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + "]";
}

// Used for every object key, so keys get the same escaping as string values.
std::string json_key(const char* key) { return json_string(key) + ":"; }

// ---- Images -------------------------------------------------------------------------------------

bool starts_with(const std::vector<unsigned char>& bytes, std::initializer_list<unsigned char> magic) {
    // The size is checked first, so std::equal never reads past the end of a short buffer.
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// The JPEG start-of-image marker followed by the first byte of the next marker.
bool is_jpeg(const std::vector<unsigned char>& bytes) { return starts_with(bytes, {0xFF, 0xD8, 0xFF}); }
// The eight-byte PNG file signature.
bool is_png(const std::vector<unsigned char>& bytes) {
    return starts_with(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
}

// The writer callback for stb_image_write's *_to_func functions; `context` is the output vector
// passed in embedded_image, and each chunk the encoder produces is appended to its end.
void append_to_vector(void* context, void* data, int size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    static_cast<std::vector<unsigned char>*>(context)->insert(static_cast<std::vector<unsigned char>*>(context)->end(),
                                                              bytes, bytes + size);
}

// ---- Primitives from captured batches -----------------------------------------------------------

// Whether a batch of `vertices` gives a face; points and lines never do.
bool has_faces(uint32_t mode, size_t vertices) {
    // A run with too few vertices has no face; for example, quads with 3 vertices give false.
    switch (mode) {
        case kPrimTriangles:
        case kPrimTriangleStrip:
        case kPrimTriangleFan:
        case kPrimPolygon: return vertices >= 3;
        case kPrimQuads:
        case kPrimQuadStrip: return vertices >= 4;
        default: return false;
    }
}

// The triangles of one batch as indices from 0, in OpenGL's winding: strips alternate their
// first two corners, fans, polygons and quads turn about their first corner.
void append_triangles(uint32_t mode, size_t v, size_t base, std::vector<uint32_t>& out) {
    // `base` is the number of vertices already in the primitive, so this batch's indices follow
    // those of the earlier batches merged into it.
    const auto triangle = [&](size_t a, size_t b, size_t c) {
        for (size_t k : {a, b, c}) out.push_back(static_cast<uint32_t>(base + k));
    };
    switch (mode) {
        case kPrimTriangles:
            // Vertices left over after the last full triangle are ignored; with v = 7 the
            // triangles start at k = 0 and 3, and vertex 6 is dropped.
            for (size_t k = 0; k + 2 < v; k += 3) triangle(k, k + 1, k + 2);
            break;
        case kPrimTriangleStrip:
            // Odd triangles swap their first two corners to keep one facing; v = 5 gives (0,1,2),
            // (2,1,3), (2,3,4).
            for (size_t k = 0; k + 2 < v; ++k) k % 2 == 0 ? triangle(k, k + 1, k + 2) : triangle(k + 1, k, k + 2);
            break;
        case kPrimQuads:
            // v = 8 gives (0,1,2), (0,2,3), (4,5,6), (4,6,7); an incomplete last quad is dropped.
            for (size_t q = 0; 4 * q + 3 < v; ++q) {
                triangle(4 * q, 4 * q + 1, 4 * q + 2);
                triangle(4 * q, 4 * q + 2, 4 * q + 3);
            }
            break;
        case kPrimQuadStrip:
            // Each step of two vertices makes one quad; v = 6 gives (0,1,3), (0,3,2), (2,3,5),
            // (2,5,4).
            for (size_t q = 0; 2 * q + 3 < v; ++q) {
                triangle(2 * q, 2 * q + 1, 2 * q + 3);
                triangle(2 * q, 2 * q + 3, 2 * q + 2);
            }
            break;
        case kPrimTriangleFan:
        case kPrimPolygon:
            // v = 5 gives (0,1,2), (0,2,3), (0,3,4).
            for (size_t k = 2; k < v; ++k) triangle(0, k - 1, k);
            break;
        default:  // points and lines
            break;
    }
}

// One primitive of a mesh: the vertices of a run of batches with the same mode, material and
// attributes (the same runs as the Collada export's primitive elements), as indexed triangles.
struct Primitive {
    // The captured mode of the run's batches; it only decides which batches join the run, since
    // every primitive is written as indexed triangles.
    uint32_t mode = 0;
    int material = -1;  // index in the capture's materials; -1 = none
    // Whether the matching arrays are filled. Normals and texcoords are fixed when the primitive
    // is created; colours can switch on later in append_batch.
    bool normals = false, texcoords = false, colours = false;
    // Parallel per-vertex arrays: 3 position floats in metres, 3 unit normal floats, 2 texcoord
    // floats and 4 colour floats.
    std::vector<float> positions, normal_values, texcoord_values, colour_values;
    // Triangle corners as indices into this primitive's own vertices.
    std::vector<uint32_t> indices;

    // Positions decide the count, so the other arrays must keep exactly one entry per vertex.
    size_t vertex_count() const { return positions.size() / 3; }
};

// Each normal is divided by its length; (0,0,2) becomes (0,0,1), and a zero or non-finite length
// gives (0,1,0).
void append_normals(Primitive& p, const CAPTURE_BATCH& batch, size_t v) {
    for (size_t i = 0; i < v; ++i) {
        const float* n = &batch.normals[3 * i];
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (std::isfinite(length) && length > 0) {
            for (int c = 0; c < 3; ++c) p.normal_values.push_back(n[c] / length);
        } else {  // the format requires unit normals
            p.normal_values.insert(p.normal_values.end(), {0.0f, 1.0f, 0.0f});
        }
    }
}

void append_batch(Primitive& p, const CAPTURE_BATCH& batch) {
    const size_t v = batch.vertex_count();
    // Read before any position is appended, so it is both the index offset for append_triangles
    // and the number of earlier vertices that colour back-filling needs.
    const size_t base = p.vertex_count();
    // Every coordinate is converted from millimetres, so the whole mesh is in metres.
    for (size_t i = 0; i < 3 * v; ++i) p.positions.push_back(metres(batch.positions[i]));
    if (p.normals) append_normals(p, batch, v);
    // The scene's images are flipped on upload, so t runs up the picture; the format's v runs down.
    if (p.texcoords)
        for (size_t i = 0; i < v; ++i) p.texcoord_values.insert(p.texcoord_values.end(),
                                                               {batch.texcoords[2 * i], 1.0f - batch.texcoords[2 * i + 1]});
    // Colours are only written for batches without a material; once a primitive has some, the
    // vertices of its batches without colours are white.
    const bool batch_colours = p.material < 0 && batch.colors.size() >= 4 * v;
    // The first coloured batch after uncoloured ones back-fills white for the earlier vertices;
    // with base = 6 that is 24 ones.
    if (batch_colours && !p.colours) {
        p.colours = true;
        p.colour_values.assign(4 * base, 1.0f);
    }
    // Once colours are on, every later batch must add 4 values per vertex, white when it has none,
    // or the arrays would fall out of step.
    if (p.colours) {
        for (size_t i = 0; i < 4 * v; ++i)
            p.colour_values.push_back(batch_colours ? std::clamp(batch.colors[i], 0.0f, 1.0f) : 1.0f);
    }
    // The indices are appended last, after all the batch's vertex data.
    append_triangles(batch.mode, v, base, p.indices);
}

// Consecutive batches are merged while mode, material and attribute flags stay the same; a change
// starts a new primitive.
std::vector<Primitive> capture_primitives(const MESH_CAPTURE& capture) {
    std::vector<Primitive> primitives;
    for (const CAPTURE_BATCH& batch : capture.batches) {
        const size_t v = batch.vertex_count();
        // A skipped batch does not end the current run, so the batches on either side of it can
        // still merge.
        if (!has_faces(batch.mode, v)) continue;
        // An attribute counts as present only when its array covers every vertex of the batch.
        const bool normals = batch.normals.size() >= 3 * v;
        const bool texcoords = batch.texcoords.size() >= 2 * v;
        // A material index outside the capture's list is treated as no material.
        const int material =
            batch.material >= 0 && static_cast<size_t>(batch.material) < capture.materials.size() ? batch.material : -1;
        // Only the last primitive is compared, so batches that alternate between two materials
        // give a new primitive at each change.
        if (primitives.empty() || primitives.back().mode != batch.mode || primitives.back().material != material ||
            primitives.back().normals != normals || primitives.back().texcoords != texcoords) {
            Primitive& p = primitives.emplace_back();
            p.mode = batch.mode;
            p.material = material;
            p.normals = normals;
            p.texcoords = texcoords;
        }
        append_batch(primitives.back(), batch);
    }
    return primitives;
}

// Phong shininess (0..128) as a roughness: rough when there is no highlight, glossier as it tightens.
// A mirror's surface: nearly perfectly smooth.
constexpr float kMirrorRoughness = 0.05f;

// Without the shininess flag the surface is fully rough. Otherwise shininess 0 gives 1, 30 gives
// 0.25 and 128 gives about 0.124.
float roughness_of(const CAPTURE_MATERIAL& m) {
    if (!(m.flags & kCaptureShininess)) return 1.0f;
    return std::sqrt(2.0f / (std::clamp(m.shininess, 0.0f, 128.0f) + 2.0f));
}

// ---- The builder --------------------------------------------------------------------------------

class GlbBuilder {
public:
    std::string build(const ExportList& entries);

private:
    // Appends bytes to the single binary buffer and records a view of them; returns the view's
    // index.
    int add_view(const void* data, size_t bytes, int target, size_t stride);
    int add_accessor(int view, size_t offset, int component_type, size_t count, const char* type,
                     const std::string& bounds = {});
    // The mesh of a capture, written on first use; -1 when the capture has no faces (a mesh needs
    // a primitive). Its materials are written either way, as the Collada export writes them.
    int write_mesh(const MESH_CAPTURE& capture);
    std::string write_primitive(const Primitive& p, const std::vector<int>& materials);
    int write_material(const CAPTURE_MATERIAL& m);
    std::optional<int> texture_of(const RASTER& raster);
    std::string node_json(const EXPORT_ENTRY& entry, uint32_t identity, int mesh) const;
    std::string json_text(const std::vector<int>& children) const;

    // The one binary buffer that becomes the container's BIN chunk.
    std::string bin_;
    // The JSON text of each array element; an element's index in the document is its position
    // here.
    std::vector<std::string> views_, accessors_, meshes_, materials_, images_, textures_, nodes_;
    // Caches the mesh index of each capture, -1 included, so a capture shared by several entries
    // is written once.
    std::map<const MESH_CAPTURE*, int> mesh_of_;
    // Also caches failures, as nullopt, so an image that cannot be embedded is tried and logged
    // once.
    std::map<const RASTER*, std::optional<int>> texture_index_;
};

// The buffer is padded with zeros to a multiple of 4 before the data, so every view starts
// 4-aligned as float and 32-bit index data require; a buffer of 10 bytes grows to 12.
int GlbBuilder::add_view(const void* data, size_t bytes, int target, size_t stride) {
    bin_.resize((bin_.size() + 3) & ~size_t{3}, '\0');
    std::string view = "{" + json_key("buffer") + "0," + json_key("byteOffset") + std::to_string(bin_.size()) + "," +
                       json_key("byteLength") + std::to_string(bytes);
    // A stride of 0 or a target of 0 leaves the key out; image views use both.
    if (stride) view += "," + json_key("byteStride") + std::to_string(stride);
    if (target) view += "," + json_key("target") + std::to_string(target);
    views_.push_back(view + "}");
    // The offset was recorded from the padded size, before the data is appended.
    bin_.append(static_cast<const char*>(data), bytes);
    return static_cast<int>(views_.size() - 1);
}

// `bounds` is a JSON fragment that begins with a comma, placed after the type; an offset of 0 is
// left out.
int GlbBuilder::add_accessor(int view, size_t offset, int component_type, size_t count, const char* type,
                             const std::string& bounds) {
    std::string accessor = "{" + json_key("bufferView") + std::to_string(view) + ",";
    if (offset) accessor += json_key("byteOffset") + std::to_string(offset) + ",";
    accessor += json_key("componentType") + std::to_string(component_type) + "," + json_key("count") +
                std::to_string(count) + "," + json_key("type") + json_string(type) + bounds + "}";
    accessors_.push_back(accessor);
    return static_cast<int>(accessors_.size() - 1);
}

std::string GlbBuilder::write_primitive(const Primitive& p, const std::vector<int>& materials) {
    const size_t count = p.vertex_count();
    // With normals and texcoords but no colours, each vertex takes 8 floats, a stride of 32 bytes.
    const size_t floats = 3 + (p.normals ? 3 : 0) + (p.texcoords ? 2 : 0) + (p.colours ? 4 : 0);
    std::vector<float> interleaved;
    interleaved.reserve(floats * count);
    // The POSITION accessor needs its min and max. Every primitive has at least 3 vertices, since
    // only batches with faces create one.
    std::array<float, 3> low{}, high{};
    for (size_t i = 0; i < count; ++i) {
        const float* position = &p.positions[3 * i];
        for (int c = 0; c < 3; ++c) {
            // The first vertex seeds both bounds.
            low[c] = i == 0 ? position[c] : std::min(low[c], position[c]);
            high[c] = i == 0 ? position[c] : std::max(high[c], position[c]);
        }
        interleaved.insert(interleaved.end(), position, position + 3);
        if (p.normals) interleaved.insert(interleaved.end(), &p.normal_values[3 * i], &p.normal_values[3 * i] + 3);
        if (p.texcoords) interleaved.insert(interleaved.end(), &p.texcoord_values[2 * i], &p.texcoord_values[2 * i] + 2);
        if (p.colours) interleaved.insert(interleaved.end(), &p.colour_values[4 * i], &p.colour_values[4 * i] + 4);
    }
    const size_t stride = floats * sizeof(float);
    const int view = add_view(interleaved.data(), interleaved.size() * sizeof(float), kArrayBuffer, stride);
    std::string attributes = json_key("POSITION") +
                             std::to_string(add_accessor(view, 0, kFloat, count, "VEC3",
                                                         "," + json_key("min") + json_numbers(low.data(), 3) + "," +
                                                             json_key("max") + json_numbers(high.data(), 3)));
    // Attribute offsets start after the position, and the lambda adds only the attributes that are
    // present, in the same order the loop interleaves them; changing one order without the other
    // would misread the data.
    size_t offset = 3 * sizeof(float);
    const auto attribute = [&](bool present, const char* name, const char* type, size_t components) {
        if (!present) return;
        attributes += "," + json_key(name) + std::to_string(add_accessor(view, offset, kFloat, count, type));
        offset += components * sizeof(float);
    };
    attribute(p.normals, "NORMAL", "VEC3", 3);
    attribute(p.texcoords, "TEXCOORD_0", "VEC2", 2);
    attribute(p.colours, "COLOR_0", "VEC4", 4);

    // 65535 is the restart index of 16-bit indices, which the format forbids as a value.
    int indices = 0;
    // With fewer than 65535 vertices every index is at most 65533, so it fits 16 bits and never
    // equals 65535.
    if (count < 65535) {
        // 16-bit data can leave the buffer at a length that is not a multiple of 4; the next
        // add_view pads it.
        const std::vector<uint16_t> narrow(p.indices.begin(), p.indices.end());
        indices = add_accessor(add_view(narrow.data(), narrow.size() * 2, kElementArrayBuffer, 0), 0, kUnsignedShort,
                               narrow.size(), "SCALAR");
    } else {
        indices = add_accessor(add_view(p.indices.data(), p.indices.size() * 4, kElementArrayBuffer, 0), 0,
                               kUnsignedInt, p.indices.size(), "SCALAR");
    }
    std::string primitive = "{" + json_key("attributes") + "{" + attributes + "}," + json_key("indices") +
                            std::to_string(indices);
    // `materials` maps the capture's material index to the index written in this document.
    if (p.material >= 0) primitive += "," + json_key("material") + std::to_string(materials[static_cast<size_t>(p.material)]);
    return primitive + "}";
}

int GlbBuilder::write_mesh(const MESH_CAPTURE& capture) {
    // The cache lookup comes before any writing, so a repeated capture adds no materials or
    // primitives.
    if (const auto found = mesh_of_.find(&capture); found != mesh_of_.end()) return found->second;
    std::vector<int> materials;
    // Materials are written before the primitives and even when no primitive follows, so their
    // indices exist when write_primitive refers to them.
    for (const CAPTURE_MATERIAL& m : capture.materials) materials.push_back(write_material(m));
    std::vector<std::string> primitives;
    for (const Primitive& p : capture_primitives(capture)) primitives.push_back(write_primitive(p, materials));
    // Caching -1 keeps a faceless capture from writing its materials again.
    if (primitives.empty()) return mesh_of_[&capture] = -1;
    const int index = static_cast<int>(meshes_.size());
    // The name comes from the mesh index plus one; index 0 gives "G00000001".
    meshes_.push_back("{" + json_key("name") + json_string(format("G%08X", static_cast<unsigned>(index + 1))) + "," +
                      json_key("primitives") + json_list(primitives) + "}");
    mesh_of_[&capture] = index;
    return index;
}

// Metallic-roughness from the fixed-function material: the diffuse colour (or a texture) as the
// base colour, no metal, the emission. The scene draws opaque and both sides of library models;
// only a material that says it is see-through (glass) blends with its diffuse alpha, and a fully
// reflective one (a mirror) is a smooth metal.
int GlbBuilder::write_material(const CAPTURE_MATERIAL& m) {
    // Every call appends a new material; sharing happens only through the per-capture mesh cache.
    const int index = static_cast<int>(materials_.size());
    // When a texture is set but cannot be embedded, no texture is referenced and the base colour
    // stays white, because the diffuse colour is used only for untextured materials.
    const std::optional<int> texture = (m.flags & kCaptureDiffuse) && m.texture ? texture_of(*m.texture) : std::nullopt;
    Rgba base{1.0f, 1.0f, 1.0f, 1.0f};
    if ((m.flags & kCaptureDiffuse) && !m.texture)
        for (int c = 0; c < 3; ++c) base[c] = std::clamp(m.diffuse[c], 0.0f, 1.0f);
    // Blending is used only for untextured materials whose diffuse alpha is below 1.
    const bool blended = (m.flags & kCaptureTransparency) && !m.texture && m.diffuse[3] < 1;
    if (blended) base[3] = std::clamp(m.diffuse[3], 0.0f, 1.0f);
    // A reflectivity of 1 or more gives metallic 1 with kMirrorRoughness instead of the shininess
    // roughness.
    const bool mirror = (m.flags & kCaptureReflectivity) && m.reflectivity >= 1;
    std::string pbr = json_key("baseColorFactor") + json_numbers(base.data(), 4);
    if (texture) pbr += "," + json_key("baseColorTexture") + "{" + json_key("index") + std::to_string(*texture) + "}";
    const float roughness = mirror ? kMirrorRoughness : roughness_of(m);
    pbr += "," + json_key("metallicFactor") + (mirror ? "1," : "0,") + json_key("roughnessFactor") +
           json_number(static_cast<double>(roughness));
    std::string material = "{" + json_key("name") + json_string(format("material-%08X", static_cast<unsigned>(index + 1))) +
                           "," + json_key("pbrMetallicRoughness") + "{" + pbr + "}";
    if (m.flags & kCaptureEmission) {
        Rgba emission{};
        for (int c = 0; c < 3; ++c) emission[c] = std::clamp(m.emission[c], 0.0f, 1.0f);
        // The emissive factor is written only when some channel is above 0 after clamping.
        if (emission[0] > 0 || emission[1] > 0 || emission[2] > 0)
            material += "," + json_key("emissiveFactor") + json_numbers(emission.data(), 3);
    }
    if (blended) material += "," + json_key("alphaMode") + json_string("BLEND");
    // Every material is double-sided.
    materials_.push_back(material + "," + json_key("doubleSided") + "true}");
    return index;
}

// The texture of an image, embedded on first use; nothing when its file cannot be embedded.
std::optional<int> GlbBuilder::texture_of(const RASTER& raster) {
    // Both a found index and a cached failure return here.
    if (const auto found = texture_index_.find(&raster); found != texture_index_.end()) return found->second;
    // A std::map reference stays valid while other keys are inserted, so assigning to `index`
    // later fills in the cache entry.
    std::optional<int>& index = texture_index_[&raster];
    std::string mime_type;
    const std::vector<unsigned char> bytes = embedded_image(raster.data, mime_type);
    if (bytes.empty()) {
        // The failure stays cached as nullopt, so this message appears once per image.
        log("Текстура %s не встроена: изображение не читается\n", raster.path.c_str());
        return index;
    }
    // An image view has neither a stride nor a target.
    const int view = add_view(bytes.data(), bytes.size(), 0, 0);
    images_.push_back("{" + json_key("name") + json_string(raster.texture_name()) + "," + json_key("bufferView") +
                      std::to_string(view) + "," + json_key("mimeType") + json_string(mime_type) + "}");
    // Every texture uses sampler 0, which json_text writes whenever a texture exists.
    textures_.push_back("{" + json_key("sampler") + "0," + json_key("source") + std::to_string(images_.size() - 1) + "}");
    index = static_cast<int>(textures_.size() - 1);
    return index;
}

std::string GlbBuilder::node_json(const EXPORT_ENTRY& entry, uint32_t identity, int mesh) const {
    // The suffix is the entry's position in the export list; identity 3 gives "-00000003".
    std::string node = "{" + json_key("name") + json_string(collada_name(entry.name) + format("-%08X", identity));
    if (mesh >= 0) node += "," + json_key("mesh") + std::to_string(mesh);
    Matrix m = entry.world;
    // Elements 12 to 14 are the translation in the column-major order the format reads; only they
    // are in millimetres, so rotation and scale stay as they are.
    for (size_t c = 12; c < 15; ++c) m[c] = metres(m[c]);
    // The matrix key is left out when the converted matrix is the identity.
    if (m != identity_matrix()) node += "," + json_key("matrix") + json_numbers(m.data(), 16);
    return node + "}";
}

// Node 0 is the "wardrobe" root holding every entry node as a child, so the entry nodes begin at
// index 1.
std::string GlbBuilder::json_text(const std::vector<int>& children) const {
    std::vector<std::string> child_list;
    for (int child : children) child_list.push_back(std::to_string(child));
    std::string json = "{" + json_key("asset") + "{" + json_key("version") + "\"2.0\"," + json_key("generator") +
                       "\"Morvane\"}," + json_key("scene") + "0," + json_key("scenes") + "[{" + json_key("name") +
                       "\"RootScene\"," + json_key("nodes") + "[0]}]," + json_key("nodes") + "[{" + json_key("name") +
                       "\"wardrobe\"";
    if (!children.empty()) json += "," + json_key("children") + json_list(child_list);
    json += "}";
    for (const std::string& node : nodes_) json += "," + node;
    json += "]";
    const auto section = [&](const char* key, const std::vector<std::string>& items) {
        if (!items.empty()) json += "," + json_key(key) + json_list(items);
    };
    section("meshes", meshes_);
    section("materials", materials_);
    // One shared sampler, written only when some texture refers to it.
    if (!textures_.empty())
        json += "," + json_key("samplers") + "[{" + json_key("magFilter") + std::to_string(kLinear) + "," +
                json_key("minFilter") + std::to_string(kLinearMipmapLinear) + "," + json_key("wrapS") +
                std::to_string(kRepeat) + "," + json_key("wrapT") + std::to_string(kRepeat) + "}]";
    section("textures", textures_);
    section("images", images_);
    section("accessors", accessors_);
    section("bufferViews", views_);
    // The buffer has no uri, so it refers to the container's binary chunk; it is omitted when
    // nothing was written.
    if (!bin_.empty()) json += "," + json_key("buffers") + "[{" + json_key("byteLength") + std::to_string(bin_.size()) + "}]";
    return json + "}";
}

// ---- The container ------------------------------------------------------------------------------

void append_u32(std::string& out, uint32_t value) {
    // Lowest byte first, as the container's little-endian fields require.
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

std::string GlbBuilder::build(const ExportList& entries) {
    std::vector<int> children;
    // Counts every entry, skipped ones included, so a node's suffix matches its entry's place in
    // the list.
    uint32_t identity = 0;
    for (const EXPORT_ENTRY& entry : entries) {
        ++identity;
        // An entry whose batches give no faces still gets a node, just without a mesh, since
        // write_mesh returns -1 for it.
        if (!entry.capture || entry.capture->batches.empty()) continue;
        const int mesh = write_mesh(*entry.capture);
        nodes_.push_back(node_json(entry, identity, mesh));
        // After the push, the size equals the new node's document index because the root occupies
        // index 0.
        children.push_back(static_cast<int>(nodes_.size()));  // node 0 is "wardrobe"
    }
    std::string json = json_text(children);
    // The container needs chunks padded to 4 bytes: the JSON chunk with spaces, the binary chunk
    // with zeros.
    json.resize((json.size() + 3) & ~size_t{3}, ' ');
    bin_.resize((bin_.size() + 3) & ~size_t{3}, '\0');
    // A 12-byte header, an 8-byte JSON chunk header and the JSON, plus an 8-byte header and the
    // data when there is a binary chunk.
    const uint64_t total = 12 + 8 + json.size() + (bin_.empty() ? 0 : 8 + bin_.size());
    // The header stores the length in 32 bits, so a larger file gives an empty result, which
    // export_project_gltf reports as too large.
    if (total > UINT32_MAX) return {};
    std::string out;
    out.reserve(static_cast<size_t>(total));
    out += "glTF";
    append_u32(out, 2);
    append_u32(out, static_cast<uint32_t>(total));
    append_u32(out, static_cast<uint32_t>(json.size()));
    out += "JSON";
    out += json;
    if (!bin_.empty()) {
        append_u32(out, static_cast<uint32_t>(bin_.size()));
        // The explicit length of 4 includes the trailing zero byte of the chunk type.
        out.append("BIN\0", 4);
        out += bin_;
    }
    return out;
}

}  // namespace

// JPEG data is returned as it is; anything else is decoded to RGBA. An image with any transparent
// pixel is kept as PNG, reusing the source bytes when they are already PNG; a fully opaque image
// is re-encoded as JPEG at quality 90, even when its source was PNG. An empty result means
// failure, and mime_type is then left unchanged.
std::vector<unsigned char> embedded_image(const std::vector<unsigned char>& source, std::string& mime_type) {
    std::vector<unsigned char> out;
    if (is_jpeg(source)) {
        mime_type = "image/jpeg";
        return source;
    }
    std::string reason;
    const std::optional<DecodedImage> image = decode_image_rgba(source, reason);
    // A decode failure or an empty image returns an empty vector.
    if (!image || image->width <= 0 || image->height <= 0) return out;
    bool opaque = true;
    // Looks at every fourth byte, the alpha, and stops at the first that is not 255.
    for (size_t i = 3; i < image->pixels.size() && opaque; i += 4) opaque = image->pixels[i] == 255;
    if (!opaque) {
        mime_type = "image/png";
        if (is_png(source)) return source;
        // The row stride is 4 bytes per pixel times the width.
        stbi_write_png_to_func(append_to_vector, &out, image->width, image->height, 4, image->pixels.data(),
                               image->width * 4);
        return out;
    }
    mime_type = "image/jpeg";
    stbi_write_jpg_to_func(append_to_vector, &out, image->width, image->height, 4, image->pixels.data(), 90);
    return out;
}

// A new builder per call, so the mesh and texture caches start empty.
std::string build_glb(const ExportList& entries) { return GlbBuilder().build(entries); }

bool export_project_gltf(PROJECT& project, const std::string& path) {
    std::string bytes;
    {
        // The lock covers only reading the wardrobe and building the bytes; the file is written
        // after it is released.
        LockScope guard(project.lock, kSourceProject, project_line::kGltfExport);
        const WARDROBE& w = project.wardrobe();
        ExportList entries = collect_wardrobe_export(w);
        // The model is centred on the carcass; its front is at z = 0 there.
        const Matrix lift =
            translate(identity_matrix(), 0, static_cast<float>(w.height / 2), static_cast<float>(w.depth / 2));
        // Each entry's matrix is combined with the lift before building, so node_json converts the
        // shifted translation to metres.
        for (EXPORT_ENTRY& entry : entries) entry.world = mul(entry.world, lift);
        bytes = build_glb(entries);
    }
    // A built file always holds at least its header, so an empty result can only come from the
    // size limit in build.
    if (bytes.empty()) {
        log("Ошибка записи файла %s: сцена больше 4 ГБ\n", path.c_str());
        return false;
    }
    // The result of replacing the file is the operation's result.
    return replace_file_with(path, bytes);
}

}  // namespace tess
