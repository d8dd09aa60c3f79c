// Snapshots: the event, the request and hand-over, and the tiled render.
#include "win/fbo.h"

#include <GL/glew.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <utility>

#include "base/capabilities.h"
#include "base/log.h"
#include "win/tile_framebuffer.h"
#include "win/window.h"

namespace tess {

namespace {

constexpr int kBytesPerPixel = 4;

// A buffer of `bytes` bytes that is not cleared (the tiles overwrite it); null when memory runs
// short.
std::unique_ptr<uint8_t[]> reserve(size_t bytes) {
    try {
        return std::make_unique_for_overwrite<uint8_t[]>(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

size_t byte_size(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * kBytesPerPixel;
}

int ceil_div(int a, int b) { return (a + b - 1) / b; }

// The largest viewport extent OpenGL accepts along one axis; `fallback` while none is recorded.
int viewport_limit(int recorded, int fallback) { return recorded > 0 ? recorded : fallback; }

// A part of the picture that is drawn with one projection: x, y from the picture's lower left.
struct Part {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Part&) const = default;
};

// Loads `projection` narrowed to `part` of a width x height picture, so that a viewport of the
// part's size shows what the part shows in a viewport of the whole picture.
void load_part_projection(const std::array<double, 16>& projection, int width, int height, const Part& part) {
    const double sx = static_cast<double>(width) / part.width;
    const double sy = static_cast<double>(height) / part.height;
    const double tx = static_cast<double>(width - 2 * part.x) / part.width - 1;
    const double ty = static_cast<double>(height - 2 * part.y) / part.height - 1;
    std::array<double, 16> narrowed = projection;
    for (size_t column = 0; column < 4; ++column) {
        const double w = projection[column * 4 + 3];
        narrowed[column * 4 + 0] = sx * projection[column * 4 + 0] + tx * w;
        narrowed[column * 4 + 1] = sy * projection[column * 4 + 1] + ty * w;
    }
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(narrowed.data());
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace

// Blocking, so that the host can wait for the picture with a plain read().
SNAPSHOT::SNAPSHOT() : event_(eventfd(0, EFD_CLOEXEC)) {}

SNAPSHOT::~SNAPSHOT() {
    abandon();
    if (event_ >= 0) close(event_);
}

int SNAPSHOT::request(int width, int height) {
    requested_width_ = std::max(0, width);
    requested_height_ = std::max(0, height);
    // Reset: consume a signal left from an earlier snapshot without blocking.
    if (event_ >= 0) {
        pollfd readable{event_, POLLIN, 0};
        uint64_t count = 0;
        if (poll(&readable, 1, 0) > 0 && (readable.revents & POLLIN) && read(event_, &count, sizeof count) < 0) {
            // Nothing to consume after all.
        }
    }
    pending_ = true;
    return event_;
}

const uint8_t* SNAPSHOT::acquire(int& width, int& height, bool swap_red_blue) {
    if (!pixels_) {
        width = height = 0;
        return nullptr;
    }
    width = width_;
    height = height_;
    if (swap_red_blue) {
        uint8_t* pixel = pixels_.get();
        for (size_t i = 0, count = static_cast<size_t>(width_) * height_; i < count; ++i, pixel += kBytesPerPixel)
            std::swap(pixel[0], pixel[2]);
    }
    return pixels_.get();
}

void SNAPSHOT::release() {
    pixels_.reset();
    width_ = height_ = 0;
}

void SNAPSHOT::abandon() {
    if (pending_.exchange(false)) signal();
}

void SNAPSHOT::signal() {
    const uint64_t one = 1;
    if (event_ >= 0 && write(event_, &one, sizeof one) < 0) {
        // Only a counter near its limit refuses, and then the event is signalled already.
    }
}

bool SNAPSHOT::allocate(int width, int height) {
    release();
    pixels_ = reserve(byte_size(width, height));
    if (!pixels_) {
        log("Создание буфера невозможно - не хватает памяти\n");
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void SNAPSHOT::take(const Target& target) {
    int width = requested_width_, height = requested_height_;
    if (width <= 0 || height <= 0) {
        width = target.client_width;
        height = target.client_height;
    }
    log("Готовим буфер для снимка %dx%d (%lld байт)\n", width, height,
        static_cast<long long>(byte_size(width, height)));
    if (width > 0 && height > 0 && allocate(width, height)) render_tiles(target);
    pending_ = false;
    signal();
}

// The full picture is drawn once per tile with the viewport shifted so that the tile's part falls
// on the lower-left corner of an off-screen frame buffer of the tile's size, where it is read back.
// Every tile is read exactly where its viewport put it, so the picture does not depend on the tile
// size (scroll bars or not). Without frame buffers the tiles are drawn in the window's back buffer,
// which loses what other windows cover.
//
// OpenGL clamps a viewport beyond its limit, which would squeeze the picture. A larger picture is
// drawn in parts of whole tiles within the limit: the projection is narrowed to the part, and the
// viewport is shifted across the part only.
void SNAPSHOT::render_tiles(const Target& target) {
    const int width = width_, height = height_;
    const int strip = target.scrollbars ? kScrollBarSize : 0;
    target.size_camera(width, height);
    target.apply_viewport();
    log("Формируем снимок окна с использованием сдвига вьюпорта\n");
    const Capabilities& caps = capabilities();
    const int max_width = viewport_limit(caps.max_viewport_width, width);
    const int max_height = viewport_limit(caps.max_viewport_height, height);
    const int tile_width = std::max(1, std::min(target.client_width - strip, max_width));
    const int tile_height = std::max(1, std::min(target.client_height - strip, max_height));
    const int part_width = width <= max_width ? width : max_width / tile_width * tile_width;
    const int part_height = height <= max_height ? height : max_height / tile_height * tile_height;
    std::unique_ptr<uint8_t[]> tile = reserve(byte_size(tile_width, tile_height));
    if (!tile) {
        log("Создание буфера невозможно - не хватает памяти\n");
        release();
        target.restore_camera();
        return;
    }
    TILE_FRAMEBUFFER offscreen(tile_width, tile_height, caps.samples);
    if (!offscreen.complete()) log("Внеэкранный буфер недоступен: снимок из заднего буфера окна\n");
    const bool parted = part_width < width || part_height < height;
    std::array<double, 16> projection{};
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    if (parted) log("Снимок больше вьюпорта %dx%d: части по %dx%d\n", max_width, max_height, part_width, part_height);
    const int cols = ceil_div(width, tile_width), rows = ceil_div(height, tile_height);
    log("Снимок состоит из частей: %d x %d\n", cols, rows);
    log("Начинаем формирование растра\n");
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    Part loaded{0, 0, width, height};
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            const int x0 = j * tile_width, y0 = i * tile_height;
            Part part{x0 / part_width * part_width, y0 / part_height * part_height, 0, 0};
            part.width = std::min(part_width, width - part.x);
            part.height = std::min(part_height, height - part.y);
            if (!(part == loaded)) {
                load_part_projection(projection, width, height, part);
                loaded = part;
            }
            glViewport(part.x - x0, part.y - y0, part.width, part.height);
            glFlush();
            target.draw_picture();
            glFinish();
            if (offscreen.complete()) {
                offscreen.read(tile.get());
            } else {
                glReadPixels(0, 0, tile_width, tile_height, GL_RGBA, GL_UNSIGNED_BYTE, tile.get());
            }
            log("Копируем секцию (%d, %d) из (%d, %d) (код возврата %d)\n", j, i, cols - 1, rows - 1,
                static_cast<int>(glGetError()));
            const size_t row_bytes = static_cast<size_t>(std::min(tile_width, width - x0)) * kBytesPerPixel;
            for (int k = 0; k < tile_height && y0 + k < height; ++k)
                std::memcpy(pixels_.get() + (static_cast<size_t>(y0 + k) * width + x0) * kBytesPerPixel,
                            tile.get() + static_cast<size_t>(k) * tile_width * kBytesPerPixel, row_bytes);
        }
    }
    if (parted) {
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixd(projection.data());
        glMatrixMode(GL_MODELVIEW);
    }
    log("Закончили формирование растра\n");
    tile.reset();
    log("Сделан снимок окна (код возврата %d)\n", static_cast<int>(glGetError()));
    target.restore_camera();
}

}  // namespace tess
