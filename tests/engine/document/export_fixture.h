// Shared by the scene export tests: a project of the engine with a furnished, textured wardrobe,
// the exports called through the public interface, and what assimp reads from a file.
#pragma once

#include "tessarine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "engine/model/wardrobe_fixture.h"

namespace tess::test {

inline tess_project handle_of(PROJECT* p) { return static_cast<tess_project>(reinterpret_cast<intptr_t>(p)); }

// The standard output (and error) of a shell command.
inline std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// What `assimp info` reports for an imported file without post-processing.
inline std::string assimp_info(const std::string& file) { return run("assimp info '" + file + "' --raw"); }

// The counts of an assimp report ("Nodes:", "Meshes:", "Materials:" lines).
inline std::map<std::string, int> assimp_counts(const std::string& file) {
    const std::string out = assimp_info(file);
    std::map<std::string, int> counts;
    for (const char* key : {"Nodes", "Meshes", "Materials"}) {
        const size_t at = out.find(std::string("\n") + key + ":");
        if (at != std::string::npos) counts[key] = std::atoi(out.c_str() + at + std::strlen(key) + 2);
    }
    if (counts.size() != 3) ADD_FAILURE() << "assimp gave no counts:\n" << out;
    return counts;
}

class ExportTest : public WardrobeTest {
protected:
    void SetUp() override {
        WardrobeTest::SetUp();
        h_ = handle_of(project_);
    }
    WARDROBE& current() { return project_->wardrobe(); }

    // Exports the project into out/ with `exporter`; returns the file's path.
    std::string export_project(const std::string& name, void (*exporter)(tess_project, const tess_char*)) {
        std::filesystem::create_directories(dir_.file("out"));
        const std::string path = dir_.file("out/" + name);
        const std::u16string wide = utf8_to_utf16(path);
        exporter(h_, wide.c_str());
        return path;
    }

    // A texture from an image file written below the test's folder (outside data_dir).
    tess_texture texture(const std::string& relative, const std::string& bytes) {
        const std::string path = dir_.file(relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        write_file(path, bytes);
        const std::u16string wide = utf8_to_utf16(path);
        return project_load_texture(h_, wide.c_str(), static_cast<int>(wide.size()), 0.001);
    }
    tess_texture texture(const std::string& relative, uint8_t shade) { return texture(relative, bmp_2x2(shade)); }

    static std::string bmp_2x2(uint8_t shade) {
        const unsigned char header[] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2,
                                        0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 0, 0};
        std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
        for (int i = 0; i < 16; ++i) bytes += static_cast<char>(i % 4 == 3 ? 0 : shade + i);
        return bytes;
    }

    // Sections, one element of every kind, three doors, and textures on the body, back wall and
    // the first door (from the image file `door_file` with the bytes `door_image`).
    void furnish(const std::string& door_file = "other/oak.bmp", const std::string& door_image = bmp_2x2(140)) {
        wardrobe_create_leftside_ext(h_, 2, 400, 16);
        wardrobe_create_rightside_ext(h_, 1, 300, 16);
        project_enable_snapshots(h_, 0);
        ASSERT_NE(drop_into(current(), TESS_KIND_PARTITION, 0, 0), nullptr);
        ASSERT_NE(drop_into(current(), TESS_KIND_SHELF, 500, 600), nullptr);
        ASSERT_NE(drop_into(current(), TESS_KIND_ROD_HORIZONTAL, 500, 450), nullptr);
        ASSERT_NE(drop_into(current(), TESS_KIND_ROD_VERTICAL, -700, 0), nullptr);
        ASSERT_NE(drop_into(current(), TESS_KIND_DRAWER, 700, -984), nullptr);
        ASSERT_NE(drop_into(current(), TESS_KIND_HANGER, 1000, 500), nullptr);
        ASSERT_NE(drop_into(current(), TESS_KIND_SHOE_HOLDER, -1300, -200), nullptr);
        project_enable_snapshots(h_, 1);
        wardrobe_create_doors(h_, 2, 1);
        wardrobe_set_texture(h_, texture("textures/oak.bmp", 40), 0.001);
        wardrobe_set_texture_bg(h_, texture("textures/дуб.bmp", 90), 0.002);
        current().select(current().elements_of_kind(TESS_KIND_DOOR)[0], false);
        wardrobe_set_selected_door_texture(h_, texture(door_file, door_image), 0);
        // As a scene would: library models compile their lists when first drawn.
        current().update_draw_order(1, 1);
        current().draw(identity_matrix(), false, true);
    }

    // Panels in the three doors: mirror, board and bronze mirror; one clear glass; frosted glass
    // over back-painted glass in two halves.
    void panel_the_doors() {
        auto panel = [](double height, int infill, int tint, uint32_t colour = 0x704020, int halves = 0) {
            tess_door_panel p{};
            p.height = height, p.infill = infill, p.tint = tint, p.colour = colour, p.halves = halves;
            return p;
        };
        std::vector<tess_door_panel> list(8);
        ASSERT_EQ(wardrobe_get_door_panels(h_, 0, list.data(), 8), 1);
        const double h = list[0].height;
        const tess_door_panel first[3] = {panel(h / 3, TESS_INFILL_MIRROR, 0), panel(h / 3, TESS_INFILL_BOARD, 0),
                                          panel(h - 2 * (h / 3), TESS_INFILL_MIRROR, 1)};
        ASSERT_EQ(wardrobe_set_door_panels(h_, 0, first, 3), 1);
        const tess_door_panel second = panel(h, TESS_INFILL_GLASS, 0);
        ASSERT_EQ(wardrobe_set_door_panels(h_, 1, &second, 1), 1);
        const tess_door_panel third[2] = {panel(h / 2, TESS_INFILL_GLASS, 1), panel(h / 2, TESS_INFILL_GLASS, 2, 0x2060C0, 1)};
        ASSERT_EQ(wardrobe_set_door_panels(h_, 2, third, 2), 1);
    }

    tess_project h_ = 0;
};

}  // namespace tess::test
