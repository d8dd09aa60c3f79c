// Door panels and door systems: their checks and their XML forms. A reader never trusts a file:
// every number is checked as the C interface checks it, and a refusal says what was wrong.
#include "model/door_panels.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "base/number_text.h"
#include "base/text.h"
#include "model/xml_attributes.h"

namespace tess {

namespace {

// Profile sizes and deductions beyond this (a metre) are taken for mistakes.
constexpr double kMaxSystemLength = 1000;
// This counts bytes of the UTF-8 name, not characters.
constexpr size_t kMaxNameBytes = 255;

// The door system's numbers with their attribute names, in the order they are written.
struct SystemField {
    const char* attribute;
    double DOOR_SYSTEM::*field;
};
// This one table drives saving, loading and checking in the same order; a DOOR_SYSTEM number
// missing here is neither written, read nor checked.
constexpr SystemField kSystemFields[] = {
    {"overlap", &DOOR_SYSTEM::overlap},
    {"handle_width", &DOOR_SYSTEM::handle_width},
    {"top_height", &DOOR_SYSTEM::top_height},
    {"bottom_height", &DOOR_SYSTEM::bottom_height},
    {"divider_height", &DOOR_SYSTEM::divider_height},
    {"handle_cut", &DOOR_SYSTEM::handle_cut},
    {"rail_cut", &DOOR_SYSTEM::rail_cut},
    {"divider_cut", &DOOR_SYSTEM::divider_cut},
    {"board_width", &DOOR_SYSTEM::board_width},
    {"board_top", &DOOR_SYSTEM::board_top},
    {"board_bottom", &DOOR_SYSTEM::board_bottom},
    {"board_divider", &DOOR_SYSTEM::board_divider},
    {"glass_width", &DOOR_SYSTEM::glass_width},
    {"glass_top", &DOOR_SYSTEM::glass_top},
    {"glass_bottom", &DOOR_SYSTEM::glass_bottom},
    {"glass_divider", &DOOR_SYSTEM::glass_divider},
};

// A whole decimal number in min..max, nothing else around it.
std::optional<long long> strict_integer(const char* text, long long min, long long max) {
    // This rejects null, empty text and trailing characters ("12abc", "1.0"). strtoll skips
    // leading whitespace, and an out-of-range value clamps to the long long limits, which the
    // range test then refuses.
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (*end != '\0' || value < min || value > max) return std::nullopt;
    return value;
}

std::optional<double> strict_double(const char* text) {
    if (!text) return std::nullopt;
    const std::optional<double> value = parse_double(text);
    // Infinities and NaN are refused even when parse_double accepts them.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

bool read_integer(const tinyxml2::XMLElement& e, const char* name, long long min, long long max, long long& out,
                  std::string& why) {
    const std::optional<long long> value = strict_integer(e.Attribute(name), min, max);
    // On failure `out` is untouched and `why` names the attribute.
    if (!value) {
        why = format("недопустимое значение %s", name);
        return false;
    }
    out = *value;
    return true;
}

}  // namespace

DOOR_SYSTEM default_door_system() {
    // Every number but the name comes from DOOR_SYSTEM's member initialisers.
    DOOR_SYSTEM system;
    system.name = "Стандарт 40";  // the application ships a system of these numbers under this name
    return system;
}

bool is_profile_colour(int code) { return code >= 0 && code < PROFILE_COUNT; }

// Count is checked first, then each panel in order (numbered from 1 in the message), then the sum;
// the first failure is returned. Example: 700, 700 and 600.005 on a 2000 door differ by 0.005,
// within kPanelSumTolerance. A NaN door height is refused.
std::string check_panels(const std::vector<DOOR_PANEL>& panels, double door_height) {
    const int count = static_cast<int>(panels.size());
    if (count < kMinPanels || count > kMaxPanels) return format("недопустимое число панелей %d", count);
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        const DOOR_PANEL& p = panels[static_cast<size_t>(i)];
        if (!std::isfinite(p.height) || p.height <= 0)
            return format("недопустимая высота панели %d (%g)", i + 1, p.height);
        if (p.infill < INFILL_BOARD || p.infill > INFILL_GLASS)
            return format("неизвестное заполнение панели %d (%d)", i + 1, p.infill);
        if (p.tint < 0 || p.tint >= kTintCount) return format("неизвестный оттенок панели %d (%d)", i + 1, p.tint);
        // Any bit above the 24 colour bits is refused.
        if (p.colour > 0xFFFFFFu) return format("недопустимый цвет панели %d", i + 1);
        if (!std::isfinite(p.texture_scale) || p.texture_scale < 0)
            return format("недопустимый масштаб текстуры панели %d (%g)", i + 1, p.texture_scale);
        sum += p.height;
    }
    if (!std::isfinite(door_height) || std::fabs(sum - door_height) > kPanelSumTolerance)
        return format("сумма высот панелей %.3f не равна высоте двери %.3f", sum, door_height);
    return {};
}

std::string check_door_system(const DOOR_SYSTEM& system) {
    if (system.name.size() > kMaxNameBytes) return "слишком длинное название системы";
    for (const SystemField& f : kSystemFields) {
        const double value = system.*(f.field);
        // Each number must be finite and within 0..1000.
        if (!std::isfinite(value) || value < 0 || value > kMaxSystemLength)
            return format("недопустимое значение %s (%g)", f.attribute, value);
    }
    return {};
}

void fit_panel_heights(std::vector<DOOR_PANEL>& panels, double door_height) {
    // !(door_height > 0) also catches NaN. Example: 800 and 1200 fitted to 2200 give a factor of
    // 1.1, so 880, and the last takes 2200 - 880 = 1320, making the sum exact.
    if (panels.empty() || !(door_height > 0)) return;
    double sum = 0;
    for (const DOOR_PANEL& p : panels) sum += p.height;
    if (sum <= 0 || sum == door_height) return;
    double placed = 0;
    for (size_t i = 0; i + 1 < panels.size(); ++i) {
        panels[i].height *= door_height / sum;
        placed += panels[i].height;
    }
    panels.back().height = door_height - placed;
}

// Integers are written in the plain decimal form strict_integer accepts. Each texture is added to
// `textures` once, however many panels use it.
void save_panels_xml(tinyxml2::XMLElement& parent, const std::vector<DOOR_PANEL>& panels, TextureList& textures) {
    tinyxml2::XMLElement* list = parent.InsertNewChildElement("panels");
    for (const DOOR_PANEL& p : panels) {
        tinyxml2::XMLElement* e = list->InsertNewChildElement("panel");
        set_double_attribute(*e, "height", p.height);
        e->SetAttribute("halves", p.halves ? "1" : "0");
        e->SetAttribute("infill", format("%d", p.infill).c_str());
        e->SetAttribute("tint", format("%d", p.tint).c_str());
        e->SetAttribute("colour", format("%u", static_cast<unsigned>(p.colour)).c_str());
        set_double_attribute(*e, "texture_scale", p.texture_scale);
        if (p.texture.texture) {
            p.texture.save_to_element(*e->InsertNewChildElement("texture"));
            if (std::find(textures.begin(), textures.end(), p.texture.texture) == textures.end())
                textures.push_back(p.texture.texture);
        }
    }
}

bool load_panels_xml(const tinyxml2::XMLElement& parent, double door_height, TEXTURE_REGISTRY* textures,
                     std::vector<DOOR_PANEL>& panels, std::string& why) {
    // Cleared first, so every false return leaves `panels` empty; a missing element returns true
    // with no panels.
    panels.clear();
    const tinyxml2::XMLElement* list = parent.FirstChildElement("panels");
    if (!list) return true;
    std::vector<DOOR_PANEL> read;
    for (const auto* e = list->FirstChildElement("panel"); e; e = e->NextSiblingElement("panel")) {
        // This refuses before reading a seventh panel, so a long list is not read in full.
        if (read.size() == static_cast<size_t>(kMaxPanels)) {
            why = "больше шести панелей";
            return false;
        }
        DOOR_PANEL p;
        const std::optional<double> height = strict_double(e->Attribute("height"));
        if (!height) {
            why = "недопустимая высота панели";
            return false;
        }
        p.height = *height;
        long long halves = 0, infill = 0, tint = 0, colour = 0;
        // Short-circuits at the first bad attribute, whose reason read_integer leaves in `why`;
        // the infill range matches INFILL_BOARD..INFILL_GLASS.
        if (!read_integer(*e, "halves", 0, 1, halves, why) || !read_integer(*e, "infill", 0, 2, infill, why) ||
            !read_integer(*e, "tint", 0, kTintCount - 1, tint, why) ||
            !read_integer(*e, "colour", 0, 0xFFFFFF, colour, why))
            return false;
        p.halves = halves != 0;
        p.infill = static_cast<int>(infill);
        p.tint = static_cast<int>(tint);
        p.colour = static_cast<uint32_t>(colour);
        const std::optional<double> scale = strict_double(e->Attribute("texture_scale"));
        if (!scale) {
            why = "недопустимый масштаб текстуры панели";
            return false;
        }
        p.texture_scale = *scale;
        // Without a registry, the texture child is skipped and the panel keeps its colour.
        if (const auto* texture = e->FirstChildElement("texture"); texture && textures) {
            p.texture.load_from_element(*texture, *textures);
            if (!std::isfinite(p.texture.scale_x) || !std::isfinite(p.texture.scale_y) || p.texture.scale_x < 0 ||
                p.texture.scale_y < 0) {
                why = "недопустимый масштаб текстуры панели";
                return false;
            }
        }
        read.push_back(p);
    }
    // This also refuses a `panels` element with no panel in it, since 0 is below kMinPanels.
    why = check_panels(read, door_height);
    if (!why.empty()) return false;
    panels = std::move(read);
    return true;
}

void save_door_system_xml(tinyxml2::XMLElement& element, const DOOR_SYSTEM& system, int profile_colour) {
    element.SetAttribute("name", system.name.c_str());
    element.SetAttribute("profile_colour", format("%d", profile_colour).c_str());
    for (const SystemField& f : kSystemFields) set_double_attribute(element, f.attribute, system.*(f.field));
}

bool load_door_system_xml(const tinyxml2::XMLElement& element, DOOR_SYSTEM& system, int& profile_colour,
                          std::string& why) {
    DOOR_SYSTEM read;
    const char* name = element.Attribute("name");
    // A missing name reads as empty and is not refused.
    read.name = name ? decode_external_text(name) : std::string();
    long long colour = 0;
    // The profile colour is checked before any length, so its reason is reported first.
    if (!read_integer(element, "profile_colour", 0, PROFILE_COUNT - 1, colour, why)) return false;
    for (const SystemField& f : kSystemFields) {
        const std::optional<double> value = strict_double(element.Attribute(f.attribute));
        if (!value) {
            why = format("недопустимое значение %s", f.attribute);
            return false;
        }
        read.*(f.field) = *value;
    }
    // Everything is read into `read` and checked as a whole; `system` and `profile_colour` change
    // only after all checks pass.
    why = check_door_system(read);
    if (!why.empty()) return false;
    system = std::move(read);
    profile_colour = static_cast<int>(colour);
    return true;
}

}  // namespace tess
