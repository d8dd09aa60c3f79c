/* Builds as C99 against the public header and drives the engine's start and end through it. */
#include <stdio.h>

#include "tessarine.h"

int main(void) {
    static const tess_char name[] = {'c', 'o', 'r', 'e', ':', ':', 'l', 'o', 'g', '_', 'p', 'a', 't', 'h', 0};
    tess_char value[512];
    int ok;
    if (workspace_initialize() != 0) return 1;
    ok = workspace_get_value(name, value, 512) == 1 && value[0] == '/';
    if (settings_get_depth() != 600.0 || settings_get_thickness_default() != 16.0) ok = 0;
    workspace_uninitialize();
    puts(ok ? "C interface ok" : "C interface FAILED");
    return ok ? 0 : 1;
}
