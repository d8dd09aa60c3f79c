// ENTITY: one physical part of a wardrobe. It owns a rectangle in the front plane, a depth range,
// its geometry, and its place in the attachment graph: an anchor on each side and, on each side,
// the list of elements anchored to it. Elements anchored to a moving element follow it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/box.h"

namespace tinyxml2 {
class XMLElement;
}

namespace tess {

class WARDROBE;
class GEOMETRY;
class RASTER;
class TEXTURE_REGISTRY;

// Textures referenced by the elements being saved; filled by save_xml.
using TextureList = std::vector<RASTER*>;

// Entity flags.
enum : uint32_t {
    FLAG_ANCHOR = 0x00000001,            // may carry attached elements
    FLAG_HORIZONTAL = 0x00000010,        // offers a top/bottom face to partitions and vertical rods
    FLAG_VERTICAL = 0x00000020,          // offers a left/right face to shelves and horizontal rods
    FLAG_ATTACH_RIGHT_FACE = 0x00000100, // library model that may attach to its right neighbour
    FLAG_ATTACH_LEFT_FACE = 0x00000200,  // library model that may attach to its left neighbour
    FLAG_HANGS = 0x00001000,             // library model that may hang from the element above
    FLAG_LOCK_Y = 0x00010000,            // vertical position locked: moves change X only
    FLAG_LOCK_X = 0x00020000,            // horizontal position locked: moves change Y only
    FLAG_USER = 0x10000000,              // can be highlighted, selected, moved and deleted
};

// Resolves ids of a file or of a wardrobe being copied to elements; when loading, each entry also
// holds the element's XML element.
struct IdMapEntry {
    ENTITY* entity = nullptr;
    const tinyxml2::XMLElement* element = nullptr;
};
using IdMap = std::map<int, IdMapEntry>;
ENTITY* find_in_map(const IdMap& map, int id);

class ENTITY {
public:
    ENTITY();
    virtual ~ENTITY();
    ENTITY(const ENTITY&) = delete;
    ENTITY& operator=(const ENTITY&) = delete;

    // Places the element at (x, y) between the given neighbours; fills the anchors to attach to.
    virtual bool place(double x, double y, const SideRecord& neighbours, SideRecord& anchors) = 0;
    virtual void copy_from(const ENTITY& source, const IdMap& map);
    virtual GEOMETRY* geometry() const { return nullptr; }
    virtual double depth() const { return 0; }
    virtual double front_z() const { return 0; }
    virtual bool can_attach_to(ENTITY* anchor, int anchor_side);
    virtual bool accepts_child(ENTITY* child, int side);
    virtual void on_attached(ENTITY* anchor, int anchor_side);
    virtual Vec3 position() const;
    virtual void save_xml(tinyxml2::XMLElement& element, TextureList& textures) const;
    virtual void load_xml(const tinyxml2::XMLElement& element, const IdMap& map, TEXTURE_REGISTRY* textures);
    virtual Box get_bounds() const { return bounds; }
    virtual void follow_anchor(ENTITY* anchor) = 0;
    virtual Vec3 size() const = 0;
    virtual void rebuild(const Vec3& size, const Vec3& position, bool size_changed, bool position_changed);

    // Rebuilds the geometry when size or position changed; with `propagate`, children follow.
    // Like every walk along the attachment graph, these keep their own stack of pending elements
    // instead of recursing, so that the length of a chain read from a file never matters.
    void update(bool propagate);
    // Every element attached to this one, directly or not, follows its anchor again; then this
    // one updates. An element reached along several paths is laid out again along each, up to a
    // bound on the walk's work (damaged files can make the paths exponentially many).
    void relayout_subtree();
    void move_by(double dx, double dy);
    void restore_saved_bounds();
    // Anchors this element on each side that has an entry, in side order.
    void attach(const SideRecord& anchor_record);
    void detach();
    int children_count() const;
    bool is_layout_valid() const;

    // Nearest element of one children list of `anchor`, skipping `excluded`, whose depth overlaps
    // the range z1..z2.
    static ENTITY* nearest_left_of(double x, double z1, double z2, int side, const ENTITY* anchor, const ENTITY* excluded);
    static ENTITY* nearest_right_of(double x, double z1, double z2, int side, const ENTITY* anchor, const ENTITY* excluded);
    static ENTITY* nearest_below(double y, double z1, double z2, int side, const ENTITY* anchor, const ENTITY* excluded);
    static ENTITY* nearest_above(double y, double z1, double z2, int side, const ENTITY* anchor, const ENTITY* excluded);
    static bool z_overlaps(const ENTITY& a, const ENTITY& b);
    static bool z_range_overlaps(double z1, double z2, const ENTITY& e);

    bool get_drop_point(Vec3* point) const;
    void dump() const;
    static void dump_sides(const SideRecord& sides);

    WARDROBE* owner = nullptr;
    std::string name;  // UTF-8
    int kind = 0;
    Box bounds;
    std::array<std::vector<ENTITY*>, 4> children;
    SideRecord anchors{};
    uint32_t flags = FLAG_USER;
    Box saved_bounds;
    Vec3 drop_point;
    bool has_drop_point = false;
    Vec3 built_size;
    Vec3 built_position;
    bool built = false;  // false until the first rebuild, so that it always happens
    int id = 0;

protected:
    // Rebuilds when size or position changed since the last build; true when it did.
    bool rebuild_if_changed();

    // The attribute groups around a kind's own attributes: typeid and id before them; name, bounds,
    // anchors, children and the geometry after them.
    void save_xml_head(tinyxml2::XMLElement& element) const;
    void save_xml_tail(tinyxml2::XMLElement& element, TextureList& textures) const;
};

}  // namespace tess
