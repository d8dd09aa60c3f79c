// The element factory: a new element of a kind code with its parameters taken from the wardrobe
// and the current defaults, its library model, its default name and its material.
#include <atomic>
#include <memory>
#include <string_view>

#include "base/defaults.h"
#include "base/log.h"
#include "base/text.h"
#include "geometry/model.h"
#include "model/door.h"
#include "model/drawer.h"
#include "model/element_sources.h"
#include "model/kinds.h"
#include "model/rod.h"
#include "model/side_shelf.h"
#include "model/static_element.h"
#include "model/wall.h"
#include "model/wardrobe.h"

namespace tess {

namespace {
// Storing the pointer atomically lets install and lookups run on different threads. The sources'
// lifetime stays with whoever installs them.
std::atomic<ELEMENT_SOURCES*> g_sources{nullptr};
}  // namespace

void install_element_sources(ELEMENT_SOURCES* sources) { g_sources.store(sources); }

MODEL* library_model(std::string_view name) {
    ELEMENT_SOURCES* sources = g_sources.load();
    return sources ? sources->find_model(name) : nullptr;
}

int next_name_number() {
    if (ELEMENT_SOURCES* sources = g_sources.load()) return sources->next_name_number();
    // Without installed sources, names are numbered by a process-wide counter starting at 1, which
    // no wardrobe resets.
    static std::atomic<int> counter{0};
    return ++counter;
}

std::unique_ptr<ENTITY> WARDROBE::create_entity(int kind, const std::string& name, bool skip_materials) {
    const Defaults& d = defaults();
    // The number is taken before the kind is checked, so an unknown kind or a missing knob model
    // still advances the numbering.
    const std::string element_name = name.empty() ? format("Object%d", next_name_number()) : name;
    std::unique_ptr<ENTITY> element;
    switch (kind) {
    case TESS_KIND_WALL_HORIZONTAL:
    case TESS_KIND_SHELF: {
        // Walls and shelves, like partitions below, take their thickness from the wardrobe rather
        // than from the defaults.
        auto shelf = kind == TESS_KIND_WALL_HORIZONTAL ? std::make_unique<WALLH>() : std::make_unique<HSHELF>();
        shelf->thickness = thickness;
        element = std::move(shelf);
        break;
    }
    case TESS_KIND_WALL_VERTICAL:
    case TESS_KIND_PARTITION: {
        auto partition = kind == TESS_KIND_WALL_VERTICAL ? std::make_unique<WALLV>() : std::make_unique<PARTITION>();
        partition->thickness = thickness;
        element = std::move(partition);
        break;
    }
    case TESS_KIND_ROD_HORIZONTAL:
    case TESS_KIND_ROD_VERTICAL: {
        std::unique_ptr<ROD> rod;
        if (kind == TESS_KIND_ROD_HORIZONTAL)
            rod = std::make_unique<ROD_HORIZONTAL>();
        else
            rod = std::make_unique<ROD_VERTICAL>();
        // The radius is half the default diameter, so a diameter of 25 gives 12.5.
        rod->radius = d.rod_diameter * 0.5;
        element = std::move(rod);
        break;
    }
    case TESS_KIND_DRAWER: {
        MODEL* knob = library_model("ручка1");
        // Without the knob's library model no drawer is created, and the caller receives null.
        if (!knob) {
            log("Ошибка! Не загружена модель \"ручка1\"\n");
            return nullptr;
        }
        auto drawer = std::make_unique<DRAWER>();
        drawer->thickness = d.drawer_height;
        drawer->node.knob.set_model(knob);
        // The knob's turn is set here as well as in DRAWER::rebuild.
        drawer->node.knob.transform_base = rotate(identity_matrix(), 90, 1, 0, 0);
        // The drawer's bottom takes the wardrobe's back material instead of the body material
        // applied below.
        paint(drawer->node.bottom, back_texture, back_colour);
        element = std::move(drawer);
        break;
    }
    case TESS_KIND_HANGER:
    case TESS_KIND_SHOE_HOLDER: {
        std::unique_ptr<ENTITY_STATIC> model_element;
        if (kind == TESS_KIND_HANGER)
            model_element = std::make_unique<ENTITY_HANGER>();
        else
            model_element = std::make_unique<ENTITY_SHOE_HOLDER>();
        // The model is null when no sources are installed or the library has no model of that
        // name.
        model_element->set_model(library_model(kind == TESS_KIND_HANGER ? "вешалка" : "держатель_для_обуви"));
        element = std::move(model_element);
        break;
    }
    case TESS_KIND_SIDE_SHELF_LEFT:
        element = std::make_unique<SIDE_SHELF>(SIDE_LEFT);
        break;
    case TESS_KIND_SIDE_SHELF_RIGHT:
        element = std::make_unique<SIDE_SHELF>(SIDE_RIGHT);
        break;
    case TESS_KIND_DOOR:
        element = std::make_unique<DOOR>();
        break;
    default:
        return nullptr;
    }
    element->name = element_name;
    // Only kinds that take the body material are painted, and skip_materials leaves even those
    // unpainted.
    if (!skip_materials && takes_body_material(kind)) paint(*element->geometry(), body_texture, body_colour);
    // The geometry is named after the element with a "G" prefix, so "Object7" gives "GObject7".
    element->geometry()->set_name("G" + element_name);
    return element;
}

}  // namespace tess
