// Texture decoding: the engine's decoder (libjpeg-turbo, libpng, own BMP reader) against the stb_image
// decoder it replaced, both in one run, on the shipped catalogue's JPEGs and on a 4000 x 3000
// photo-like JPEG made here. No X server needed:
//
//   build/bench/decode_bench [run directory]   (default: $MORVANE_RUN_DIR, else build/run)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>  // after <cstdio>, which it needs

#include "texture/image_decode.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// Every run is timed, and the element at index size/2 of the sorted times is returned: the true
// median for an odd count, the upper middle one for an even count. runs must be at least 1.
double median_ms(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void decode_engine(const Bytes& file) {
    std::string reason;
    // The decoded image is thrown away. A refusal ends the process with status 1, so no reported
    // time ever covers a failed decode.
    if (!tess::decode_image_rgba(file, reason)) {
        std::fprintf(stderr, "engine decoder refused a file: %s\n", reason.c_str());
        std::exit(1);
    }
}

void decode_stb(const Bytes& file) {
    int width = 0, height = 0, channels = 0;
    // Four channels are requested, so both decoders produce RGBA and do comparable work.
    stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, 4);
    if (!pixels) {
        std::fprintf(stderr, "stb_image refused a file: %s\n", stbi_failure_reason());
        std::exit(1);
    }
    stbi_image_free(pixels);
}

// Smooth gradients under fine noise, as a photograph of wood or fabric would give, at quality 90.
Bytes photo_like_jpeg(int width, int height) {
    // Three bytes per pixel, RGB, to match input_components below.
    std::vector<std::uint8_t> row(static_cast<size_t>(width) * 3);
    // A fixed seed, so every run compresses the same picture.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-24, 24);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // With libjpeg's standard error manager, an error ends the process instead of returning.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer itself; out and size are valid only after
    // jpeg_finish_compress, and the buffer is released with free.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so they are applied after it is set and before the
    // quality.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            // The channel bases range over red 60..179, green 40..139 and blue 90..149. For
            // example, at x = width/2 the red base is 60 + 60 = 120.
            const int base[3] = {60 + 120 * x / width, 40 + 100 * y / height, 90 + 60 * (x + y) / (width + height)};
            // The noise can push a value past 0..255, so it is clamped before the byte cast.
            for (int c = 0; c < 3; ++c) row[3 * x + c] = static_cast<std::uint8_t>(std::clamp(base[c] + noise(random), 0, 255));
        }
        JSAMPROW pointer = row.data();
        // One scanline is written per call; this advances next_scanline, which ends the loop.
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes file(out, out + size);
    std::free(out);
    return file;
}

Bytes read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void compare(const char* what, const std::vector<Bytes>& files, int runs) {
    // The stb decoder is timed first, then the engine's decoder; each timing covers decoding the
    // whole set once. A ratio above 1 means the engine's decoder is faster.
    const double stb = median_ms(runs, [&] { for (const Bytes& f : files) decode_stb(f); });
    const double engine = median_ms(runs, [&] { for (const Bytes& f : files) decode_engine(f); });
    std::printf("%-40s stb_image %9.2f ms   engine %9.2f ms   stb/engine %5.2f\n", what, stb, engine, stb / engine);
}

}  // namespace

int main(int argc, char** argv) {
    const char* env = std::getenv("MORVANE_RUN_DIR");
    // A command-line argument takes precedence over MORVANE_RUN_DIR, which takes precedence over
    // build/run.
    const std::filesystem::path run_dir = argc > 1 ? argv[1] : env ? env : "build/run";
    std::vector<Bytes> catalogue;
    const std::filesystem::path folder = run_dir / "Textures";
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.path().extension() == ".jpg") catalogue.push_back(read_bytes(entry.path()));
    if (catalogue.empty()) {
        std::fprintf(stderr, "no catalogue JPEGs below %s\n", folder.c_str());
        return 1;
    }
    std::printf("texture decoding, median of the runs (1 thread)\n");
    compare(("catalogue, " + std::to_string(catalogue.size()) + " JPEGs (median of 5)").c_str(), catalogue, 5);
    const std::vector<Bytes> photo = {photo_like_jpeg(4000, 3000)};
    // The size is in whole KiB, by integer division.
    compare(("4000 x 3000 photo, " + std::to_string(photo[0].size() / 1024) + " KiB (median of 7)").c_str(), photo, 7);
    return 0;
}
