// Fuzzes the readers of a door's panels and of a wardrobe's door system: any bytes parsed as XML,
// the root element read as a door (its `panels` child, for a door 2000 high) and as a
// `door_system` element. What a reader takes must pass the interface's own checks, and written
// again it must read back the same.
#include <tinyxml2.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/door_panels.h"

namespace {

constexpr double kDoorHeight = 2000;

void require(bool condition) {
    if (!condition) std::abort();
}

void check_panels_round_trip(const std::vector<tess::DOOR_PANEL>& panels) {
    require(tess::check_panels(panels, kDoorHeight).empty());
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* door = document.NewElement("entity");
    document.InsertEndChild(door);
    tess::TextureList textures;
    tess::save_panels_xml(*door, panels, textures);
    std::vector<tess::DOOR_PANEL> again;
    std::string why;
    require(tess::load_panels_xml(*door, kDoorHeight, nullptr, again, why));
    require(again.size() == panels.size());
    for (size_t i = 0; i < panels.size(); ++i) {
        require(again[i].height == panels[i].height && again[i].infill == panels[i].infill &&
                again[i].tint == panels[i].tint && again[i].colour == panels[i].colour &&
                again[i].halves == panels[i].halves && again[i].texture_scale == panels[i].texture_scale);
    }
}

void check_system_round_trip(const tess::DOOR_SYSTEM& system, int profile_colour) {
    require(tess::check_door_system(system).empty() && tess::is_profile_colour(profile_colour));
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* element = document.NewElement("door_system");
    document.InsertEndChild(element);
    tess::save_door_system_xml(*element, system, profile_colour);
    tess::DOOR_SYSTEM again;
    int colour = -1;
    std::string why;
    require(tess::load_door_system_xml(*element, again, colour, why));
    require(again == system && colour == profile_colour);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS) return 0;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root) return 0;

    std::vector<tess::DOOR_PANEL> panels;
    std::string why;
    if (tess::load_panels_xml(*root, kDoorHeight, nullptr, panels, why)) {
        if (!panels.empty()) check_panels_round_trip(panels);
    } else {
        require(panels.empty() && !why.empty());
    }

    tess::DOOR_SYSTEM system = tess::default_door_system();
    int profile_colour = 0;
    if (tess::load_door_system_xml(*root, system, profile_colour, why)) {
        check_system_round_trip(system, profile_colour);
    } else {
        require(system == tess::default_door_system() && profile_colour == 0);
    }
    return 0;
}
