// GEOMETRY: the base of every node drawn in the 3D scene. A node has a local transform, an
// optional parent, a flat colour (or, in textured kinds, a texture binding) and one display list
// that it compiles lazily while recording the mesh into a MESH_CAPTURE for the Collada export.
// A node can be a clone of another: it then holds the source's list and capture as well. The list
// belongs to every node holding it and goes with the last of them; a node whose list is shared
// compiles a fresh one when it is rebuilt, so a rebuild never changes what another node draws.
//
// Frames and units: millimetres; a node's mesh is in its local frame (x right, y up, z towards
// the viewer); `transform` maps it into the parent's frame, the chain of parents into the world.
//
// Threads: nodes have no lock. They are changed and drawn under the project lock, and only on a
// thread with an engine OpenGL context current, because building and destroying call OpenGL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/matrix.h"
#include "geometry/mesh_capture.h"

namespace tinyxml2 {
class XMLElement;
}

namespace tess {

class RASTER;
class TEXTURE_REGISTRY;
struct TEXTURE_BINDING;

// Textures referenced by what is being saved (the same list type as the elements use).
using TextureList = std::vector<RASTER*>;

// One node's contribution to the Collada export: what to write and where it stands.
struct EXPORT_ENTRY {
    std::string name;             // UTF-8
    Matrix world{};               // local mesh frame to the exported world
    const MESH_CAPTURE* capture = nullptr;  // never null in a collected entry
};
using ExportList = std::vector<EXPORT_ENTRY>;

// The matrix applied after every node's world transform when collecting for the export (the
// Collada writer sets it for the export's duration); the identity otherwise.
const Matrix& export_matrix();
void set_export_matrix(const Matrix& m);

// A compiled display-list name together with the mesh captured when it was compiled. Nodes hold
// it shared: a node and its clones draw the same list, and the list is deleted (and its name
// returned to the workspace allocator) when the last node holding it lets it go.
struct LIST_STORAGE {
    explicit LIST_STORAGE(uint32_t list_name) : name(list_name) {}
    ~LIST_STORAGE();
    LIST_STORAGE(const LIST_STORAGE&) = delete;
    LIST_STORAGE& operator=(const LIST_STORAGE&) = delete;

    uint32_t name;
    MESH_CAPTURE capture;
};

class GEOMETRY {
public:
    GEOMETRY();
    virtual ~GEOMETRY();
    GEOMETRY(const GEOMETRY&) = delete;
    GEOMETRY& operator=(const GEOMETRY&) = delete;

    // Compiles the display list: recompiles its own list in place, or takes a fresh list name
    // when it has none or shares its list; records the material and calls `emit` through a fresh
    // capture. Needs an OpenGL context.
    virtual void build();
    // Emits the mesh in the local frame through `capture` (valid during `build` only).
    virtual void emit() = 0;
    // Deletes the list's contents and empties the capture (keeps the list name); nothing while
    // another node shares the list.
    virtual void release();
    // Draws with `view` (the camera matrix, applied after the world transform); compiles first
    // when there is no list. With `with_edges` the mesh is drawn again as black lines, unlit.
    // The caller has selected the model-view matrix mode; no other GL state is left changed.
    virtual void render(const Matrix& view, bool with_edges);
    // Becomes a clone of `other`: shares its list and capture and copies its transforms, colour
    // and name. Either node may then change or go without affecting the other.
    virtual void share_from(GEOMETRY& other);
    virtual bool is_persistent() const { return false; }
    // Flat colour (components 0..1); alpha becomes 1 and any texture is removed.
    virtual void set_color(float r, float g, float b);
    // Textured kinds copy the binding (null clears the texture) and rebuild; others ignore it.
    virtual void set_texture(const TEXTURE_BINDING* binding);
    // The colour used while lighting is off or colour-material is on.
    virtual Rgba unlit_color() const;
    // The binding of textured kinds (with or without a texture), null for the others.
    virtual const TEXTURE_BINDING* texture() const { return nullptr; }
    // Writes colour, texture binding and both transforms as attributes and a `texture` child of
    // `element`; adds a used texture to `textures` once.
    virtual void save_xml(tinyxml2::XMLElement& element, TextureList& textures) const;
    // Reads what save_xml wrote; `element` may be null (logged). `registry` may be null (no texture).
    virtual void load_xml(const tinyxml2::XMLElement* element, TEXTURE_REGISTRY* registry);
    // Appends {name, world matrix, capture} when there is a capture to export.
    virtual void collect_export(ExportList& list) const;
    virtual void set_name(const std::string& new_name) { name = new_name; }
    virtual void dump() const;

    // transform = transform_base followed by a translation to (x, y, z), in the parent's frame.
    void set_position(float x, float y, float z);
    // Own transform, then each parent's (nearest first).
    Matrix world_matrix() const;
    // Whether the node draws a list copied from another node rather than one it compiled itself.
    bool is_clone() const { return cloned_; }
    // The list storage this node holds (shared with its clones); null before the first build.
    const std::shared_ptr<LIST_STORAGE>& storage() const { return storage_; }

    std::string name;  // UTF-8; "G" + the element's name for element nodes
    Matrix transform_base;
    Matrix transform;
    GEOMETRY* parent = nullptr;          // not owned
    MESH_CAPTURE* capture = nullptr;     // of `storage_`; null without one
    Rgba color{1.0f, 1.0f, 1.0f, 0.5f};
    uint32_t list_id = 0;                // 0 = no list yet

protected:
    // Applies `material` with glMaterialfv to front and back faces.
    static void apply_material(const Rgba& material);

    // Lets go of the list and capture; they stay while other nodes share them.
    void drop_storage();

    std::shared_ptr<LIST_STORAGE> storage_;
    bool cloned_ = false;
};

// The scanner of transform texts: numbers with '.' or ',' as decimal point, separated by anything
// else; at most `limit` numbers. Exposed for tests.
std::vector<float> scan_numbers(const char* text, size_t limit);

}  // namespace tess
