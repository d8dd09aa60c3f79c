// What the graphics system offers, recorded once when the hidden rendering window is created.
#pragma once

namespace tess {

struct Capabilities {
    bool multisample = false;       // GLX_ARB_multisample is listed
    bool framebuffer_ext = false;   // the two frame-buffer capabilities; the start-up probe records
    bool framebuffer_arb = false;   // both as absent
    bool opengl_1_4 = false;
    int samples = 0;                // multisample samples of the chosen pixel format
    int max_viewport_width = 0;
    int max_viewport_height = 0;
    int max_texture_size = 0;
};

Capabilities& capabilities();

}  // namespace tess
