// The finishes of a framed door's pieces.
#include "geometry/door_pieces.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tess {

namespace {

constexpr int kRoomSize = 64;

// A soft room seen in a mirror: a bright, slightly cool ceiling and window light fading to a
// darker floor, with two soft window bands so that the reflection visibly slides as the camera
// moves. Made once per shared context; a context made later (after a restart) gets its own.
GLuint room_texture() {
    static GLuint name = 0;
    if (name != 0 && glIsTexture(name)) return name;
    std::vector<unsigned char> pixels(kRoomSize * kRoomSize * 3);
    for (int y = 0; y < kRoomSize; ++y) {
        const float t = static_cast<float>(y) / (kRoomSize - 1);  // 0 floor .. 1 ceiling
        for (int x = 0; x < kRoomSize; ++x) {
            const float s = static_cast<float>(x) / (kRoomSize - 1);
            const float band = std::exp(-std::pow((s - 0.3f) / 0.08f, 2.0f)) + 0.7f * std::exp(-std::pow((s - 0.72f) / 0.1f, 2.0f));
            const float light = 0.45f + 0.45f * t + 0.25f * band * std::clamp(t * 1.6f - 0.3f, 0.0f, 1.0f);
            const std::array<float, 3> tint{0.94f, 0.97f, 1.0f};
            for (int c = 0; c < 3; ++c)
                pixels[static_cast<size_t>((y * kRoomSize + x) * 3 + c)] =
                    static_cast<unsigned char>(std::clamp(light * tint[static_cast<size_t>(c)], 0.0f, 1.0f) * 255.0f);
        }
    }
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kRoomSize, kRoomSize, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

// Highlights and shininess (0..128) per finish.
struct Gloss {
    float specular;
    float shininess;
};
Gloss gloss_of(int finish) {
    switch (finish) {
        case FINISH_PROFILE: return {0.5f, 40};
        case FINISH_MIRROR: return {1.0f, 120};
        case FINISH_GLASS: return {0.9f, 110};
        case FINISH_FROSTED_GLASS: return {0.3f, 20};
        case FINISH_PAINTED_GLASS: return {0.9f, 100};
        default: return {0, 0};
    }
}

}  // namespace

void GDOOR_PIECE::emit() {
    const Gloss g = gloss_of(finish);
    if (g.specular > 0) {
        capture->set_specular({g.specular, g.specular, g.specular, 1});
        capture->set_shininess(g.shininess);
    }
    if (finish == FINISH_MIRROR) {
        capture->material.reflectivity = 1;
        capture->material.flags |= kCaptureReflectivity;
    }
    if (color[3] < 1) {
        capture->material.transparency = color[3];  // the opacity, as the exports write it
        capture->material.flags |= kCaptureTransparency;
    }
    GBOX::emit();
}

void GDOOR_PIECE::render(const Matrix& view, bool with_edges) {
    // Boards, and every piece in the wire-frame view (plain lines), draw as any box.
    GLint polygon_mode[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, polygon_mode);
    if (finish == FINISH_BOARD || polygon_mode[0] == GL_LINE) return GBOX::render(view, with_edges);
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
    const Gloss g = gloss_of(finish);
    const float specular[4] = {g.specular, g.specular, g.specular, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, g.shininess);
    if (color[3] < 1) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    if (finish == FINISH_MIRROR) {
        // Bound before the draw: the box has no texture of its own, so the draw leaves it alone
        // (and switches 2D texturing off after itself).
        glBindTexture(GL_TEXTURE_2D, room_texture());
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        glEnable(GL_TEXTURE_2D);
    }
    GBOX::render(view, with_edges);
    if (finish == FINISH_MIRROR) glBindTexture(GL_TEXTURE_2D, 0);
    const float none[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
    glPopAttrib();
}

}  // namespace tess
