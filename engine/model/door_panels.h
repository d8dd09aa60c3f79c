// What a sliding door is made of: the infill panels stacked from its top down, and the door system
// (the aluminium profiles around and between them, with the deductions from the door's size to
// each profile's cut length and each infill's cut size). Their checks and their XML forms.
// Millimetres; colours 0x00RRGGBB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/entity.h"
#include "texture/texture.h"

namespace tinyxml2 {
class XMLElement;
}

namespace tess {

enum : int { INFILL_BOARD = 0, INFILL_MIRROR = 1, INFILL_GLASS = 2 };
// Mirror: 0 silver, 1 bronze, 2 graphite. Glass: 0 clear, 1 frosted, 2 back-painted (in `colour`).
inline constexpr int kTintCount = 3;
inline constexpr int kMinPanels = 1, kMaxPanels = 6;
enum : int { PROFILE_SILVER = 0, PROFILE_CHAMPAGNE, PROFILE_BRONZE, PROFILE_BLACK, PROFILE_WHITE, PROFILE_COUNT };
// Panel heights add up to the door's height within this.
inline constexpr double kPanelSumTolerance = 0.01;

struct DOOR_PANEL {
    double height = 0;     // on the door's face
    bool halves = false;   // split by a vertical divider in the middle
    int infill = INFILL_BOARD;
    int tint = 0;
    uint32_t colour = 0;   // a board without texture; back-painted glass
    TEXTURE_BINDING texture;  // a board's texture (null: its colour); scales per millimetre
    double texture_scale = 0; // as given: 0 stretches the texture over the panel once
};

struct DOOR_SYSTEM {
    std::string name;  // UTF-8
    double overlap = 20;
    double handle_width = 40;
    double top_height = 40, bottom_height = 80, divider_height = 30;
    double handle_cut = 2;
    double rail_cut = 64;
    double divider_cut = 66;
    double board_width = 60, board_top = 30, board_bottom = 70, board_divider = 10;
    double glass_width = 62, glass_top = 31, glass_bottom = 71, glass_divider = 12;

    bool operator==(const DOOR_SYSTEM& other) const = default;
};

// The system of a new wardrobe and of a file that names none: neighbouring doors overlap by 20.
// A value, not a static: wardrobes are reset while the engine shuts down at exit, after the
// runtime may have destroyed function statics.
DOOR_SYSTEM default_door_system();

// Empty when the panels suit a door `door_height` high; otherwise why not (Russian, for the log).
std::string check_panels(const std::vector<DOOR_PANEL>& panels, double door_height);
std::string check_door_system(const DOOR_SYSTEM& system);
bool is_profile_colour(int code);

// Scales the heights so that they add up to `door_height`, the last panel taking the rounding.
void fit_panel_heights(std::vector<DOOR_PANEL>& panels, double door_height);

// The `panels` element of a door (textures in use are added to `textures`).
void save_panels_xml(tinyxml2::XMLElement& parent, const std::vector<DOOR_PANEL>& panels, TextureList& textures);
// Reads the `panels` child of `parent` for a door `door_height` high into `panels`; false with the
// reason in `why` when it is there but unusable (then `panels` is left empty).
bool load_panels_xml(const tinyxml2::XMLElement& parent, double door_height, TEXTURE_REGISTRY* textures,
                     std::vector<DOOR_PANEL>& panels, std::string& why);

// The `door_system` element of a wardrobe, with its profile colour.
void save_door_system_xml(tinyxml2::XMLElement& element, const DOOR_SYSTEM& system, int profile_colour);
// False with the reason in `why` when the element is unusable; the outputs are then untouched.
bool load_door_system_xml(const tinyxml2::XMLElement& element, DOOR_SYSTEM& system, int& profile_colour,
                          std::string& why);

}  // namespace tess
