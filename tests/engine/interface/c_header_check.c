/* Builds as C99 against the public header: every export is taken into a pointer of the exact type
 * listed in exports.inc (a missing or mistyped declaration fails the build, a missing export the
 * link), and the engine's start and end are driven through it. */
#include <stdio.h>

#include "tessarine.h"

#define TESS_EXPORT(result, name, params) static result(*const check_##name) params = name;
#include "engine/interface/exports.inc"
#undef TESS_EXPORT

/* The table that keeps every checked pointer referenced. */
static const void* const all_exports[] = {
#define TESS_EXPORT(result, name, params) (const void*)&check_##name,
#include "engine/interface/exports.inc"
#undef TESS_EXPORT
};

int main(void) {
    static const tess_char name[] = {'c', 'o', 'r', 'e', ':', ':', 'l', 'o', 'g', '_', 'p', 'a', 't', 'h', 0};
    tess_char value[512];
    int ok = 1;
    size_t i;
    for (i = 0; i < sizeof all_exports / sizeof all_exports[0]; ++i)
        if (!all_exports[i]) ok = 0;
    if (TESS_KIND_DOOR != 12 || TESS_EVENT_SNAPSHOT_RECORDED != 1 || TESS_VIEW_MATERIALS != 3 ||
        TESS_CAMERA_ORTHOGRAPHIC != 1 || TESS_UNIT_INCHES != 2)
        ok = 0;
    if (workspace_initialize() != 0) return 1;
    if (!(workspace_get_value(name, value, 512) == 1 && value[0] == '/')) ok = 0;
    if (settings_get_depth() != 600.0 || settings_get_thickness_default() != 16.0) ok = 0;
    workspace_uninitialize();
    puts(ok ? "C interface ok" : "C interface FAILED");
    return ok ? 0 : 1;
}
