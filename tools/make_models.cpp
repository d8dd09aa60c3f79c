// Build-time generator of the shipped model library: make_models <output.m>
// writes the drawer knob, the pull-out hanger and the shoe holder, then reads the file back.
#include <cstdio>
#include <vector>

#include "geometry/model_file.h"
#include "tools/models/models.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.m>\n", argv[0]);
        return 2;
    }
    // The labels are matched to the models by position, because the report loop below reads
    // labels[i] for models[i]. A new model needs its label at the same index.
    const char* labels[] = {"drawer knob", "pull-out hanger", "shoe holder"};
    const std::vector<tess::ModelRecord> models = {
        modelgen::make_drawer_knob(),
        modelgen::make_pullout_hanger(),
        modelgen::make_shoe_holder(),
    };
    if (!tess::write_model_library_file(argv[1], models)) {
        std::fprintf(stderr, "make_models: cannot write %s\n", argv[1]);
        return 1;
    }
    // The file is read back and the whole record list is compared with what was written. A failed
    // read, a read that stopped early or any difference exits with 1, which is kept apart from the
    // usage error's 2.
    const auto check = tess::read_model_library_file(argv[1]);
    if (!check || check->ended_early || check->models != models) {
        std::fprintf(stderr, "make_models: %s does not read back as written\n", argv[1]);
        return 1;
    }
    for (std::size_t i = 0; i < models.size(); ++i) {
        const tess::ModelRecord& m = models[i];
        std::size_t vertices = 0;
        for (const tess::ModelGroup& g : m.groups) vertices += g.vertices.size();
        // bounds holds the minimum x, y and z followed by the maximum x, y and z, so each extent
        // is bounds[i + 3] − bounds[i].
        std::printf("%s: %zu groups, %zu vertices, %.1f x %.1f x %.1f mm\n", labels[i], m.groups.size(), vertices,
                    m.bounds[3] - m.bounds[0], m.bounds[4] - m.bounds[1], m.bounds[5] - m.bounds[2]);
    }
    return 0;
}
