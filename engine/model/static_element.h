// Elements drawn from library models: ENTITY_STATIC (a model in a cx x cy box), the wall-mounted
// ENTITY_STATIC_AV with the shoe holder ENTITY_SHOE_HOLDER, and the hanging ENTITY_STATIC_AH with the
// pull-out hanger ENTITY_HANGER. Millimetres; the model's extents are in its own frame.
#pragma once

#include "geometry/gmodel.h"
#include "model/entity.h"

namespace tess {

// A library model occupying a cx wide and cy high box.
class ENTITY_STATIC : public ENTITY {
public:
    ENTITY_STATIC();
    ~ENTITY_STATIC() override;

    void copy_from(const ENTITY& source, const IdMap& map) override;
    GEOMETRY* geometry() const override { return const_cast<GMODEL*>(&node); }
    double depth() const override;
    double front_z() const override;
    void save_xml(tinyxml2::XMLElement& element, TextureList& textures) const override;
    void load_xml(const tinyxml2::XMLElement& element, const IdMap& map, TEXTURE_REGISTRY* textures) override;
    void follow_anchor(ENTITY* anchor) override;
    Vec3 size() const override;
    void rebuild(const Vec3& size, const Vec3& position, bool size_changed, bool position_changed) override;

    // Shows `model` (none keeps the element empty, 0 x 0) and takes its extents.
    void set_model(MODEL* model);

    double cx = 0, cy = 0;
    // The model's extents along x, y and z; 0 without a model.
    float extent_x = 0, extent_y = 0, extent_z = 0;
    bool has_model = false;
    GMODEL node;

protected:
    // Whether all four neighbours exist and leave room for the box between them.
    bool fits_between(const SideRecord& neighbours) const;
    // The depth interval this element occupies, as positive lengths.
    double z_near() const;
    double z_far() const;
    // Recomputes cx, cy and the model transform from the extents; nothing without a model.
    virtual void update_model_transform() {}
    // Takes a model transform and places the node at (left, bottom, front_z).
    void apply_model_transform(const Matrix& base);
};

// A model mounted on the face of its left or right neighbour.
class ENTITY_STATIC_AV : public ENTITY_STATIC {
public:
    bool place(double x, double y, const SideRecord& neighbours, SideRecord& anchors) override;
};

// A model hanging from the element above it.
class ENTITY_STATIC_AH : public ENTITY_STATIC {
public:
    bool place(double x, double y, const SideRecord& neighbours, SideRecord& anchors) override;
};

// The shoe holder: turned to face away from the side it is mounted on.
class ENTITY_SHOE_HOLDER : public ENTITY_STATIC_AV {
public:
    ENTITY_SHOE_HOLDER();

    void on_attached(ENTITY* anchor, int anchor_side) override;
    Vec3 position() const override;
    void load_xml(const tinyxml2::XMLElement& element, const IdMap& map, TEXTURE_REGISTRY* textures) override;

protected:
    void update_model_transform() override;
};

// The pull-out hanger.
class ENTITY_HANGER : public ENTITY_STATIC_AH {
public:
    ENTITY_HANGER();

    Vec3 position() const override;

protected:
    void update_model_transform() override;
};

}  // namespace tess
