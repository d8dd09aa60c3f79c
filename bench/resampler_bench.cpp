// RGBA resize speed against the single-header stb_image_resize (its sRGB-aware 8-bit resize with its
// default filters, single-threaded) on the two texture cases: 3000 x 2000 -> 2048 x 2048 (shrinking
// in x, enlarging in y) and 300 x 200 -> 512 x 512 (enlarging in both). Both resizers run in the
// same process, interleaved, so that load from other processes hits both alike; each figure is the
// median of several repetitions. Both run single-threaded, so each is timed by the processor time of
// its thread, which a busy machine disturbs far less than the wall clock (given too). Prints
// destination megapixels per second and the ratio of our time to stb's (below 1: ours is faster).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include <time.h>

#include "external/resampler.h"

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Case {
    int src_width, src_height, dst_width, dst_height;
    int repetitions;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A photograph-like test image: smooth gradients with noise, alpha varying too.
std::vector<std::uint8_t> test_image(int width, int height)
{
    std::mt19937 gen(12345);
    std::uniform_int_distribution<int> noise(-24, 24);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = px.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            const int base[4] = {x * 255 / width, y * 255 / height, (x + y) * 127 / (width + height) + 64,
                                 200 + (x % 56)};
            for (int c = 0; c < 4; ++c)
                p[c] = static_cast<std::uint8_t>(std::clamp(base[c] + noise(gen), 0, 255));
        }
    return px;
}

double thread_cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Times {
    std::vector<double> cpu, wall;  // milliseconds
};

template <typename F>
void time_into(Times& times, F&& f)
{
    const double cpu = thread_cpu_ms();
    const auto start = Clock::now();
    f();
    times.wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    times.cpu.push_back(thread_cpu_ms() - cpu);
}

bool run(const Case& c)
{
    const std::vector<std::uint8_t> src = test_image(c.src_width, c.src_height);
    std::vector<std::uint8_t> stb_out(static_cast<std::size_t>(c.dst_width) * c.dst_height * 4);
    Times ours, theirs;
    bool ok = true;
    auto run_ours = [&] {
        time_into(ours, [&] {
            ok = ok && tess::resize_rgba(src.data(), c.src_width, c.src_height, c.dst_width, c.dst_height)
                           .has_value();
        });
    };
    auto run_theirs = [&] {
        time_into(theirs, [&] {
            ok = ok && stbir_resize_uint8_srgb(src.data(), c.src_width, c.src_height, 0, stb_out.data(),
                                               c.dst_width, c.dst_height, 0, 4, 3, 0) == 1;
        });
    };
    // One warm-up each, then alternate which goes first.
    run_ours();
    run_theirs();
    ours = theirs = Times{};
    for (int i = 0; i < c.repetitions; ++i) {
        if (i % 2) {
            run_ours();
            run_theirs();
        } else {
            run_theirs();
            run_ours();
        }
    }
    if (!ok) {
        std::printf("%d x %d -> %d x %d: a resize failed\n", c.src_width, c.src_height, c.dst_width, c.dst_height);
        return false;
    }
    const double ours_ms = median(ours.cpu), theirs_ms = median(theirs.cpu);
    const double ours_wall = median(ours.wall), theirs_wall = median(theirs.wall);
    const double megapixels = static_cast<double>(c.dst_width) * c.dst_height / 1e6;
    std::printf("%d x %d -> %d x %d RGBA, medians of %d runs (processor time):\n", c.src_width, c.src_height,
                c.dst_width, c.dst_height, c.repetitions);
    std::printf("  resize_rgba               %8.2f ms  %6.1f MP/s  (wall %.2f ms)\n", ours_ms,
                megapixels / ours_ms * 1e3, ours_wall);
    std::printf("  stb_image_resize sRGB     %8.2f ms  %6.1f MP/s  (wall %.2f ms)\n", theirs_ms,
                megapixels / theirs_ms * 1e3, theirs_wall);
    std::printf("  ratio ours/stb %.3f (wall-clock ratio %.3f)\n", ours_ms / theirs_ms, ours_wall / theirs_wall);
    return true;
}

}  // namespace

int main()
{
    const Case cases[] = {{3000, 2000, 2048, 2048, 9}, {300, 200, 512, 512, 41}};
    bool ok = true;
    for (const Case& c : cases)
        ok = run(c) && ok;
    return ok ? 0 : 1;
}
