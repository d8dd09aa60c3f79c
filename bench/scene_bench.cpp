// Scene rendering figures: the processor time one idle visible scene takes over 10 s, the frame
// time of a 200-element wardrobe in a 1280 x 800 scene in each view mode, and the time of a
// 3840 x 2160 snapshot of a 785 x 585 scene with scroll bars (tiles 770 x 570, 5 x 4 of them).
// Needs an X server with GLX: run it under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1 (Mesa llvmpipe).
#include <GL/glew.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "api/workspace.h"
#include "base/capabilities.h"
#include "document/project.h"
#include "model/entity.h"
#include "model/kinds.h"
#include "tessarine.h"
#include "win/glx_master.h"
#include "win/sceneview.h"
#include "win/x_display.h"

using namespace tess;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Processor time of the whole process, all threads included, in seconds. idle_scene_cpu divides
// its growth by the wall time, so 0.5 s over 10 s reads as 5 % of one core.
double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// For an even count this returns the upper of the two middle values instead of their mean, so {1,
// 2, 3, 4} gives 3. An empty vector gives 0, which frame_times can hit when no frame arrived in
// its window.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Checks the condition, then the deadline, then sleeps 5 ms, and repeats. The callers return
// without printing their figure when this gives false after the timeout.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 20s) {
    const auto end = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// A scene view that draws a frame whenever the pacing allows (not only when something changed)
// and times each, including the wait for OpenGL to finish it.
class TimedScene : public SCENEVIEW {
public:
    using SCENEVIEW::SCENEVIEW;
    // Answering true every time makes the view draw at each chance the pacing gives, so the
    // samples measure the cost of a frame rather than how often the scene changes.
    bool frame_wanted() override { return true; }
    void draw(bool interactive) override {
        const auto start = Clock::now();
        SCENEVIEW::draw(interactive);
        // glFinish keeps the clock running until OpenGL has completed the frame, not just until
        // its commands are queued.
        glFinish();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // times_ is shared with take_times, so each push happens under the mutex.
        std::lock_guard guard(mutex_);
        times_.push_back(ms);
    }
    // The swap hands over every sample since the previous call and leaves times_ empty, so each
    // call opens a fresh window. frame_times throws away the first call's result to drop the
    // frames from a mode switch.
    std::vector<double> take_times() {
        std::lock_guard guard(mutex_);
        std::vector<double> times;
        times.swap(times_);
        return times;
    }

private:
    std::mutex mutex_;
    std::vector<double> times_;
};

// A top-level X window playing the host's panel.
class Panel {
public:
    // XSync after mapping makes the server process the creation before the window id is handed to
    // a scene.
    Panel(Display* display, int width, int height) : display_(display) {
        window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0, 0, 0x808080);
        XMapRaised(display, window_);
        XSync(display, False);
    }
    ~Panel() {
        XDestroyWindow(display_, window_);
        XSync(display_, False);
    }
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;
    unsigned long id() const { return window_; }

private:
    Display* display_;
    Window window_ = 0;
};

// The C interface's scene and project handles are produced by casting the object address. These
// overloads let the benchmark pass its own TimedScene, and a project it holds by reference,
// through the same calls.
tess_scene handle_of(const WINDOW* scene) { return static_cast<tess_scene>(reinterpret_cast<intptr_t>(scene)); }
tess_project handle_of(const PROJECT* project) {
    return static_cast<tess_project>(reinterpret_cast<intptr_t>(project));
}

// Creates one element of the kind and asks the wardrobe for anchors at (x, y). It copies
// saved_bounds into bounds before attaching. It returns false when creation or the attach test
// fails. furnish ignores the result, so a failed drop only leaves fewer elements.
bool drop(WARDROBE& w, int kind, double x, double y) {
    std::unique_ptr<ENTITY> element = w.create_entity(kind, "", false);
    if (!element) return false;
    SideRecord anchors;
    if (!w.attach_test(*element, anchors, x, y)) return false;
    element->bounds = element->saved_bounds;
    return w.attach(element, anchors);
}

// A 6000 x 2400 carcass with 200 elements in all: partitions 500 mm apart, then shelves 140 mm
// apart in the columns, and three sliding doors.
void furnish(PROJECT& project) {
    // The edits below are made with snapshots_enabled at 0, and it is set back to 1 at the end.
    project.snapshots_enabled = 0;
    project.resize(6000, 2400, 16);
    project.create_doors(3, 0);
    // The project lock is held from here until furnish returns, covering every drop,
    // notify_changed and the re-enabling of snapshots.
    LockScope guard(project.lock, kSourceProject, __LINE__);
    WARDROBE& w = project.wardrobe();
    // Columns 1 to 11 put 11 partitions at x = -2500 … 2500. This splits the carcass, spanning x
    // from -3000 to 3000, into 12 columns 500 mm wide.
    for (int column = 1; column < 12; ++column) drop(w, TESS_KIND_PARTITION, -3000 + column * 500.0, 0);
    // Rows run from y = -1100 in 140 mm steps, with one shelf at each column's centre (column 0 at
    // x = -2750). They stop as soon as w.entities reaches 200, a count that includes whatever the
    // wardrobe already held, so the last row can be partial.
    for (double y = -1100; y < 1150 && w.entities.size() < 200; y += 140)
        for (int column = 0; column < 12 && w.entities.size() < 200; ++column)
            drop(w, TESS_KIND_SHELF, -3000 + column * 500.0 + 250, y);
    w.notify_changed();
    project.snapshots_enabled = 1;
}

void idle_scene_cpu(Display* display) {
    Panel panel(display, 1280, 800);
    const tess_scene scene = workspace_create_scene(panel.id());
    if (!wait_until([&] { return scene_is_initialized(scene) == 1; })) return;
    scene_set_project(scene, handle_of(workspace()->create_project()));
    scene_camera_reset(scene);
    scene_output_enable(scene, 1);
    // The first second after enabling output is left out of the measured window.
    std::this_thread::sleep_for(1s);
    const double cpu = process_cpu_seconds();
    const auto start = Clock::now();
    std::this_thread::sleep_for(10s);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    // The figure is per one core, so with several busy threads it can exceed 100 %.
    std::printf("idle visible scene, 1280 x 800, default wardrobe: %.1f %% of one core over %.1f s\n",
                100.0 * (process_cpu_seconds() - cpu) / wall, wall);
    scene_destroy(scene);
}

void frame_times(Display* display, PROJECT& project) {
    Panel panel(display, 1280, 800);
    // The scene is built directly rather than through workspace_create_scene so that TimedScene's
    // overrides are used. add_scene places it in the panel window.
    auto scene = std::make_shared<TimedScene>(*workspace());
    workspace()->add_scene(scene, panel.id());
    if (!wait_until([&] { return scene->is_initialized(); })) return;
    const tess_scene handle = handle_of(scene.get());
    scene_set_project(handle, handle_of(&project));
    scene_camera_reset(handle);
    scene_output_enable(handle, 1);
    const char* names[] = {"wireframe", "sketch", "sketch with wireframe", "materials"};
    for (int mode = 0; mode < 4; ++mode) {
        scene_set_viewmode(handle, mode);
        // The frames drawn during this half second after the switch are discarded by the next
        // take_times.
        std::this_thread::sleep_for(500ms);
        scene->take_times();
        std::this_thread::sleep_for(3s);
        const std::vector<double> times = scene->take_times();
        // Frames per second is the sample count over the 3 s window. An empty window prints 0 for
        // the median and the worst time.
        std::printf("frame, %zu elements, 1280 x 800, mode %d (%s): median %.2f ms, worst %.2f ms, %.1f frames/s\n",
                    project.wardrobe().entities.size(), mode, names[mode], median(times),
                    times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()), times.size() / 3.0);
    }
    scene_destroy(handle);
}

void snapshot_time(Display* display, PROJECT& project) {
    Panel panel(display, 785, 585);
    const tess_scene scene = workspace_create_scene(panel.id());
    if (!wait_until([&] { return scene_is_initialized(scene) == 1; })) return;
    scene_set_project(scene, handle_of(&project));
    scene_show_scrollbars(scene, 1);
    scene_camera_reset(scene);
    // Only view modes 1 and 3 are timed here.
    for (int mode : {1, 3}) {
        scene_set_viewmode(scene, mode);
        std::vector<double> times;
        for (int run = 0; run < 3; ++run) {
            const auto start = Clock::now();
            // The returned descriptor is polled for up to 120 s and then an 8-byte counter is read
            // from it. A negative descriptor, a timeout or a short read prints a failure and
            // leaves snapshot_time.
            const int event = scene_take_shot_ex(scene, 3840, 2160);
            pollfd p{event, POLLIN, 0};
            uint64_t count = 0;
            if (event < 0 || poll(&p, 1, 120000) <= 0 || read(event, &count, sizeof count) != sizeof count) {
                std::printf("snapshot failed\n");
                return;
            }
            // The time spans the request up to the completion signal; fetching the picture comes
            // after it.
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            int width = 0, height = 0;
            // A missing picture, or one of the wrong size, is reported, but its time is still
            // counted. The shot data is released either way.
            if (!scene_acquire_shot_data(scene, &width, &height, 1) || width != 3840 || height != 2160)
                std::printf("snapshot without the expected picture\n");
            scene_release_shot_data(scene);
        }
        std::printf("snapshot 3840 x 2160 of a 785 x 585 scene with scroll bars, %zu elements, mode %d: median %.0f ms\n",
                    project.wardrobe().entities.size(), mode, median(times));
    }
    scene_destroy(scene);
}

}  // namespace

int main() {
    // Both the failure path and the normal path call shutdown; the display is closed only on the
    // normal path, after shutdown.
    initialize();
    Display* display = open_display_retrying();
    if (!window_subsystem_started() || !display) {
        std::fprintf(stderr, "scene_bench needs an X server with GLX (run it under xvfb-run)\n");
        shutdown();
        return 1;
    }
    std::printf("renderer: %s, %d samples per pixel\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                capabilities().samples);
    // The idle figure uses a fresh default project made by the scene call, before the 200-element
    // project exists. The furnished project is then shared by the frame and snapshot figures.
    idle_scene_cpu(display);
    PROJECT& project = *workspace()->create_project();
    furnish(project);
    frame_times(display, project);
    snapshot_time(display, project);
    shutdown();
    XCloseDisplay(display);
    return 0;
}
