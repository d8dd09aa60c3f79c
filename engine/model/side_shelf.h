// SIDE_SHELF: a shelf of an open side section, outside the carcass against the outer face of the left
// wall (kind 10) or the right wall (kind 11); drawn as a slab with a rounded outer edge.
// Millimetres; it spans the carcass depth less the section's back board.
#pragma once

#include "geometry/shapes.h"
#include "model/entity.h"

namespace tess {

class SIDE_SHELF : public ENTITY {
public:
    // side: SIDE_LEFT for the left section, SIDE_RIGHT for the right one.
    explicit SIDE_SHELF(int side);
    ~SIDE_SHELF() override;

    bool place(double x, double y, const SideRecord& neighbours, SideRecord& anchors) override;
    void copy_from(const ENTITY& source, const IdMap& map) override;
    GEOMETRY* geometry() const override { return const_cast<GSEGMENT_HOR*>(&segment); }
    double depth() const override;
    double front_z() const override { return 0; }
    bool can_attach_to(ENTITY* anchor, int anchor_side) override;
    Vec3 position() const override;
    void save_xml(tinyxml2::XMLElement& element, TextureList& textures) const override;
    void load_xml(const tinyxml2::XMLElement& element, const IdMap& map, TEXTURE_REGISTRY* textures) override;
    void follow_anchor(ENTITY* anchor) override;
    Vec3 size() const override;
    void rebuild(const Vec3& size, const Vec3& position, bool size_changed, bool position_changed) override;

    bool is_left() const { return side == SIDE_LEFT; }

    int side;
    double thickness = 16;
    double cx = 0;  // the section width
    GSEGMENT_HOR segment;
};

}  // namespace tess
