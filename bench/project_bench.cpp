// Times and sizes of the project's heavy operations on large wardrobes: one undo snapshot of
// wardrobes with 10, 100 and 1000 elements (and whether it copies any mesh), the memory of 100
// states of the 1000-element wardrobe, and saving, loading and the Collada and glTF exports of it.
// Needs an X server with GLX (e.g. xvfb-run): the engine draws through its OpenGL context.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/workspace.h"
#include "base/log.h"
#include "document/gltf_export.h"
#include "document/project.h"
#include "model/entity.h"
#include "model/kinds.h"
#include "win/glx_master.h"

using namespace tess;

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds_of(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The median of `runs` timings.
double median_ms(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(milliseconds_of(work));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double heap_mb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// Drops an element of the kind at (x, y) as the scene does; false when it does not fit there.
bool drop(WARDROBE& w, int kind, double x, double y) {
    std::unique_ptr<ENTITY> element = w.create_entity(kind, "", false);
    if (!element) return false;
    SideRecord anchors;
    if (!w.attach_test(*element, anchors, x, y)) return false;
    element->bounds = element->saved_bounds;
    return w.attach(element, anchors);
}

// A carcass of 10 x 10 m holding `count` elements in all: partitions making columns 1 m wide,
// then shelves 50 mm apart in each column.
void furnish(PROJECT& project, size_t count) {
    project.snapshots_enabled = 0;
    project.resize(10000, 10000, 16);
    WARDROBE& w = project.wardrobe();
    for (int column = 1; column < 10 && w.entities.size() < count; ++column) drop(w, TESS_KIND_PARTITION, -5000 + column * 1000.0, 0);
    for (int column = 0; column < 10 && w.entities.size() < count; ++column)
        for (double y = -4950; y < 4950 && w.entities.size() < count; y += 50)
            drop(w, TESS_KIND_SHELF, -5000 + column * 1000.0 + 500, y);
    project.snapshots_enabled = 1;
}

// How many element nodes of the current state draw through a list and mesh of their own rather
// than those of the state they were copied from.
int copied_meshes(PROJECT& project) {
    const int c = project.current, p = (c + kHistorySize - 1) % kHistorySize;
    WARDROBE& now = project.slot(c);
    WARDROBE& before = project.slot(p);
    int copied = 0;
    for (size_t i = 0; i < now.entities.size() && i < before.entities.size(); ++i) {
        const GEOMETRY* a = now.entities[i]->geometry();
        const GEOMETRY* b = before.entities[i]->geometry();
        if (a && b && a->storage() != b->storage()) ++copied;
    }
    return copied;
}

}  // namespace

int main() {
    initialize();
    if (!window_subsystem_started()) {
        std::fprintf(stderr, "project_bench needs an X server with GLX (run it under xvfb-run)\n");
        shutdown();
        return 1;
    }
    const std::string folder = std::filesystem::temp_directory_path() / ("project_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    std::printf("%-44s %10s\n", "operation", "result");
    for (size_t size : {10, 100, 1000}) {
        PROJECT& project = *workspace()->create_project();
        furnish(project, size);
        const size_t elements = project.wardrobe().entities.size();
        const double ms = median_ms(21, [&] {
            LockScope guard(project.lock, kSourceProject, __LINE__);
            project.make_snapshot();
        });
        std::printf("snapshot, %4zu elements (median of 21)      %8.3f ms, meshes copied: %d\n", elements, ms,
                    copied_meshes(project));
    }

    PROJECT& project = *workspace()->create_project();
    furnish(project, 1000);
    const double heap_before = heap_mb();
    for (int i = 0; i < kHistorySize; ++i) {
        LockScope guard(project.lock, kSourceProject, __LINE__);
        project.make_snapshot();
    }
    std::printf("100 states of %zu elements: heap growth    %8.1f MB\n", project.wardrobe().entities.size(),
                heap_mb() - heap_before);

    const std::string file = folder + "/bench.wprj";
    std::printf("save, 1000 elements                          %8.1f ms\n",
                median_ms(5, [&] { project.save(file); }));
    std::printf("  file size                                  %8.1f KB\n",
                static_cast<double>(std::filesystem::file_size(file)) / 1024.0);
    std::printf("load, 1000 elements                          %8.1f ms\n",
                median_ms(5, [&] { project.load(file); }));
    const std::string scene = folder + "/bench.dae";
    std::printf("Collada export, 1000 elements                %8.1f ms\n",
                median_ms(5, [&] { project.export_collada(scene); }));
    std::printf("  file size                                  %8.1f KB\n",
                static_cast<double>(std::filesystem::file_size(scene)) / 1024.0);
    const std::string glb = folder + "/bench.glb";
    std::printf("glTF export, 1000 elements                   %8.1f ms\n",
                median_ms(5, [&] { export_project_gltf(project, glb); }));
    std::printf("  file size                                  %8.1f KB\n",
                static_cast<double>(std::filesystem::file_size(glb)) / 1024.0);

    std::filesystem::remove_all(folder);
    shutdown();
    return 0;
}
