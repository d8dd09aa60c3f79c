// Helpers of the texture tests: a fixture with a started engine and a current OpenGL context,
// small image files encoded on the fly (PNG, BMP, JPEG) and the read-back of an uploaded texture.
#pragma once

#include <gtest/gtest.h>

#include <GL/glew.h>
#include <GL/glx.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "texture/texture.h"
#include "engine/support/gl_context.h"
#include "engine/support/test_support.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace tess::test {

// The engine started with its log in a file, and a current OpenGL context on the test thread: the
// engine's own master context when start-up made one, else a test context.
class TextureGlTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!glXGetCurrentContext()) gl_ = std::make_unique<GlContext>();
        ASSERT_NE(glXGetCurrentContext(), nullptr) << "needs an X server with GLX";
    }
    void TearDown() override {
        registry_.clear();  // its OpenGL textures go while their context is current
        EngineTest::TearDown();
    }

    // Writes a file below the test's folder, creating its directories; returns its full path.
    std::string put(const std::string& relative, const std::string& bytes) {
        const std::string path = dir_.file(relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        write_file(path, bytes);
        return path;
    }

    std::unique_ptr<GlContext> gl_;
    TEXTURE_REGISTRY registry_;
};

struct Rgba {
    uint8_t r, g, b, a;
};

// width × height RGBA pixels, rows top to bottom, from a colour per (x, y).
inline std::vector<uint8_t> make_pixels(int width, int height, const std::function<Rgba(int, int)>& colour) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = colour(x, y);
            uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return pixels;
}

inline void append_bytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// The file bytes of the pixels in each format. `channels` 3 drops the alpha channel.
inline std::string encode_png(int width, int height, const std::vector<uint8_t>& rgba, int channels = 4) {
    std::vector<uint8_t> pixels;
    for (size_t i = 0; i < rgba.size(); i += 4) pixels.insert(pixels.end(), &rgba[i], &rgba[i] + channels);
    std::string out;
    stbi_write_png_to_func(append_bytes, &out, width, height, channels, pixels.data(), width * channels);
    return out;
}

inline std::string encode_bmp(int width, int height, const std::vector<uint8_t>& rgba) {
    std::string out;
    stbi_write_bmp_to_func(append_bytes, &out, width, height, 4, rgba.data());
    return out;
}

inline std::string encode_jpg(int width, int height, const std::vector<uint8_t>& rgba) {
    std::string out;
    stbi_write_jpg_to_func(append_bytes, &out, width, height, 4, rgba.data(), 95);
    return out;
}

inline std::string solid_png(int width, int height, Rgba colour) {
    return encode_png(width, height, make_pixels(width, height, [&](int, int) { return colour; }));
}

// An uploaded texture level as OpenGL holds it: size and RGBA rows bottom to top.
struct TextureLevel {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

inline TextureLevel read_texture(unsigned name, int level) {
    TextureLevel out;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &out.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &out.height);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!out.pixels.empty()) glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return out;
}

}  // namespace tess::test
