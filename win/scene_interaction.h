// SCENE_INTERACTION: the pointer and keyboard editing of one scene: highlighting the element under
// the pointer, selecting with the left button, deleting, undo and redo, and moving the selection
// with the arrow keys. The scene calls it from its window thread with the project lock held.
#pragma once

#include <optional>

#include "model/box.h"
#include "win/camera.h"

namespace tess {

class ENTITY;
class PROJECT;
class WARDROBE;

// The nearest element whose box the ray meets (doors only when `with_doors`), or none. The box is
// the element's front-plane rectangle between its front z and front z - depth (millimetres, world).
ENTITY* pick_element(const WARDROBE& wardrobe, const PICK_RAY& ray, bool with_doors);
// The ray parameter where it enters the box, or none when it misses it.
std::optional<double> ray_box_entry(const PICK_RAY& ray, const Box& front, double z_back, double z_front);

class SCENE_INTERACTION {
public:
    // The element under the pointer becomes the wardrobe's highlight (none when nothing is hit).
    void pointer_moved(PROJECT& project, const PICK_RAY& ray, bool show_doors);
    // Selects the highlighted user element (with the editor disabled only a door) or none.
    void left_pressed(PROJECT& project, bool editor_enabled);
    // Delete, Z, Y and the arrow keys (X key symbols); true when the key was handled.
    bool key_pressed(PROJECT& project, unsigned long keysym);
    // The project recorded an undo state or went to another one: unless this object recorded it,
    // the run of arrow-key moves ends.
    void wardrobe_replaced();
    // Any other action of the user ends a run of arrow-key moves.
    void end_key_run() { run_element_ = nullptr; }

private:
    bool delete_selection(PROJECT& project);
    bool move_selection(PROJECT& project, double dx, double dy);
    // Records an undo state and tells the host (code 1) when the project takes it.
    void record_snapshot(PROJECT& project);

    // The element the current run of arrow-key moves applies to (in the wardrobe current after the
    // run's undo state was recorded); none when no run is going on.
    const ENTITY* run_element_ = nullptr;
    const WARDROBE* run_wardrobe_ = nullptr;
    bool recording_ = false;  // this object is recording an undo state right now
};

}  // namespace tess
