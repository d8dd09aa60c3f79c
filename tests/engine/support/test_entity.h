// A minimal element kind for testing the ENTITY base: a panel that keeps its size, follows its
// anchors edge to edge and counts its rebuilds.
#pragma once

#include <utility>
#include <vector>

#include "model/entity.h"

namespace tess::test {

class Panel : public ENTITY {
public:
    explicit Panel(Box box = {}, double front = 0, double panel_depth = 0) : front_(front), depth_(panel_depth) {
        bounds = box;
        kind = 3;
    }

    bool place(double, double, const SideRecord&, SideRecord&) override { return false; }
    double depth() const override { return depth_; }
    double front_z() const override { return front_; }
    Vec3 size() const override { return {bounds.right - bounds.left, bounds.top - bounds.bottom, depth_}; }
    void on_attached(ENTITY* anchor, int side) override { attached_calls.emplace_back(anchor, side); }
    void rebuild(const Vec3&, const Vec3&, bool size_changed, bool position_changed) override {
        ++rebuilds;
        last_size_changed = size_changed;
        last_position_changed = position_changed;
    }
    // Keeps the edge that faces the anchor on the anchor's opposite edge.
    void follow_anchor(ENTITY* anchor) override {
        ++follows;
        double dx = 0, dy = 0;
        if (anchor == anchors[SIDE_LEFT]) dx = anchor->bounds.right - bounds.left;
        if (anchor == anchors[SIDE_RIGHT]) dx = anchor->bounds.left - bounds.right;
        if (anchor == anchors[SIDE_TOP]) dy = anchor->bounds.bottom - bounds.top;
        if (anchor == anchors[SIDE_BOTTOM]) dy = anchor->bounds.top - bounds.bottom;
        bounds.left += dx, bounds.right += dx, bounds.top += dy, bounds.bottom += dy;
    }

    int rebuilds = 0;
    int follows = 0;
    bool last_size_changed = false;
    bool last_position_changed = false;
    std::vector<std::pair<ENTITY*, int>> attached_calls;

private:
    double front_;
    double depth_;
};

}  // namespace tess::test
