// The exported door functions: the panels of each door, the wardrobe's door system and the colour
// of its profiles. A null project handle does nothing and returns the stated default.
#define TESSARINE_BUILDING 1
#include "tessarine.h"

#include <cstring>
#include <string>
#include <vector>

#include "api/api_support.h"
#include "base/bounds.h"
#include "base/log.h"
#include "base/text.h"
#include "document/project.h"
#include "model/door.h"
#include "model/kinds.h"

using namespace tess;

namespace {

// The handle is resolved before guarded runs. An unknown project returns fallback without calling
// body, and a known project's body runs inside guarded under export_name, with the same fallback.
template <typename Result, typename Body>
Result with_project(const char* export_name, tess_project handle, Result fallback, Body&& body) {
    PROJECT* project = known_project(handle);
    if (!project) return fallback;
    return guarded(export_name, fallback, [&] { return body(*project); });
}

// Asks the project's texture_handles to issue a handle for the binding, then converts the result
// with to_handle.
tess_texture handle_for(PROJECT& p, const TEXTURE_BINDING& binding) {
    return to_handle(p.texture_handles.issue(binding));
}

// The panels a door shows: its own, or one board of its material when it has none.
std::vector<DOOR_PANEL> shown_panels(const DOOR& door) {
    // A door with its own panels returns a copy of them unchanged.
    if (!door.panels.empty()) return door.panels;
    DOOR_PANEL p;
    // The single shown panel spans the whole door: bounds from 0 to 2400 give a panel 2400 high.
    p.height = door.bounds.top - door.bounds.bottom;
    p.colour = rgb_from_colour({door.box.color[0], door.box.color[1], door.box.color[2]});
    if (door.box.binding.texture) {
        p.texture = door.box.binding;
        // Unequal scales are reported as texture_scale 0, which marks a stretched texture (scale_x
        // 2 with scale_y 3 gives 0). Equal scales pass through, so 1.5 and 1.5 give 1.5.
        const bool stretched = door.box.binding.scale_x != door.box.binding.scale_y;
        p.texture_scale = stretched ? 0 : door.box.binding.scale_x;
    }
    // A door whose height is zero or negative shows no panels, so wardrobe_get_door_panels reports
    // 0 for it.
    return p.height > 0 ? std::vector<DOOR_PANEL>{p} : std::vector<DOOR_PANEL>{};
}

// Zero-initialised, so any field not set below stays 0. A panel without a texture gets the null
// handle 0 and no handle is issued for it.
tess_door_panel to_c(PROJECT& p, const DOOR_PANEL& panel) {
    tess_door_panel out{};
    out.height = panel.height;
    out.halves = panel.halves ? 1 : 0;
    out.infill = panel.infill;
    out.tint = panel.tint;
    out.colour = panel.colour;
    out.texture = panel.texture.texture ? handle_for(p, panel.texture) : tess_texture{0};
    out.texture_scale = panel.texture_scale;
    return out;
}

// The panel as the model keeps it, or a logged refusal. A stretched texture's scales are those
// that cover the panel once.
bool from_c(const char* export_name, const PROJECT& p, const tess_door_panel& in, int index, DOOR_PANEL& out) {
    // halves arrives as a C int used as a flag, and only 0 or 1 are accepted. The refusal names
    // the panel 1-based, so index 2 is reported as panel 3.
    if (in.halves != 0 && in.halves != 1) {
        bounds::refuse(export_name, "недопустимое деление панели %d (%d)", index + 1, in.halves);
        return false;
    }
    out.height = in.height;
    out.halves = in.halves == 1;
    out.infill = in.infill;
    out.tint = in.tint;
    out.colour = in.colour;
    out.texture_scale = in.texture_scale;
    // A nonzero handle must name one of this project's bindings, found through project_texture.
    // Otherwise the whole panel is refused.
    if (in.texture) {
        const TEXTURE_BINDING* binding = project_texture(p, in.texture);
        if (!binding) {
            bounds::refuse(export_name, "неизвестная текстура панели %d", index + 1);
            return false;
        }
        out.texture = *binding;
        // The project's binding is copied, then both of its scales are overwritten with the single
        // texture_scale the host sent.
        out.texture.scale_x = out.texture.scale_y = in.texture_scale;
    }
    return true;
}

// A plain field-by-field copy. The wide name is converted with from_wide, and
// wardrobe_set_door_system has already checked that it ends in a zero within its array.
DOOR_SYSTEM system_from_c(const tess_door_system& in) {
    DOOR_SYSTEM s;
    s.name = from_wide(in.name);
    s.overlap = in.overlap;
    s.handle_width = in.handle_width;
    s.top_height = in.top_height;
    s.bottom_height = in.bottom_height;
    s.divider_height = in.divider_height;
    s.handle_cut = in.handle_cut;
    s.rail_cut = in.rail_cut;
    s.divider_cut = in.divider_cut;
    s.board_width = in.board_width;
    s.board_top = in.board_top;
    s.board_bottom = in.board_bottom;
    s.board_divider = in.board_divider;
    s.glass_width = in.glass_width;
    s.glass_top = in.glass_top;
    s.glass_bottom = in.glass_bottom;
    s.glass_divider = in.glass_divider;
    return s;
}

// The output is cleared first, so unused name characters and unset fields are zero. The name is
// copied with the array's capacity counted in characters.
void system_to_c(const DOOR_SYSTEM& s, tess_door_system& out) {
    out = tess_door_system{};
    copy_to_wide(s.name, out.name, static_cast<int>(sizeof out.name / sizeof out.name[0]));
    out.overlap = s.overlap;
    out.handle_width = s.handle_width;
    out.top_height = s.top_height;
    out.bottom_height = s.bottom_height;
    out.divider_height = s.divider_height;
    out.handle_cut = s.handle_cut;
    out.rail_cut = s.rail_cut;
    out.divider_cut = s.divider_cut;
    out.board_width = s.board_width;
    out.board_top = s.board_top;
    out.board_bottom = s.board_bottom;
    out.board_divider = s.board_divider;
    out.glass_width = s.glass_width;
    out.glass_top = s.glass_top;
    out.glass_bottom = s.glass_bottom;
    out.glass_divider = s.glass_divider;
}

}  // namespace

extern "C" {

// Counts the elements of the door kind under the project lock; an unknown project gives 0.
int wardrobe_get_door_count(tess_project project) {
    return with_project("wardrobe_get_door_count", project, 0, [&](PROJECT& p) {
        LockScope guard(p.lock, kSourceApi, __LINE__);
        return p.wardrobe().count_of_kind(TESS_KIND_DOOR);
    });
}

// Gives -1 when nothing is selected; otherwise it returns the wardrobe's door_index for the
// selection as it stands.
int wardrobe_get_selected_door(tess_project project) {
    return with_project("wardrobe_get_selected_door", project, -1, [&](PROJECT& p) {
        LockScope guard(p.lock, kSourceApi, __LINE__);
        const WARDROBE& w = p.wardrobe();
        return w.selected ? w.door_index(w.selected) : -1;
    });
}

// A selected panel is reported only while a door is selected. A selected element of any other kind
// gives -1, the same as no selection.
int wardrobe_get_selected_door_panel(tess_project project) {
    return with_project("wardrobe_get_selected_door_panel", project, -1, [&](PROJECT& p) {
        LockScope guard(p.lock, kSourceApi, __LINE__);
        const WARDROBE& w = p.wardrobe();
        return w.selected && w.selected->kind == TESS_KIND_DOOR ? w.selected_panel : -1;
    });
}

// Returns the full number of shown panels even when out is null or max is smaller, so a caller can
// first pass null to learn the size. For example, 3 panels with max 2 fill out[0] and out[1] and
// return 3.
int wardrobe_get_door_panels(tess_project project, int door, tess_door_panel* out, int max) {
    return with_project("wardrobe_get_door_panels", project, 0, [&](PROJECT& p) {
        LockScope guard(p.lock, kSourceApi, __LINE__);
        const DOOR* d = p.wardrobe().door_at(door);
        if (!d) return 0;
        const std::vector<DOOR_PANEL> panels = shown_panels(*d);
        for (int i = 0; out && i < max && i < static_cast<int>(panels.size()); ++i)
            out[i] = to_c(p, panels[static_cast<size_t>(i)]);
        return static_cast<int>(panels.size());
    });
}

// Panels are converted without the lock, the door height is read under the lock in its own scope,
// and check_panels and set_door_panels both run after that scope has closed.
int wardrobe_set_door_panels(tess_project project, int door, const tess_door_panel* panels, int count) {
    constexpr const char* kName = "wardrobe_set_door_panels";
    return with_project(kName, project, 0, [&](PROJECT& p) {
        // When the array is null the refusal logs a count of 0, whatever count was passed.
        if (!panels || count < kMinPanels || count > kMaxPanels) {
            bounds::refuse(kName, "недопустимое число панелей %d", panels ? count : 0);
            return 0;
        }
        // Conversion stops at the first refused panel, and the door is left unchanged.
        std::vector<DOOR_PANEL> list(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            if (!from_c(kName, p, panels[i], i, list[static_cast<size_t>(i)])) return 0;
        double door_height = 0;
        {
            LockScope guard(p.lock, kSourceApi, __LINE__);
            const DOOR* d = p.wardrobe().door_at(door);
            if (!d) {
                bounds::refuse(kName, "нет двери %d", door);
                return 0;
            }
            door_height = d->bounds.top - d->bounds.bottom;
        }
        // check_panels returns an empty string for an acceptable list; otherwise its text becomes
        // the refusal message.
        const std::string why = check_panels(list, door_height);
        if (!why.empty()) {
            bounds::refuse(kName, "%s", why.c_str());
            return 0;
        }
        p.set_door_panels(door, list);
        return 1;
    });
}

// The lambda returns 0 only because with_project needs a result type. out is left untouched when
// it is null or the project is unknown.
void wardrobe_get_door_system(tess_project project, tess_door_system* out) {
    with_project("wardrobe_get_door_system", project, 0, [&](PROJECT& p) {
        LockScope guard(p.lock, kSourceApi, __LINE__);
        if (out) system_to_c(p.wardrobe().door_system, *out);
        return 0;
    });
}

int wardrobe_set_door_system(tess_project project, const tess_door_system* system) {
    constexpr const char* kName = "wardrobe_set_door_system";
    return with_project(kName, project, 0, [&](PROJECT& p) {
        if (!system) {
            bounds::refuse(kName, "нет системы");
            return 0;
        }
        // The scan stops at the array's capacity, so an unterminated name is never read past the
        // array. If no zero is found, length equals capacity and the call is refused.
        const size_t capacity = sizeof system->name / sizeof system->name[0];
        size_t length = 0;
        while (length < capacity && system->name[length]) ++length;
        if (length == capacity) {
            bounds::refuse(kName, "название системы без завершающего нуля");
            return 0;
        }
        // The system is converted first and then checked. An empty string from check_door_system
        // means the system is accepted, and only then is set_door_system called.
        const DOOR_SYSTEM s = system_from_c(*system);
        const std::string why = check_door_system(s);
        if (!why.empty()) {
            bounds::refuse(kName, "%s", why.c_str());
            return 0;
        }
        p.set_door_system(s);
        return 1;
    });
}

void wardrobe_set_profile_colour(tess_project project, int code) {
    with_project("wardrobe_set_profile_colour", project, 0, [&](PROJECT& p) {
        // A code that is_profile_colour rejects is logged and ignored. The lambda's 0 is discarded
        // because the export returns nothing.
        if (!is_profile_colour(code)) {
            bounds::refuse("wardrobe_set_profile_colour", "неизвестный цвет профиля %d", code);
            return 0;
        }
        p.set_profile_colour(code);
        return 0;
    });
}

// Reads profile_colour under the lock. An unknown project also returns 0, so a result of 0 does
// not by itself show that the project is known.
int wardrobe_get_profile_colour(tess_project project) {
    return with_project("wardrobe_get_profile_colour", project, 0, [&](PROJECT& p) {
        LockScope guard(p.lock, kSourceApi, __LINE__);
        return p.wardrobe().profile_colour;
    });
}

}  // extern "C"
