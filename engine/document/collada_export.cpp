// The COLLADA 1.4.1 export of the current wardrobe: the document of the captured meshes with their
// materials, effects and texture images, and the texture files copied beside it.
//
// Sections: names and number formats; materials and effects; meshes; the document; the project's
// export operation.
#include "document/collada_export.h"

#include <tinyxml2.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>

#include "base/log.h"
#include "base/number_text.h"
#include "base/text.h"
#include "document/project.h"
#include "document/project_file.h"
#include "texture/texture.h"
#include "model/door.h"
#include "model/entity.h"
#include "model/kinds.h"
#include "model/wardrobe.h"

namespace tess {

namespace {

using tinyxml2::XMLElement;

constexpr const char* kColladaNamespace = "http://www.collada.org/2005/11/COLLADASchema";

// ---- Names and number formats -------------------------------------------------------------------

bool is_name_letter(char32_t c) {
    // Decides the first character of a collada_name result; any other character there gets a '_'
    // put in front of it.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') return true;
    if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;     // Latin-1 letters
    return (c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451;  // Russian letters
}

// After the first character, digits, '-' and '.' are allowed as well.
bool is_name_char(char32_t c) { return is_name_letter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// One "%.6f " item per value.
void append_floats(std::string& text, const float* values, size_t count) {
    // Each value is widened to double and printed with six decimals and a trailing space: 0.5f
    // gives "0.500000 ".
    for (size_t i = 0; i < count; ++i) {
        append_fixed(text, static_cast<double>(values[i]), 6);
        text += ' ';
    }
}

std::string floats_text(const float* values, size_t count) {
    std::string text;
    append_floats(text, values, count);
    return text;
}

// Eight upper-case, zero-padded hex digits: hex_id("material-", 10) gives "material-0000000A".
std::string hex_id(const char* prefix, uint32_t identity) { return format("%s%08X", prefix, identity); }

// ---- The document builder -----------------------------------------------------------------------

// The identities that name a capture's materials in the document.
struct WrittenCapture {
    // "G", the capture's number and "-lib", so the first capture written gets "G00000001-lib".
    std::string geometry_id;
    std::vector<uint32_t> material_ids;  // by index in MESH_CAPTURE::materials
};

// The running state of one `triangles` or `polygons` element while batches are added to it.
struct Primitive {
    XMLElement* element = nullptr;
    XMLElement* single_p = nullptr;  // the one `p` of a triangles element
    uint32_t mode = 0;
    // The batch material index, -1 for none; the default -2 differs from both.
    int material = -2;
    bool normals = false, texcoords = false;
    // Running face total over the batches merged so far, written as the element's count.
    unsigned count = 0;
};

// How many faces a batch of `vertices` gives; 0 for modes that have no faces (points, lines).
unsigned face_count(uint32_t mode, size_t vertices) {
    // Fewer than three vertices never form a face; otherwise, for example, 7 triangle-list
    // vertices give 2 faces, a 5-vertex strip gives 3 and a 6-vertex quad strip gives 2.
    if (vertices < 3) return 0;
    switch (mode) {
        case kPrimTriangles: return static_cast<unsigned>(vertices / 3);
        case kPrimTriangleStrip:
        case kPrimTriangleFan: return static_cast<unsigned>(vertices - 2);
        case kPrimQuads: return static_cast<unsigned>(vertices / 4);
        case kPrimQuadStrip: return static_cast<unsigned>((vertices - 2) / 2);
        case kPrimPolygon: return 1;
        default: return 0;
    }
}

// Builds a single document: build fills the libraries created by the constructor, with
// write_capture writing each capture's geometry and materials once and write_node adding an
// instance of it per entry.
class ColladaBuilder {
public:
    ColladaBuilder(tinyxml2::XMLDocument& document, const std::string& timestamp);
    std::vector<const RASTER*> build(const ExportList& entries);

private:
    XMLElement* add(XMLElement* parent, const char* name) { return parent->InsertNewChildElement(name); }
    XMLElement* add_text(XMLElement* parent, const char* name, const std::string& text);
    std::vector<const RASTER*> collect_textures(const ExportList& entries);
    const WrittenCapture& write_capture(const MESH_CAPTURE& capture);
    void write_material(const CAPTURE_MATERIAL& material, uint32_t identity);
    void write_mesh(const MESH_CAPTURE& capture, const WrittenCapture& written, XMLElement* mesh);
    void write_faces(const CAPTURE_BATCH& batch, unsigned faces, Primitive& primitive, size_t P, size_t N, size_t T);
    void write_source(XMLElement* mesh, const std::string& id, const std::string& values, size_t items,
                      const char* components);
    void write_node(const EXPORT_ENTRY& entry, uint32_t identity, const WrittenCapture& written, XMLElement* parent);
    // Libraries without children are dropped: the schema wants at least one child in each.
    void drop_empty_libraries();

    tinyxml2::XMLDocument& doc_;
    XMLElement* root_;
    XMLElement* images_;
    XMLElement* materials_;
    XMLElement* effects_;
    XMLElement* geometries_;
    XMLElement* scenes_;
    // Captures shared by several entries are written once; later entries reuse the same geometry
    // and material identities.
    std::map<const MESH_CAPTURE*, WrittenCapture> written_;
    uint32_t next_geometry_ = 1;
    uint32_t next_material_ = 1;  // 0 names the material of batches without one
};

// All libraries are created up front in a fixed order, so their order in the document does not
// depend on the order build fills them; the empty ones are removed at the end.
ColladaBuilder::ColladaBuilder(tinyxml2::XMLDocument& document, const std::string& timestamp) : doc_(document) {
    root_ = doc_.NewElement("COLLADA");
    root_->SetAttribute("xmlns", kColladaNamespace);
    root_->SetAttribute("version", "1.4.1");
    doc_.InsertEndChild(root_);
    XMLElement* asset = add(root_, "asset");
    add_text(asset, "created", timestamp);
    add_text(asset, "modified", timestamp);
    add_text(asset, "revision", "1.0.1");
    XMLElement* unit = add(asset, "unit");
    // Lengths in the document are in millimetres.
    unit->SetAttribute("name", "millimeter");
    unit->SetAttribute("meter", "0.001");
    add_text(asset, "up_axis", "Y_UP");
    images_ = add(root_, "library_images");
    materials_ = add(root_, "library_materials");
    effects_ = add(root_, "library_effects");
    geometries_ = add(root_, "library_geometries");
    scenes_ = add(root_, "library_visual_scenes");
}

XMLElement* ColladaBuilder::add_text(XMLElement* parent, const char* name, const std::string& text) {
    XMLElement* element = add(parent, name);
    element->SetText(text.c_str());
    return element;
}

std::vector<const RASTER*> ColladaBuilder::build(const ExportList& entries) {
    // Each image's id is the texture name, which the surface parameters of the effects refer to.
    std::vector<const RASTER*> textures = collect_textures(entries);
    for (const RASTER* texture : textures) {
        XMLElement* image = add(images_, "image");
        image->SetAttribute("id", texture->texture_name().c_str());
        // The file is named relative to the document, matching the copies export_collada writes
        // beside it.
        add_text(image, "init_from", "./" + texture->export_file_name());
    }
    XMLElement* scene = add(scenes_, "visual_scene");
    scene->SetAttribute("id", "RootScene");
    scene->SetAttribute("name", "RootScene");
    XMLElement* wardrobe = add(scene, "node");
    wardrobe->SetAttribute("id", "wardrobe");
    uint32_t node_identity = 0;
    for (const EXPORT_ENTRY& entry : entries) {
        // The identity advances for every entry, skipped ones included, so a node's suffix keeps
        // its entry's position: the third entry gets "-00000003" even when the second wrote
        // nothing.
        ++node_identity;
        // Entries without a capture or without batches give neither a node nor a geometry.
        if (!entry.capture || entry.capture->batches.empty()) continue;
        write_node(entry, node_identity, write_capture(*entry.capture), wardrobe);
    }
    add(add(root_, "scene"), "instance_visual_scene")->SetAttribute("url", "#RootScene");
    // Runs last, because the libraries only fill up while the entries are written.
    drop_empty_libraries();
    // Textures come back in first-seen order without repeats; the caller copies these files.
    return textures;
}

std::vector<const RASTER*> ColladaBuilder::collect_textures(const ExportList& entries) {
    std::vector<const RASTER*> textures;
    for (const EXPORT_ENTRY& entry : entries) {
        if (!entry.capture) continue;
        for (const CAPTURE_MATERIAL& material : entry.capture->materials) {
            if (!material.texture) continue;
            log("Попытка экспортировать текстуру %s\n", material.texture->path.c_str());
            // Duplicates are found by pointer, so two materials sharing one texture object list it
            // once, while the log line above still appears for each of them.
            if (std::find(textures.begin(), textures.end(), material.texture) == textures.end())
                textures.push_back(material.texture);
        }
    }
    return textures;
}

void ColladaBuilder::drop_empty_libraries() {
    // The visual scenes library is left alone, because build always gives it a visual_scene.
    for (XMLElement* library : {images_, materials_, effects_, geometries_})
        if (library->NoChildren()) doc_.DeleteNode(library);
}

// ---- Materials and effects ----------------------------------------------------------------------

void ColladaBuilder::write_material(const CAPTURE_MATERIAL& m, uint32_t identity) {
    // With identity 3, the material is "material-00000003" and its effect is
    // "material-00000003-fx".
    const std::string material_id = hex_id("material-", identity);
    const std::string effect_id = material_id + "-fx";
    XMLElement* material = add(materials_, "material");
    material->SetAttribute("id", material_id.c_str());
    material->SetAttribute("name", material_id.c_str());
    add(material, "instance_effect")->SetAttribute("url", ("#" + effect_id).c_str());

    XMLElement* effect = add(effects_, "effect");
    effect->SetAttribute("id", effect_id.c_str());
    effect->SetAttribute("name", effect_id.c_str());
    XMLElement* profile = add(effect, "profile_COMMON");
    // The diffuse texture is used only when the diffuse flag is set; a texture without the flag
    // gets no sampler, although collect_textures still lists its image.
    const bool textured = (m.flags & kCaptureDiffuse) && m.texture;
    const std::string texture_name = textured ? m.texture->texture_name() : std::string();
    if (textured) {
        // The chain is: diffuse texture, then "<name>-sampler", then "<name>-surface", then the
        // image whose id is <name>.
        XMLElement* sampler_param = add(profile, "newparam");
        sampler_param->SetAttribute("sid", (texture_name + "-sampler").c_str());
        add_text(add(sampler_param, "sampler2D"), "source", texture_name + "-surface");
        XMLElement* surface_param = add(profile, "newparam");
        surface_param->SetAttribute("sid", (texture_name + "-surface").c_str());
        XMLElement* surface = add(surface_param, "surface");
        surface->SetAttribute("type", "2D");
        add_text(surface, "init_from", texture_name);
    }
    XMLElement* technique = add(profile, "technique");
    technique->SetAttribute("sid", "standard");
    XMLElement* phong = add(technique, "phong");
    // Writes a colour only when its flag bit is set, giving the colour element the shading
    // element's name as sid.
    const auto colour = [&](uint32_t bit, const char* name, const Rgba& value) {
        if (!(m.flags & bit)) return;
        XMLElement* c = add_text(add(phong, name), "color", floats_text(value.data(), value.size()));
        c->SetAttribute("sid", name);
    };
    const auto scalar = [&](uint32_t bit, const char* name, float value) {
        if (!(m.flags & bit)) return;
        add_text(add(phong, name), "float", floats_text(&value, 1))->SetAttribute("sid", name);
    };
    // The calls run in the element order the phong technique prescribes: emission, ambient,
    // diffuse, specular, shininess, reflectivity, transparent, transparency.
    colour(kCaptureEmission, "emission", m.emission);
    colour(kCaptureAmbient, "ambient", m.ambient);
    if (textured) {
        XMLElement* texture = add(add(phong, "diffuse"), "texture");
        texture->SetAttribute("texture", (texture_name + "-sampler").c_str());
        texture->SetAttribute("texcoord", "CHANNEL0");
    } else {
        colour(kCaptureDiffuse, "diffuse", m.diffuse);
    }
    colour(kCaptureSpecular, "specular", m.specular);
    scalar(kCaptureShininess, "shininess", m.shininess);
    scalar(kCaptureReflectivity, "reflectivity", m.reflectivity);
    // See-through materials: A_ONE, so that `transparency` is the opacity a viewer blends with.
    if (m.flags & kCaptureTransparency) {
        XMLElement* transparent = add(phong, "transparent");
        transparent->SetAttribute("opaque", "A_ONE");
        const Rgba white{1, 1, 1, 1};
        add_text(transparent, "color", floats_text(white.data(), white.size()));
    }
    // The same flag gates both the transparent colour above and this value.
    scalar(kCaptureTransparency, "transparency", m.transparency);
}

// ---- Meshes -------------------------------------------------------------------------------------

const WrittenCapture& ColladaBuilder::write_capture(const MESH_CAPTURE& capture) {
    // A capture met again returns the identities from its first writing, with no duplicate
    // materials or geometry.
    if (const auto found = written_.find(&capture); found != written_.end()) return found->second;
    // A reference into std::map stays valid while later captures are inserted.
    WrittenCapture& written = written_[&capture];
    written.geometry_id = hex_id("G", next_geometry_++) + "-lib";
    for (const CAPTURE_MATERIAL& material : capture.materials) {
        // Material identities run across the whole document: if the first capture has two
        // materials, they get 1 and 2, and the next capture's materials start at 3.
        written.material_ids.push_back(next_material_++);
        write_material(material, written.material_ids.back());
    }
    XMLElement* geometry = add(geometries_, "geometry");
    geometry->SetAttribute("id", written.geometry_id.c_str());
    geometry->SetAttribute("name", written.geometry_id.c_str());
    // The mesh gets its primitives during the batch loop; its sources and `vertices` are put in
    // front of them afterwards.
    write_mesh(capture, written, add(geometry, "mesh"));
    return written;
}

void ColladaBuilder::write_mesh(const MESH_CAPTURE& capture, const WrittenCapture& written, XMLElement* mesh) {
    const std::string& gid = written.geometry_id;
    // Colours share the position index, so once any batch gives colours every batch needs some;
    // batches with a material then get white.
    const bool colours = std::any_of(capture.batches.begin(), capture.batches.end(), [](const CAPTURE_BATCH& b) {
        // Only batches that make faces, have no material and carry colours switch the colour
        // stream on.
        return face_count(b.mode, b.vertex_count()) > 0 && b.material < 0 && !b.colors.empty();
    });
    std::string positions, colour_text, normals, texcoords;
    // P, C, N and T count the vertices written so far into each stream, which is also the first
    // index the next batch uses in it.
    size_t P = 0, C = 0, N = 0, T = 0;
    Primitive primitive;
    for (const CAPTURE_BATCH& batch : capture.batches) {
        const size_t v = batch.vertex_count();
        const unsigned faces = face_count(batch.mode, v);
        // Skipped batches add nothing to any stream, so the running bases stay aligned.
        if (faces == 0) continue;  // nothing to write for points and lines
        // Normals and texture coordinates count only when they cover every vertex; shorter arrays
        // are ignored as a whole.
        const bool has_normals = batch.normals.size() >= 3 * v;
        const bool has_texcoords = batch.texcoords.size() >= 2 * v;
        positions += ' ';
        append_floats(positions, batch.positions.data(), 3 * v);
        if (colours) {
            colour_text += ' ';
            // Batches that cannot supply colours get 4 * v ones, so colour rows stay in step with
            // position rows under the shared index.
            if (batch.material < 0 && batch.colors.size() >= 4 * v) {
                append_floats(colour_text, batch.colors.data(), 4 * v);
            } else {
                for (size_t i = 0; i < 4 * v; ++i) colour_text += "1.000000 ";
            }
        }
        if (has_normals) {
            normals += ' ';
            append_floats(normals, batch.normals.data(), 3 * v);
        }
        if (has_texcoords) {
            texcoords += ' ';
            append_floats(texcoords, batch.texcoords.data(), 2 * v);
        }

        // A material index outside the capture's list is treated as no material.
        const int material = batch.material >= 0 && static_cast<size_t>(batch.material) < written.material_ids.size()
                                 ? batch.material
                                 : -1;
        // Consecutive batches that agree on mode, material and streams share one element; two
        // triangle-list batches with the same material give one `triangles` element whose count is
        // their sum.
        if (!primitive.element || primitive.mode != batch.mode || primitive.material != material ||
            primitive.normals != has_normals || primitive.texcoords != has_texcoords) {
            primitive = Primitive{};
            primitive.mode = batch.mode;
            primitive.material = material;
            primitive.normals = has_normals;
            primitive.texcoords = has_texcoords;
            // Only triangle lists become `triangles`; strips, fans, quads, quad strips and
            // polygons become `polygons` with one `p` per face.
            primitive.element = add(mesh, batch.mode == kPrimTriangles ? "triangles" : "polygons");
            // Batches without a material use identity 0, "material-00000000".
            const uint32_t material_identity = material >= 0 ? written.material_ids[static_cast<size_t>(material)] : 0;
            primitive.element->SetAttribute("material", hex_id("material-", material_identity).c_str());
            // Offsets are 0 for the vertex, 1 for the normal, then 1 or 2 for the texture
            // coordinate, so every corner in a `p` lists one to three indices in that order.
            const auto input = [&](const char* semantic, int offset, const char* suffix) {
                XMLElement* in = add(primitive.element, "input");
                in->SetAttribute("semantic", semantic);
                in->SetAttribute("offset", offset);
                in->SetAttribute("source", ("#" + gid + suffix).c_str());
            };
            input("VERTEX", 0, "-Vertex");
            if (has_normals) input("NORMAL", 1, "-Normal");
            if (has_texcoords) input("TEXCOORD", has_normals ? 2 : 1, "-Texcoord");
        }
        primitive.count += faces;
        primitive.element->SetAttribute("count", primitive.count);
        // SIZE_MAX tells write_faces that the batch has no such stream.
        write_faces(batch, faces, primitive, P, has_normals ? N : SIZE_MAX, has_texcoords ? T : SIZE_MAX);

        // Each base advances only for the streams this batch actually wrote.
        P += v;
        if (colours) C += v;
        if (has_normals) N += v;
        if (has_texcoords) T += v;
    }

    // Sources first (Texcoord, Normal, Color, Position), then `vertices`, then the primitives.
    XMLElement* vertices = doc_.NewElement("vertices");
    vertices->SetAttribute("id", (gid + "-Vertex").c_str());
    XMLElement* position_input = add(vertices, "input");
    position_input->SetAttribute("semantic", "POSITION");
    position_input->SetAttribute("source", ("#" + gid + "-Position").c_str());
    if (C > 0) {
        XMLElement* colour_input = add(vertices, "input");
        colour_input->SetAttribute("semantic", "COLOR");
        colour_input->SetAttribute("source", ("#" + gid + "-Color").c_str());
    }
    mesh->InsertFirstChild(vertices);
    // The position source is always written, with a count of 0 when no batch made faces.
    write_source(mesh, gid + "-Position", positions, P, "XYZ");
    if (C > 0) write_source(mesh, gid + "-Color", colour_text, C, "RGBA");
    if (N > 0) write_source(mesh, gid + "-Normal", normals, N, "XYZ");
    if (T > 0) write_source(mesh, gid + "-Texcoord", texcoords, T, "UV");
}

// Writes the `p` elements of one batch. N and T are SIZE_MAX when the batch has no normals or
// texture coordinates. A strip gives one `p` per triangle: (0, 1, 2), then for every further
// vertex k the vertices k - 1, k - 2, k. Fans, quads and quad strips, which the shapes never emit,
// also give one `p` per face.
void ColladaBuilder::write_faces(const CAPTURE_BATCH& batch, unsigned faces, Primitive& primitive, size_t P, size_t N,
                                 size_t T) {
    // Writes one corner as its index in each present stream: with P = 10 and N = 4, no texture
    // coordinates, and k = 2, it gives "12 6 ".
    const auto indices = [&](std::string& text, size_t k) {
        text += format("%d ", static_cast<int>(P + k));
        if (N != SIZE_MAX) text += format("%d ", static_cast<int>(N + k));
        if (T != SIZE_MAX) text += format("%d ", static_cast<int>(T + k));
    };
    const auto polygon = [&](std::initializer_list<size_t> corners) {
        std::string text;
        for (size_t k : corners) indices(text, k);
        add_text(primitive.element, "p", text);
    };
    const size_t v = batch.vertex_count();
    switch (batch.mode) {
        case kPrimTriangles: {
            // The schema allows a single `p` per triangles element: later batches extend it.
            if (!primitive.single_p) primitive.single_p = add_text(primitive.element, "p", "");
            // An element without text gives a null pointer, which counts as an empty string here.
            std::string text = primitive.single_p->GetText() ? primitive.single_p->GetText() : "";
            for (size_t k = 0; k < 3 * static_cast<size_t>(faces); ++k) indices(text, k);
            primitive.single_p->SetText(text.c_str());
            break;
        }
        case kPrimTriangleStrip:
            polygon({0, 1, 2});
            // A 5-vertex strip gives (0,1,2), (2,1,3) and (3,2,4), matching the three faces
            // face_count reports.
            for (size_t k = 3; k < v; ++k) polygon({k - 1, k - 2, k});
            break;
        case kPrimTriangleFan:
            // A 5-vertex fan gives (0,1,2), (0,2,3) and (0,3,4).
            for (size_t k = 2; k < v; ++k) polygon({0, k - 1, k});
            break;
        case kPrimQuads:
            // Quad q uses vertices 4q to 4q+3; vertices left over after the last full quad are not
            // referenced.
            for (size_t q = 0; q < faces; ++q) polygon({4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 3});
            break;
        case kPrimQuadStrip:
            // Swapping the last two corners walks around the quad's edge instead of zigzagging
            // between the strip's two rows.
            for (size_t q = 0; q < faces; ++q) polygon({2 * q, 2 * q + 1, 2 * q + 3, 2 * q + 2});
            break;
        // Only the polygon mode reaches this branch, since face_count gives 0 for unknown modes;
        // all v vertices form one `p`.
        default: {  // a polygon
            std::string text;
            for (size_t k = 0; k < v; ++k) indices(text, k);
            add_text(primitive.element, "p", text);
        }
    }
}

void ColladaBuilder::write_source(XMLElement* mesh, const std::string& id, const std::string& values, size_t items,
                                  const char* components) {
    // The stride is the number of component letters ("XYZ" gives 3, "RGBA" gives 4, "UV" gives 2),
    // and each letter becomes one param.
    const size_t stride = std::char_traits<char>::length(components);
    XMLElement* source = doc_.NewElement("source");
    source->SetAttribute("id", id.c_str());
    XMLElement* array = add_text(source, "float_array", values);
    array->SetAttribute("id", (id + "-array").c_str());
    // The array holds stride times items floats: 8 positions give 24.
    array->SetAttribute("count", static_cast<unsigned>(stride * items));
    XMLElement* accessor = add(add(source, "technique_common"), "accessor");
    accessor->SetAttribute("source", ("#" + id + "-array").c_str());
    accessor->SetAttribute("count", static_cast<unsigned>(items));
    accessor->SetAttribute("stride", static_cast<unsigned>(stride));
    for (const char* c = components; *c; ++c) {
        XMLElement* param = add(accessor, "param");
        param->SetAttribute("name", std::string(1, *c).c_str());
        param->SetAttribute("type", "float");
    }
    mesh->InsertFirstChild(source);
}

void ColladaBuilder::write_node(const EXPORT_ENTRY& entry, uint32_t identity, const WrittenCapture& written,
                                XMLElement* parent) {
    // The node id is the sanitised entry name plus the entry's position, so "Shelf 1" as the
    // second entry becomes "Shelf_1-00000002".
    const std::string node_id = collada_name(entry.name) + format("-%08X", identity);
    XMLElement* node = add(parent, "node");
    node->SetAttribute("id", node_id.c_str());
    node->SetAttribute("name", node_id.c_str());
    // The engine's matrices are column-major; the document wants them row by row.
    std::string matrix;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) append_floats(matrix, &entry.world[static_cast<size_t>(column * 4 + row)], 1);
    add_text(node, "matrix", matrix)->SetAttribute("sid", "transform");
    XMLElement* instance = add(node, "instance_geometry");
    instance->SetAttribute("url", ("#" + written.geometry_id).c_str());
    instance->SetAttribute("name", node_id.c_str());

    // Materials are collected in first-seen order without repeats, and only for batches that
    // produced faces, so each bound symbol names a material some primitive uses.
    std::vector<uint32_t> used;
    for (const CAPTURE_BATCH& batch : entry.capture->batches) {
        if (batch.material < 0 || static_cast<size_t>(batch.material) >= written.material_ids.size()) continue;
        if (face_count(batch.mode, batch.vertex_count()) == 0) continue;
        const uint32_t id = written.material_ids[static_cast<size_t>(batch.material)];
        if (std::find(used.begin(), used.end(), id) == used.end()) used.push_back(id);
    }
    if (used.empty()) return;  // the binding needs at least one material
    XMLElement* technique = add(add(instance, "bind_material"), "technique_common");
    for (uint32_t id : used) {
        const std::string material_id = hex_id("material-", id);
        XMLElement* bound = add(technique, "instance_material");
        // The symbol equals the material id, which is what the primitives name in their material
        // attribute.
        bound->SetAttribute("symbol", material_id.c_str());
        bound->SetAttribute("target", ("#" + material_id).c_str());
    }
}

std::string utc_timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    // UTC time in the form YYYY-MM-DDThh:mm:ssZ.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// Restores the identity export matrix when the export ends, however it ends.
struct ExportMatrixScope {
    explicit ExportMatrixScope(const Matrix& m) { set_export_matrix(m); }
    // Also runs when the build throws, so later exports start from the identity matrix.
    ~ExportMatrixScope() { set_export_matrix(identity_matrix()); }
    ExportMatrixScope(const ExportMatrixScope&) = delete;
    ExportMatrixScope& operator=(const ExportMatrixScope&) = delete;
};

}  // namespace

std::string collada_name(const std::string& name) {
    // A name that is not valid UTF-8 is first read as Windows-1251.
    const std::string text = is_valid_utf8(name) ? name : decode_external_text(name);
    std::string out;
    const std::u16string wide = utf8_to_utf16(text);
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i];
        // A character beyond U+FFFF uses up both of its units and becomes '_', because U+FFFD is
        // not a name character.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) {
            ++i;  // a character beyond the basic plane is never a name character here
            c = 0xFFFD;
        }
        // A first character that cannot start a name gets a '_' in front of it and is then handled
        // like any other, so "2nd" gives "_2nd" and " a" gives "__a".
        if (out.empty() && !is_name_letter(c)) out += '_';
        out += is_name_char(c) ? utf16_to_utf8(std::u16string(1, static_cast<char16_t>(c))) : std::string("_");
    }
    // An empty name gives "_".
    return out.empty() ? std::string("_") : out;
}

ExportList collect_wardrobe_export(const WARDROBE& wardrobe) {
    ExportList list;
    // Doors add themselves through their own method; other entities do so through their geometry,
    // and entities with neither add nothing.
    for (const auto& e : wardrobe.entities) {
        if (e->kind == TESS_KIND_DOOR)
            static_cast<DOOR*>(e.get())->collect_export(list);
        else if (const GEOMETRY* node = e->geometry())
            node->collect_export(list);
    }
    // The back panel is always exported; each side box is exported only when its width is
    // positive, and this order fixes the node identities.
    wardrobe.back_panel.collect_export(list);
    if (wardrobe.left_section_width > 0) wardrobe.left_section_box.collect_export(list);
    if (wardrobe.right_section_width > 0) wardrobe.right_section_box.collect_export(list);
    return list;
}

std::vector<const RASTER*> build_collada_document(const ExportList& entries, tinyxml2::XMLDocument& document,
                                                  const std::string& timestamp) {
    return ColladaBuilder(document, timestamp).build(entries);
}

std::string print_collada_document(const tinyxml2::XMLDocument& document) {
    // Prints the document to memory in indented form; the result is then prefixed with fixed bytes
    // and an XML declaration naming utf-8.
    tinyxml2::XMLPrinter printer(nullptr, false);
    document.Print(&printer);
    return std::string("\xEF\xBB\xBF") + "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n" + printer.CStr();
}

// The texture pictures go beside the document first and the document last, each replacing its
// file whole or not at all: a failure leaves an earlier document as it was, and a new document is
// only written when every picture it names is.
bool PROJECT::export_collada(const std::string& path) {
    // The whole export runs under the project lock, so the wardrobe cannot change between
    // capturing it and writing the files.
    LockScope guard(lock, kSourceProject, project_line::kColladaExport);
    const WARDROBE& w = wardrobe();
    tinyxml2::XMLDocument document;
    std::vector<const RASTER*> textures;
    {
        // The export matrix raises the wardrobe by half its height along Y, and only while the
        // document is built; the files below are written with the identity matrix back in place.
        ExportMatrixScope lifted(translate(identity_matrix(), 0, to_float(w.height / 2), 0));
        textures = build_collada_document(collect_wardrobe_export(w), document, utc_timestamp());
    }
    // Pictures go into the document's directory; a path without a separator gives an empty
    // directory, so they land relative to the current one.
    const std::string directory = split_path(path).directory;
    for (const RASTER* texture : textures) {
        // A texture without data is not written, although the document still names its file.
        if (texture->data.empty()) continue;
        const std::string picture(texture->data.begin(), texture->data.end());
        // The first picture that fails stops the export before the document is written.
        if (!replace_file_with(directory + texture->export_file_name(), picture)) return false;
    }
    return replace_file_with(path, print_collada_document(document));
}

}  // namespace tess
