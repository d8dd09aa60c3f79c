// GEOMETRY: display-list life cycle, drawing, clones, the XML form and the dump of a node.
#include "geometry/geometry.h"

#include <GL/glew.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "base/defaults.h"
#include "base/list_names.h"
#include "base/log.h"
#include "base/number_text.h"
#include "base/text.h"
#include "texture/texture.h"

namespace tess {

namespace {

// Stays the identity unless set_export_matrix replaces it; collect_export applies it after each
// node's world matrix, so one call re-frames every collected node at once.
Matrix g_export_matrix = identity_matrix();

unsigned address_of(const void* p) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(p)); }

uint32_t allocate_list_name() { return allocate_list_names(1); }

std::string matrix_text(const Matrix& m) {
    std::string text;
    // Each of the 16 elements becomes a space and six decimals, so the identity starts " 1.000000
    // 0.000000"; scan_numbers reads this text back.
    for (float v : m) {  // " %f" each
        text += ' ';
        append_fixed(text, static_cast<double>(v), 6);
    }
    return text;
}

// An attribute's number; 0 when it is missing or not a number.
double read_double(const tinyxml2::XMLElement& element, const char* name) {
    const char* text = element.Attribute(name);
    return text ? parse_double(text).value_or(0) : 0;
}

// Keeps `m` when the text holds fewer than 16 numbers.
void read_matrix(const tinyxml2::XMLElement& element, const char* name, Matrix& m) {
    // A missing attribute gives a null text, which scan_numbers turns into no numbers, so `m` is
    // kept.
    const std::vector<float> numbers = scan_numbers(element.Attribute(name), 16);
    if (numbers.size() < 16) return;
    for (size_t i = 0; i < 16; ++i) m[i] = numbers[i];
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

const Matrix& export_matrix() { return g_export_matrix; }
void set_export_matrix(const Matrix& m) { g_export_matrix = m; }

LIST_STORAGE::~LIST_STORAGE() {
    // A name of 0 was never allocated, so there is no list to delete and no name to return.
    if (name == 0) return;
    if (glIsList(name)) glDeleteLists(name, 1);
    capture.reset();
    // The name goes back to the allocator only after its list is deleted, so a later build that
    // gets the same name compiles into an empty list.
    release_list_name(name);
}

std::vector<float> scan_numbers(const char* text, size_t limit) {
    std::vector<float> numbers;
    if (!text) return numbers;
    const char* p = text;
    // Characters that cannot start a number are skipped, so "1;2 , -3" gives 1, 2 and -3; parsing
    // stops once `limit` numbers are read.
    while (*p && numbers.size() < limit) {
        if (!is_digit(*p) && *p != '-') {
            ++p;
            continue;
        }
        const bool negative = *p == '-';
        if (negative) ++p;
        double value = 0;
        // Example: "12,5e-1" gives 12 here, 12.5 after the fraction and 1.25 after the exponent.
        for (; is_digit(*p); ++p) value = value * 10 + (*p - '0');
        if (*p == '.' || *p == ',') {
            ++p;
            double place = 0.1;
            for (; is_digit(*p); ++p, place /= 10) value += (*p - '0') * place;
        }
        // A hand-edited exponent: 'e' or 'E', an optional sign, then digits.
        if ((*p == 'e' || *p == 'E') && (is_digit(p[1]) || ((p[1] == '-' || p[1] == '+') && is_digit(p[2])))) {
            ++p;
            const bool negative_exponent = *p == '-';
            if (*p == '-' || *p == '+') ++p;
            int exponent = 0;
            // The exponent stops growing after 1000 so it cannot overflow the int; 10^1001 is
            // infinite and is clamped below.
            for (; is_digit(*p); ++p) exponent = exponent > 1000 ? exponent : exponent * 10 + (*p - '0');
            // A zero mantissa is left alone, because 0 times an infinite power would give NaN.
            if (value != 0) value *= std::pow(10.0, negative_exponent ? -exponent : exponent);
        }
        if (negative) value = -value;
        // An infinity keeps its sign as plus or minus FLT_MAX; any other non-finite value becomes
        // +FLT_MAX, and a finite double too large for a float is clamped as well.
        if (!std::isfinite(value) || value > FLT_MAX) value = value < 0 ? -FLT_MAX : FLT_MAX;
        if (value < -FLT_MAX) value = -FLT_MAX;
        numbers.push_back(static_cast<float>(value));
    }
    return numbers;
}

GEOMETRY::GEOMETRY() : transform_base(identity_matrix()), transform(identity_matrix()) {}

// Dropping the storage deletes the list when no clone still draws through it.
GEOMETRY::~GEOMETRY() = default;

void GEOMETRY::build() {
    // Kinds whose is_persistent returns true keep a list that is already compiled; the base class
    // always returns false.
    if (list_id != 0 && glIsList(list_id) && is_persistent()) {
        log("персистентную модель не пересоздаем\n");
        return;
    }
    // A list other nodes still draw is left to them; this node compiles a list of its own.
    if (storage_ && storage_.use_count() > 1) drop_storage();
    // Clears this node's own list and capture before recompiling under the same name; does nothing
    // when there is no storage yet.
    release();
    if (!storage_) {
        list_id = allocate_list_name();
        // An allocation result of 0 means no name was available; list_id stays 0 and render will
        // try again on its next call.
        if (list_id == 0) {
            log("*** не удалось создать список ***\n");
            return;
        }
        storage_ = std::make_shared<LIST_STORAGE>(list_id);
    }
    glNewList(list_id, GL_COMPILE);
    // The capture lives in the storage, so clones holding the same storage export what this
    // compile records.
    capture = &storage_->capture;
    // reset sets the material flags to 0, so below the material holds only the texture or only the
    // node colour.
    capture->reset();
    capture->gl_output = true;
    cloned_ = false;
    const TEXTURE_BINDING* binding = texture();
    if (binding && binding->texture) {
        capture->set_texture(binding->texture);
    } else {
        // An untextured node records its colour as both ambient and diffuse; material_changed
        // makes the first begin store it as material 0.
        capture->material.flags |= kCaptureAmbient | kCaptureDiffuse;
        capture->material.ambient = color;
        capture->material.diffuse = color;
        capture->material_changed = true;
    }
    // The subclass issues its mesh through `capture`, which both compiles it into the list and
    // records it.
    emit();
    glEndList();
}

void GEOMETRY::release() {
    // A shared list belongs to the other holders too, so it is left alone; without storage there
    // is nothing to clear.
    if (!storage_ || storage_.use_count() > 1) return;
    // The list is deleted only when it is known to the context, so a name that was never compiled
    // is skipped.
    if (glIsList(storage_->name)) glDeleteLists(storage_->name, 1);
    storage_->capture.reset();
}

void GEOMETRY::drop_storage() {
    // When this node was the last holder, the LIST_STORAGE destructor deletes the list and returns
    // its name.
    storage_.reset();
    capture = nullptr;
    list_id = 0;
}

Matrix GEOMETRY::world_matrix() const {
    Matrix world = transform;
    // Each step applies the accumulated matrix first: a node translated by (1,0,0) under a parent
    // translated by (0,2,0) ends at (1,2,0).
    for (const GEOMETRY* ancestor = parent; ancestor; ancestor = ancestor->parent)
        world = mul(world, ancestor->transform);
    return world;
}

void GEOMETRY::apply_material(const Rgba& material) {
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, material.data());
}

void GEOMETRY::render(const Matrix& view, bool with_edges) {
    // Builds lazily; the second check covers a build that could not get a list name.
    if (list_id == 0) build();
    if (list_id == 0) return;
    // glLoadMatrixf replaces the current model-view matrix, so the caller's matrix is not combined
    // with it.
    glLoadMatrixf(mul(world_matrix(), view).data());
    glColor4fv(unlit_color().data());
    const TEXTURE_BINDING* binding = texture();
    const bool textured = binding && binding->texture;
    // A binding without a texture counts as untextured and takes the node colour as its material.
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, binding->texture->gl_name);
        apply_material({1, 1, 1, 1});
    } else {
        // The colour is applied as a material at draw time, so set_color shows without a
        // recompile, though the capture keeps the colour of the last build.
        apply_material(color);
    }
    glCallList(list_id);
    if (with_edges) {
        // Saving the enable and polygon bits lets glPopAttrib restore lighting and the fill mode
        // after the outline pass.
        glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT);
        glDisable(GL_LIGHTING);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glColor4f(0, 0, 0, 1);
        glCallList(list_id);
        glPopAttrib();
    }
    // Kinds that have a binding always leave GL_TEXTURE_2D disabled; the texture is unbound only
    // when one was bound.
    if (binding) {
        if (textured) glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    }
}

void GEOMETRY::share_from(GEOMETRY& other) {
    // Without this guard a node would mark itself a clone of itself.
    if (&other == this) return;
    cloned_ = true;
    list_id = other.list_id;
    // Sharing raises the use count, so a later build or release of either node leaves the other's
    // list intact.
    storage_ = other.storage_;
    capture = other.capture;
    transform = other.transform;
    transform_base = other.transform_base;
    color = other.color;
    name = other.name;
}

void GEOMETRY::set_color(float r, float g, float b) {
    color = {r, g, b, 1.0f};
    // Base nodes ignore this call; textured kinds drop their texture so the flat colour shows.
    set_texture(nullptr);
}

void GEOMETRY::set_texture(const TEXTURE_BINDING*) {}

Rgba GEOMETRY::unlit_color() const { return defaults().sketch_color; }

void GEOMETRY::save_xml(tinyxml2::XMLElement& element, TextureList& textures) const {
    // Alpha is not written; load_xml goes through set_color, which sets it back to 1.
    element.SetAttribute("color_r", format_float(color[0]).c_str());
    element.SetAttribute("color_g", format_float(color[1]).c_str());
    element.SetAttribute("color_b", format_float(color[2]).c_str());
    if (const TEXTURE_BINDING* binding = texture()) {
        tinyxml2::XMLElement* child = element.InsertNewChildElement("texture");
        binding->save_to_element(*child);
        // The linear search keeps each texture in `textures` once, however many nodes use it.
        if (binding->texture && std::find(textures.begin(), textures.end(), binding->texture) == textures.end())
            textures.push_back(binding->texture);
    }
    element.SetAttribute("transform_base", matrix_text(transform_base).c_str());
    element.SetAttribute("transform", matrix_text(transform).c_str());
}

void GEOMETRY::load_xml(const tinyxml2::XMLElement* element, TEXTURE_REGISTRY* registry) {
    if (!element) {
        log("Отсутствует ветка геометрии\n");
        return;
    }
    // Missing or non-numeric components read as 0, so a node saved without colour loads black.
    const float r = static_cast<float>(read_double(*element, "color_r"));
    const float g = static_cast<float>(read_double(*element, "color_g"));
    const float b = static_cast<float>(read_double(*element, "color_b"));
    TEXTURE_BINDING binding;
    const tinyxml2::XMLElement* texture_element = element->FirstChildElement("texture");
    if (texture_element && registry) binding.load_from_element(*texture_element, *registry);
    // The binding is a local; textured kinds copy it in set_texture, so it may go out of scope
    // afterwards.
    if (binding.texture)
        set_texture(&binding);
    else
        set_color(r, g, b);
    // A transform text with fewer than 16 numbers keeps the current matrix, which is the identity
    // for a new node.
    read_matrix(*element, "transform_base", transform_base);
    read_matrix(*element, "transform", transform);
}

void GEOMETRY::collect_export(ExportList& list) const {
    // Nodes that have not been built yet have no capture and are left out of the export.
    if (!capture) return;
    list.push_back({name, mul(world_matrix(), export_matrix()), capture});
}

void GEOMETRY::set_position(float x, float y, float z) {
    // The translation comes after transform_base, so it acts in the parent's frame: with a 90°
    // base rotation about z, position (5,0,0) still puts the local origin at (5,0,0).
    transform = mul(transform_base, translate(identity_matrix(), x, y, z));
}

void GEOMETRY::dump() const {
    log("G %08X, %s\n", address_of(this), name.c_str());
    log("  list_id %d (%s), parent %08X\n", static_cast<int>(list_id), cloned_ ? "clone" : "original",
        address_of(parent));
    log("  transform_base\n");
    for (int row = 0; row < 4; ++row) {
        const float* v = &transform_base[static_cast<size_t>(row) * 4];
        log("%4.1f %4.1f %4.1f %4.1f\n", static_cast<double>(v[0]), static_cast<double>(v[1]),
            static_cast<double>(v[2]), static_cast<double>(v[3]));
    }
    log("  transform\n");
    for (int row = 0; row < 4; ++row) {
        const float* v = &transform[static_cast<size_t>(row) * 4];
        log("   %4.1f %4.1f %4.1f %4.1f\n", static_cast<double>(v[0]), static_cast<double>(v[1]),
            static_cast<double>(v[2]), static_cast<double>(v[3]));
    }
    const TEXTURE_BINDING* binding = texture();
    if (binding && binding->texture) {
        log("texture (%08X): %s, scale_x %f, scale_y %f\n", address_of(binding), binding->texture->texture_name().c_str(),
            binding->scale_x, binding->scale_y);
        log("texture path: %s\n", binding->texture->path.c_str());
    } else {
        // Components are truncated, so 0.5 logs as 127.
        log("color: %d,%d,%d\n", static_cast<int>(color[0] * 255), static_cast<int>(color[1] * 255),
            static_cast<int>(color[2] * 255));
    }
}

}  // namespace tess
