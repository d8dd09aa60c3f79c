// DOOR: a sliding door hung between the top and bottom walls on one of two rails. Rail 0 runs at
// the front (Z from 0 back to -thickness), rail 1 directly behind it. Millimetres.
#pragma once

#include <memory>
#include <vector>

#include "geometry/door_pieces.h"

#include "model/door_panels.h"
#include "model/shelf.h"

namespace tess {

class DOOR : public SHELF {
public:
    // Clearance between a door and the walls above and below it.
    static constexpr double kGap = 5;

    DOOR();

    bool place(double x, double y, const SideRecord& neighbours, SideRecord& anchors) override;
    void copy_from(const ENTITY& source, const IdMap& map) override;
    double depth() const override { return thickness; }
    double front_z() const override { return -thickness * line_no; }
    void save_xml(tinyxml2::XMLElement& element, TextureList& textures) const override;
    void load_xml(const tinyxml2::XMLElement& element, const IdMap& map, TEXTURE_REGISTRY* textures) override;
    void follow_anchor(ENTITY* anchor) override;
    Vec3 size() const override;
    void rebuild(const Vec3& size, const Vec3& position, bool size_changed, bool position_changed) override;
    void set_thickness(double value) override { thickness = value; }

    // Called after the panels, their materials, the door system or the profile colour changed.
    void panels_changed();
    // Draws the door: its box, or, with panels, its profiles and infills (built when needed).
    void draw(const Matrix& view, bool with_edges);
    // The door's nodes for the 3D exports, the same as drawn.
    void collect_export(ExportList& list);
    // The frame's profiles and the infills, in the box's frame; none for a door without panels.
    const std::vector<std::unique_ptr<GDOOR_PIECE>>& pieces();
    // The panel (from the top) at a height above the door's bottom edge; -1 outside the door.
    int panel_at(double y) const;
    // The heights above the door's bottom edge between which a panel lies; false for no such panel.
    bool panel_span(int panel, double& bottom, double& top) const;

    int line_no = 0;  // the rail
    double cx = 0;    // the door width
    // From the top down, adding up to the door's height; empty for a door of one board of the
    // box's material (as doors were before they had panels).
    std::vector<DOOR_PANEL> panels;
    int pieces_revision = 0;  // grows with every change of what the pieces show

private:
    void build_pieces();
    GDOOR_PIECE& add_piece(double x, double y, double w, double h, double z, double d, int finish);

    std::vector<std::unique_ptr<GDOOR_PIECE>> pieces_;
    bool pieces_dirty_ = true;
};

}  // namespace tess
