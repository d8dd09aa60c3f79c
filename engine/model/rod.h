// Rods: ROD (a round rod of a radius) with the horizontal rod ROD_HORIZONTAL hung between two vertical
// members and the vertical rod ROD_VERTICAL standing between two horizontal ones. A rod sits halfway
// into the interior depth. Millimetres.
#pragma once

#include "geometry/shapes.h"
#include "model/entity.h"

namespace tess {

// A rod of a given radius; its box is 2 x radius across.
class ROD : public ENTITY {
public:
    ROD();
    ~ROD() override;

    void copy_from(const ENTITY& source, const IdMap& map) override;
    GEOMETRY* geometry() const override { return const_cast<GTUBE*>(&tube); }
    double depth() const override { return 2 * radius; }
    double front_z() const override;
    void save_xml(tinyxml2::XMLElement& element, TextureList& textures) const override;
    void load_xml(const tinyxml2::XMLElement& element, const IdMap& map, TEXTURE_REGISTRY* textures) override;

    double radius = 12.5;
    GTUBE tube;
};

class ROD_HORIZONTAL : public ROD {
public:
    ROD_HORIZONTAL();

    bool place(double x, double y, const SideRecord& neighbours, SideRecord& anchors) override;
    Vec3 position() const override;
    void follow_anchor(ENTITY* anchor) override;
    Vec3 size() const override;
    void rebuild(const Vec3& size, const Vec3& position, bool size_changed, bool position_changed) override;
};

class ROD_VERTICAL : public ROD {
public:
    ROD_VERTICAL();

    bool place(double x, double y, const SideRecord& neighbours, SideRecord& anchors) override;
    Vec3 position() const override;
    void follow_anchor(ENTITY* anchor) override;
    Vec3 size() const override;
    void rebuild(const Vec3& size, const Vec3& position, bool size_changed, bool position_changed) override;
};

}  // namespace tess
