// Snapshots of a scene: the request the host makes and the picture it collects afterwards, the
// auto-reset event between them (an eventfd), and the picture itself, rendered on the scene's
// thread in window-sized tiles by shifting the viewport across the full-size image.
//
// Pixels: width × height, 4 bytes each (red, green, blue, alpha as OpenGL reads them), rows from
// the bottom of the picture up, no padding.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace tess {

class SNAPSHOT {
public:
    // What the tiled render needs from the scene (window thread, its context current).
    struct Target {
        int client_width = 0, client_height = 0;  // the window's client size, pixels
        bool scrollbars = false;                   // the 15-pixel bars are shown
        std::function<void(int, int)> size_camera;  // the camera covers exactly this many pixels
        std::function<void()> restore_camera;       // the camera covers the window again
        std::function<void()> apply_viewport;       // loads the camera's viewport and projection
        std::function<void()> draw_picture;         // one frame without selection or highlight
    };

    SNAPSHOT();   // the event starts unsignalled
    ~SNAPSHOT();  // signals a request still pending, so that no waiting host is left behind
    SNAPSHOT(const SNAPSHOT&) = delete;
    SNAPSHOT& operator=(const SNAPSHOT&) = delete;

    // ---- Host thread, under the scene's lock.
    // Records a request (a size of 0 or less: the window's client size), resets the event and
    // returns its descriptor (-1 when it could not be created). The caller then posts the request.
    int request(int width, int height);
    // The last picture and its size; null and 0 x 0 without one. With `swap_red_blue` the first and
    // third byte of every pixel are exchanged in place, so two such calls give the original order.
    const uint8_t* acquire(int& width, int& height, bool swap_red_blue);
    void release();

    // ---- Window thread, under the scene's lock.
    // Renders the requested picture, then signals the event (also when it fails).
    void take(const Target& target);
    // Signals the event when a request is still pending (the scene's thread is ending).
    void abandon();

    bool pending() const { return pending_.load(); }

private:
    void signal();
    // Reserves the picture of width × height pixels; false (logged) when memory runs short.
    bool allocate(int width, int height);
    void render_tiles(const Target& target);

    int event_ = -1;
    int requested_width_ = 0, requested_height_ = 0;  // 0: the window's client size
    int width_ = 0, height_ = 0;                        // of the picture in `pixels_`
    std::unique_ptr<uint8_t[]> pixels_;                 // null = no picture
    std::atomic<bool> pending_{false};
};

}  // namespace tess
