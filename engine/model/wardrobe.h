// WARDROBE: one wardrobe design. It owns every element (the four carcass walls first, in the order
// top, left, right, bottom), the back panel and the back boards of the side sections, the carcass
// size and materials, the selection and highlight, and the drawing order. Millimetres; the origin
// is the centre of the carcass front, the interior lies at negative Z.
//
// Sections: carcass and sizes (wardrobe.cpp), element factory (factory.cpp), side sections
// (wardrobe_sections.cpp), doors (wardrobe_doors.cpp), materials (wardrobe_materials.cpp), XML
// form and copies (wardrobe_xml.cpp), drawing (wardrobe_draw.cpp), placement, attachment and
// collisions (placement.cpp).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "texture/texture.h"
#include "geometry/shapes.h"
#include "model/door_panels.h"
#include "model/entity.h"

namespace tinyxml2 {
class XMLElement;
}

namespace tess {

class DOOR;
class WALLH;
class WALLV;

using Colour = std::array<float, 3>;  // r, g, b in 0..1
Colour colour_from_rgb(uint32_t rgb);  // 0x00RRGGBB
uint32_t rgb_from_colour(const Colour& colour);

// More doors than this on one rail are taken for a caller's mistake.
inline constexpr int kMaxDoorsPerRail = 50;
// A new wardrobe's plain colours: a light oak body, a light grey back board and graphite doors,
// so that the doors stand apart from the body behind them.
inline constexpr Colour kDefaultBodyColour{0.85f, 0.74f, 0.56f};
inline constexpr Colour kDefaultBackColour{0.8f, 0.8f, 0.8f};
inline constexpr Colour kDefaultDoorColour{0.33f, 0.34f, 0.36f};
using EntityPair = std::pair<ENTITY*, ENTITY*>;

// Gives a node a material: its texture when one is set (over the colour at half alpha), else the
// colour.
void paint(GEOMETRY& node, const TEXTURE_BINDING& texture, const Colour& colour);

// The document a wardrobe belongs to, told about the changes the wardrobe makes by itself
// (TESS_EVENT_SELECTION_CHANGED, TESS_EVENT_WARDROBE_CHANGED).
class WARDROBE_OWNER {
public:
    virtual ~WARDROBE_OWNER() = default;
    virtual void notify(int code) = 0;
};

class WARDROBE {
public:
    explicit WARDROBE(WARDROBE_OWNER* owner_project = nullptr);
    ~WARDROBE();
    WARDROBE(const WARDROBE&) = delete;
    WARDROBE& operator=(const WARDROBE&) = delete;

    // ---- Carcass
    // Clears the selection and highlight, deletes every element and restores the default materials.
    void reset();
    // `reset`, then the four walls without size.
    void create_walls();
    // Sets the carcass size and lays out the walls, the back panel and the section boards.
    void set_size(double new_width, double new_height, double new_depth);
    // Resizes the carcass with the current default depth, rescales the interior, re-spaces the
    // doors and deletes the elements that then collide.
    void resize(double new_width, double new_height, double new_thickness);
    // Hit-test rectangle of the scene: 2 the left section's outer edge, 3 the right one's, else the
    // full width across both sections; between the top wall's bottom and the bottom wall's top.
    Box section_plane_box(int which) const;
    int count_of_kind(int kind) const;
    std::vector<ENTITY*> elements_of_kind(int kind) const;
    // Marks the layout changed and tells the host (TESS_EVENT_WARDROBE_CHANGED).
    void notify_changed();
    // Gives every element its list index as id.
    void renumber();
    bool contains(const ENTITY* element) const;
    // One of the four carcass walls.
    bool is_wall(const ENTITY* element) const;

    // ---- Element factory
    // A new element of the kind with its parameters from the defaults; none for an unknown kind or
    // a drawer without its handle model. An empty name becomes "Object%d".
    std::unique_ptr<ENTITY> create_entity(int kind, const std::string& name, bool skip_materials);

    // ---- Side sections (side: SIDE_LEFT or SIDE_RIGHT)
    void create_section(int side, int shelf_count, double section_width, double shelf_thickness);
    void update_section(int side, double section_width, double shelf_thickness);
    void remove_section(int side);
    double section_width(int side) const { return side == SIDE_RIGHT ? right_section_width : left_section_width; }

    // ---- Doors
    void layout_doors(int count_a, int count_b);
    void remove_doors();
    // A door's place among the doors (list order), -1 for none; the door at that place or none.
    int door_index(const ENTITY* door) const;
    DOOR* door_at(int index) const;
    // Takes a checked system and re-spaces the doors with its overlap.
    void set_door_system(const DOOR_SYSTEM& system);
    // Checked panels; one plain board panel makes the door one of that material again.
    void set_door_panels(DOOR& door, std::vector<DOOR_PANEL> panels);
    void set_profile_colour(int code);

    // ---- Materials
    void set_body_texture(const TEXTURE_BINDING* binding, double scale);
    void set_body_colour(const Colour& colour);
    void set_back_texture(const TEXTURE_BINDING* binding, double scale);
    void set_back_colour(const Colour& colour);
    // For the selected door only: its selected panel (made a board), or every panel without one.
    void set_door_texture(const TEXTURE_BINDING* binding, double scale);
    void set_door_colour(const Colour& colour);
    // For one door (other elements are left alone). The door's geometry keeps its own copy of the
    // binding, with the scales `scale` on both axes or, for 0, those that cover the door once.
    static void texture_door(ENTITY& door, const TEXTURE_BINDING& binding, double scale);
    static void colour_door(ENTITY& door, const Colour& colour);
    // One panel of a door (from the top) made a board of the material; -1 the whole door.
    static void texture_door_panel(ENTITY& door, int panel, const TEXTURE_BINDING& binding, double scale);
    static void colour_door_panel(ENTITY& door, int panel, const Colour& colour);

    // ---- XML form and copies
    // Writes the `wardrobe` element. `textures` receives the body and back textures first (null
    // when a material is a plain colour), then those of the elements' geometry.
    void save_xml(tinyxml2::XMLElement& element, TextureList& textures);
    // False when the element holds no usable carcass; a default carcass is left then.
    bool load_xml(const tinyxml2::XMLElement& element, TEXTURE_REGISTRY* textures);
    // Makes this wardrobe a copy of `other`, whose ids are renumbered; geometry is shared.
    void copy_from(WARDROBE& other);

    // ---- Drawing
    // Sorts the elements for drawing from the signs (+1 or -1) of the eye's y and x; only when the
    // signs or the layout changed.
    void update_draw_order(int a, int b);
    // The back panel, the existing section boards, then the elements in drawing order (doors only
    // with `show_doors`), with `view` as the camera matrix.
    void draw(const Matrix& view, bool with_edges, bool show_doors);

    // ---- Placement, attachment and collisions
    // Neighbours of the point (x, y) among the elements in the depth range zmin..zmax, skipping
    // `moving`; returns the element containing the point, or none.
    ENTITY* find_neighbours(double x, double y, const ENTITY* moving, double zmin, double zmax,
                            SideRecord& neighbours) const;
    // Whether `element` can be placed at (x, y); its bounds stay unchanged and its saved bounds
    // receive the tested placement.
    bool attach_test(ENTITY& element, SideRecord& anchors, double x, double y);
    // Attaches an element that is outside the wardrobe; on success the wardrobe takes it over and
    // `element` is left empty. False when there is no anchor at all.
    bool attach(std::unique_ptr<ENTITY>& element, const SideRecord& anchors);
    // Takes an element out of the wardrobe without destroying it; none when it is not in it.
    std::unique_ptr<ENTITY> remove(ENTITY* element);
    // Destroys an element together with everything attached to it.
    void delete_with_subtree(ENTITY* element);
    bool move_guarded(ENTITY& element, double dx, double dy);
    bool test_move(ENTITY& element, double dx, double dy);
    bool intersects_any(const ENTITY& element) const;
    bool any_intersection() const;
    std::vector<EntityPair> collect_intersections() const;
    bool test_move_to(ENTITY& element, double x, double y);
    // Moves an element to (x, y) after a successful `test_move_to`; an element of another wardrobe
    // is first found here by id and kind.
    void move_to(ENTITY& element, double x, double y);
    void select(ENTITY* element, bool force);
    // A panel (from the top) of the selected door, -1 the whole door; its frame shows it.
    void select_panel(int panel);
    void highlight(ENTITY* element);
    ENTITY* find_same(const ENTITY* element) const;
    // The depth range (positive lengths) in which neighbours of the element are looked for.
    std::pair<double, double> drop_depth_range(const ENTITY& element) const;

    WALLV* left_wall = nullptr;
    WALLH* top_wall = nullptr;
    WALLV* right_wall = nullptr;
    WALLH* bottom_wall = nullptr;
    GBOX back_panel;
    GBOX left_section_box, right_section_box;  // the back boards of the side sections
    double left_section_width = 0, right_section_width = 0;
    WARDROBE_OWNER* project = nullptr;  // null for a wardrobe of no project
    ENTITY* selected = nullptr;
    GSKELETON selection_frame;
    bool selection_visible = false;
    ENTITY* highlighted = nullptr;
    GSKELETON highlight_frame;
    bool highlight_visible = false;
    double width = 0, height = 0, depth = 0, door_depth = 0, thickness = 0;
    std::vector<std::unique_ptr<ENTITY>> entities;
    std::vector<ENTITY*> draw_list;
    int draw_a = 0, draw_b = 0;
    bool changed = true;
    TEXTURE_BINDING body_texture;
    Colour body_colour = kDefaultBodyColour;
    TEXTURE_BINDING back_texture;
    Colour back_colour = kDefaultBackColour;
    DOOR_SYSTEM door_system = default_door_system();
    int profile_colour = PROFILE_SILVER;
    int selected_panel = -1;  // of the selected door, from the top; -1 the whole door

private:
    void name_nodes();
    // The section boards take the body material, the back panel the back material.
    void paint_carcass_boards();
    void set_wall_boxes();
    void layout_section_box(int side);
    void rescale_interior(double rx, double ry, bool thickness_changed);
    // False when two walls overlap and the collisions cannot be resolved.
    bool resolve_collisions();
    void clear_selection_and_highlight();
    void show_frame(ENTITY* element, bool selection);
    void collect_subtree(ENTITY* element, std::vector<std::unique_ptr<ENTITY>>& doomed);
    void forget_references(const std::vector<std::unique_ptr<ENTITY>>& doomed);
    void build_default_carcass();
    // Whether the first four elements are walls in the carcass order, and taking them as the walls.
    bool has_carcass_order() const;
    void take_walls();
    void repair_attachments();
    void discard_unusable_elements();
};

}  // namespace tess
