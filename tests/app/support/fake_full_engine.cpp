// An engine with every export, each doing nothing, for the start-up failures the real engine does
// not show here. Built three times: FAKE_ENGINE_NO_OPENGL answers "0" for
// "core::support_opengl_1_4"; FAKE_ENGINE_SCENES_NEVER_START never reports a scene as initialised;
// FAKE_ENGINE_NULL_SHOT signals every picture as done and then hands out no pixels.
#define TESSARINE_BUILDING
#include "tessarine.h"

#include <cstdint>
#include <cstring>
#include <sys/eventfd.h>
#include <unistd.h>

#define FAKE_EXPORT __attribute__((visibility("default")))

// The exports written by hand below get a spare name in the generated list.
#define workspace_get_value generated_workspace_get_value
#define scene_is_initialized generated_scene_is_initialized
#define workspace_create_scene generated_workspace_create_scene
#define scene_take_shot_ex generated_scene_take_shot_ex
#define scene_acquire_shot_data generated_scene_acquire_shot_data
extern "C" {
#define TESS_EXPORT(result, name, params) \
    FAKE_EXPORT result name params { return static_cast<result>(0); }
#include "engine/interface/exports.inc"
#undef TESS_EXPORT
}
#undef workspace_get_value
#undef scene_is_initialized
#undef workspace_create_scene
#undef scene_take_shot_ex
#undef scene_acquire_shot_data

extern "C" {

int workspace_get_value(const tess_char* name, tess_char* buffer, int buffer_chars) {
    static const char16_t key[] = u"core::support_opengl_1_4";
    if (std::memcmp(name, key, sizeof key) != 0 || buffer_chars < 2) return 0;
#ifdef FAKE_ENGINE_NO_OPENGL
    buffer[0] = u'0';
#else
    buffer[0] = u'1';
#endif
    buffer[1] = 0;
    return 1;
}

tess_scene workspace_create_scene(unsigned long) { return 1; }

int scene_is_initialized(tess_scene) {
#ifdef FAKE_ENGINE_SCENES_NEVER_START
    return 0;
#else
    return 1;
#endif
}

int scene_take_shot_ex(tess_scene, int, int) {
#ifdef FAKE_ENGINE_NULL_SHOT
    static const int event = eventfd(0, EFD_CLOEXEC);
    const std::uint64_t one = 1;
    if (event < 0 || write(event, &one, sizeof one) != static_cast<ssize_t>(sizeof one)) return -1;
    return event;
#else
    return -1;
#endif
}

// A size without pixels: the caller must look at the pointer, not only at the size.
const void* scene_acquire_shot_data(tess_scene, int* width, int* height, int) {
    if (width) *width = 64;
    if (height) *height = 48;
    return nullptr;
}

}  // extern "C"
