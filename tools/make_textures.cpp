// Build-time generator of the shipped texture catalogue:
//   make_textures <run directory>
// writes Textures/Category01/<group>/<material>.jpg with the groups' Mirrored.txt and the pictures'
// .params presets, and Data/SyncTextures.dat, which maps each picture's stable ASCII name to it.
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "tools/textures/texture.h"

namespace fs = std::filesystem;

namespace {

struct Group {
    const char* folder;  // "<number>. <name>": listed in natural order, shown without the number
    const char* alias;
    std::vector<texgen::Material> (*make)();
};

const Group kGroups[] = {
    {"1. Дерево", "wood", texgen::wood_materials},
    {"2. Камень", "stone", texgen::stone_materials},
    {"3. Металл", "metal", texgen::metal_materials},
    {"4. Ткань и кожа", "fabric", texgen::fabric_materials},
};

constexpr int kJpegQuality = 90;

bool write_text(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out.flush());
}

// UTF-16 little-endian with a byte-order mark, from ASCII text (all a preset file holds).
std::string utf16_with_bom(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

std::string params_text(const texgen::Material& m) {
    return "[Params]\r\nScale=" + std::to_string(m.scale) + "\r\nMirror=" + (m.mirrored ? "-1" : "0") + "\r\n";
}

bool write_group(const fs::path& folder, const std::vector<texgen::Material>& materials) {
    std::string mirrored;
    for (const texgen::Material& m : materials) {
        const std::vector<unsigned char> rgb = m.picture.bytes();
        const int size = m.picture.size();
        const fs::path picture = folder / (m.name + ".jpg");
        if (!stbi_write_jpg(picture.c_str(), size, size, 3, rgb.data(), kJpegQuality)) {
            std::fprintf(stderr, "make_textures: cannot write %s\n", picture.c_str());
            return false;
        }
        if (m.scale != -1 && !write_text(folder / (m.name + ".params"), utf16_with_bom(params_text(m)))) return false;
        if (m.mirrored) mirrored += m.name + ".jpg\n";
    }
    return mirrored.empty() || write_text(folder / "Mirrored.txt", mirrored);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <run directory>\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const fs::path run = argv[1];
    const fs::path root = run / "Textures" / "Category01";
    std::error_code error;
    fs::remove_all(root, error);  // a renamed material must not leave its old picture behind
    // The groups are drawn in parallel (each picture depends on fixed seeds only) and written in order.
    std::vector<std::future<std::vector<texgen::Material>>> drawn;
    for (const Group& group : kGroups) drawn.push_back(std::async(std::launch::async, group.make));
    std::string sync;
    int count = 0;
    for (size_t g = 0; g < std::size(kGroups); ++g) {
        const Group& group = kGroups[g];
        const fs::path folder = root / group.folder;
        fs::create_directories(folder, error);
        const std::vector<texgen::Material> materials = drawn[g].get();
        if (!write_group(folder, materials)) {
            std::fprintf(stderr, "make_textures: cannot write the group %s\n", folder.c_str());
            return 1;
        }
        for (const texgen::Material& m : materials)
            sync += std::string("<AppPath>/Textures/Category01/") + group.alias + "/" + m.alias + ".jpg == Textures/Category01/" +
                    group.folder + "/" + m.name + ".jpg\n";
        count += static_cast<int>(materials.size());
    }
    fs::create_directories(run / "Data", error);
    if (!write_text(run / "Data" / "SyncTextures.dat", sync)) {
        std::fprintf(stderr, "make_textures: cannot write %s\n", (run / "Data" / "SyncTextures.dat").c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("make_textures: %d pictures in %s (%.2f s, %.2f s of processor time)\n", count, root.c_str(), seconds,
                static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
    return 0;
}
