// DRAWER: a drawer, placed like a shelf whose thickness is the drawer's height. It carries
// nothing and so never serves as an anchor. Drawn as a front panel with sides, back, bottom and a
// knob, in the drawer's frame (x 0..width, y 0..height, z 0..-depth). Millimetres.
#pragma once

#include "geometry/composites.h"
#include "model/shelf.h"

namespace tess {

class DRAWER : public HSHELF {
public:
    // Thickness of the drawer's front, side and back boards.
    static constexpr double kBoard = 16;

    DRAWER();

    // Like a shelf, but standing on what is below the point (the bottom, a shelf or another
    // drawer) wherever in the compartment it is dropped.
    bool place(double x, double y, const SideRecord& neighbours, SideRecord& anchors) override;
    GEOMETRY* geometry() const override { return const_cast<GDRAWER*>(&node); }
    void rebuild(const Vec3& size, const Vec3& position, bool size_changed, bool position_changed) override;

    GDRAWER node{box};  // `box` is the drawer front
};

}  // namespace tess
