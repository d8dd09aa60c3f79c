// Panels of the interior: SHELF (a panel with a thickness, drawn as a box), the horizontal shelf
// HSHELF and the vertical partition PARTITION. Millimetres, front-plane boxes of the wardrobe frame.
#pragma once

#include "geometry/shapes.h"
#include "model/entity.h"

namespace tess {

// A panel with a thickness; the base of shelves, partitions, walls, drawers and doors.
class SHELF : public ENTITY {
public:
    SHELF();
    ~SHELF() override;

    GEOMETRY* geometry() const override { return const_cast<GBOX*>(&box); }
    // Sets the thickness and, for horizontal and vertical panels, the matching edge.
    virtual void set_thickness(double value) = 0;

    double thickness = 16;
    GBOX box;  // the panel, x 0..width, y 0..height, z 0..-depth in the element's frame

protected:
    void copy_panel(const ENTITY& source);
    // Resizes the panel when the size changed and places it at (left, bottom, front_z).
    void rebuild_panel(const Vec3& size, bool size_changed);
};

// A horizontal shelf resting between two vertical members; its height is its thickness.
class HSHELF : public SHELF {
public:
    HSHELF();

    bool place(double x, double y, const SideRecord& neighbours, SideRecord& anchors) override;
    void copy_from(const ENTITY& source, const IdMap& map) override;
    double depth() const override;
    double front_z() const override;
    Vec3 position() const override;
    void save_xml(tinyxml2::XMLElement& element, TextureList& textures) const override;
    void load_xml(const tinyxml2::XMLElement& element, const IdMap& map, TEXTURE_REGISTRY* textures) override;
    void follow_anchor(ENTITY* anchor) override;
    Vec3 size() const override;
    void rebuild(const Vec3& size, const Vec3& position, bool size_changed, bool position_changed) override;
    void set_thickness(double value) override;
};

// A vertical partition standing between two horizontal members; its width is its thickness.
class PARTITION : public SHELF {
public:
    PARTITION();

    bool place(double x, double y, const SideRecord& neighbours, SideRecord& anchors) override;
    void copy_from(const ENTITY& source, const IdMap& map) override;
    double depth() const override;
    double front_z() const override;
    Vec3 position() const override;
    void save_xml(tinyxml2::XMLElement& element, TextureList& textures) const override;
    void load_xml(const tinyxml2::XMLElement& element, const IdMap& map, TEXTURE_REGISTRY* textures) override;
    void follow_anchor(ENTITY* anchor) override;
    Vec3 size() const override;
    void rebuild(const Vec3& size, const Vec3& position, bool size_changed, bool position_changed) override;
    void set_thickness(double value) override;
};

}  // namespace tess
