// GDOOR_PIECE: one box of a framed sliding door (a profile or an infill panel) with the finish it
// is drawn in: boards as any box, profiles in a satin metal, mirrors as a bright surface that
// reflects a soft room (sphere-mapped, so the reflection moves with the camera), glass see-through
// (frosted lighter and less so) and back-painted glass glossy in its colour. Millimetres, in the
// door's frame; the exports get the finish through the captured material.
#pragma once

#include "geometry/shapes.h"

namespace tess {

enum : int {
    FINISH_BOARD = 0,
    FINISH_PROFILE,
    FINISH_MIRROR,
    FINISH_GLASS,
    FINISH_FROSTED_GLASS,
    FINISH_PAINTED_GLASS,
};

class GDOOR_PIECE final : public GBOX {
public:
    void emit() override;
    // Saves and restores the state it changes (blending, depth writes, texture generation).
    void render(const Matrix& view, bool with_edges) override;

    int finish = FINISH_BOARD;
};

}  // namespace tess
