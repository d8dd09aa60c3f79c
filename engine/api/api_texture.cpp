// The exported texture functions: loading a texture into a project and the binding queries.
#define TESSARINE_BUILDING 1
#include "tessarine.h"

#include <GL/glew.h>

#include <string>

#include "api/api_support.h"
#include "base/bounds.h"
#include "base/log.h"
#include "base/text.h"
#include "document/project.h"
#include "texture/texture.h"

using namespace tess;

namespace {

// The handle is the binding's address, so a null binding becomes handle 0.
tess_texture from_binding(const TEXTURE_BINDING* binding) { return to_handle(binding); }

// The first `count` UTF-16 units of `text`, ending early at a terminating zero.
std::u16string first_chars(const tess_char* text, int count) {
    std::u16string out;
    // A null text or a count of zero or less gives an empty string; with count 3 and text "ab" the
    // loop stops at the zero after two units.
    for (int i = 0; text && i < count && text[i] != 0; ++i) out += text[i];
    return out;
}

}  // namespace

const TEXTURE_BINDING* tess::project_texture(const PROJECT& project, int64_t handle) {
    // The handle is only cast and compared against the project's texture_handles, never
    // dereferenced, so a stale or foreign value yields null.
    const auto* binding = from_handle<const TEXTURE_BINDING>(handle);
    return binding && project.texture_handles.contains(binding) ? binding : nullptr;
}

const TEXTURE_BINDING* tess::known_texture(int64_t handle) {
    WORKSPACE* ws = workspace();
    // A 0 handle returns before the lock is taken; otherwise the first project holding the binding
    // wins.
    if (!ws || !handle) return nullptr;
    LockScope guard(ws->lock, kSourceApi, __LINE__);  // the list of projects, never a project's lock
    for (const auto& project : ws->projects)
        if (const TEXTURE_BINDING* binding = project_texture(*project, handle)) return binding;
    return nullptr;
}

extern "C" {

tess_texture project_load_texture(tess_project project, const tess_char* path, int path_chars, double scale) {
    return guarded("project_load_texture", tess_texture{0}, [&] {
        // Project and scale are checked before the project lock is taken, so a refused call
        // changes nothing; a scale of 0 passes is_scale.
        PROJECT* p = known_project(project);
        if (!p) return tess_texture{0};
        if (!bounds::is_scale(scale)) {
            bounds::refuse("project_load_texture", "недопустимый масштаб %g", scale);
            return tess_texture{0};
        }
        LockScope guard(p->lock, kSourceApi, __LINE__);
        // The path is cut to path_chars units, or at the first zero, and converted to UTF-8 before
        // the lookup under the project lock.
        RASTER* texture = p->textures.find_or_load(utf16_to_utf8(first_chars(path, path_chars)));
        // glFinish runs whether or not the load succeeded, before any handle goes out.
        glFinish();
        if (!texture) return tess_texture{0};
        TEXTURE_BINDING binding;
        binding.texture = texture;
        binding.scale_x = binding.scale_y = scale;
        // Both scales take the one argument; the handle returned is the address of the binding
        // stored in texture_handles.
        return from_binding(p->texture_handles.add(binding));
    });
}

int texture_is_valid(tess_texture texture) {
    return guarded("texture_is_valid", 0, [&] {
        const TEXTURE_BINDING* binding = known_texture(texture);
        // 1 only for a known binding that has a raster; an exception also gives 0.
        return binding && binding->texture ? 1 : 0;
    });
}

int texture_get_id(tess_texture texture) {
    return guarded("texture_get_id", -1, [&] {
        const TEXTURE_BINDING* binding = known_texture(texture);
        return binding && binding->texture ? binding->texture->id : -1;
    });
}

void texture_get_scale(tess_texture texture, double* scale_x, double* scale_y) {
    guarded_void("texture_get_scale", [&] {
        const TEXTURE_BINDING* binding = known_texture(texture);
        // An unknown handle leaves both outputs untouched; null output pointers are skipped.
        if (!binding) return;
        if (scale_x) *scale_x = binding->scale_x;
        if (scale_y) *scale_y = binding->scale_y;
    });
}

void texture_get_filepath(tess_texture texture, tess_char* buffer, int buffer_chars) {
    guarded("texture_get_filepath", 0, [&] {
        const TEXTURE_BINDING* binding = known_texture(texture);
        const RASTER* raster = binding ? binding->texture : nullptr;
        std::string path;
        // A raster whose load_src is 2 reports relative_id(), any other its source_path; an
        // unknown handle copies an empty path.
        if (raster) path = raster->load_src == 2 ? raster->relative_id() : raster->source_path;
        copy_to_wide(path, buffer, buffer_chars);
        return 0;
    });
}

}  // extern "C"
