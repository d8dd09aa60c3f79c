// Library models: MODEL, a ready-made mesh read from a ".m" library file that compiles into one
// display list on first use (capturing it for the export) with its own textures; and the
// workspace's MODEL_LIBRARY, which loads the files of the assets folder and finds models by name.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "texture/texture.h"
#include "geometry/mesh_capture.h"
#include "geometry/model_file.h"

namespace tess {

class MODEL {
public:
    MODEL();
    virtual ~MODEL();  // deletes the list and returns its name
    MODEL(const MODEL&) = delete;
    MODEL& operator=(const MODEL&) = delete;

    // Replaces the contents with a record read from a library; texture files are loaded from
    // `texture_folder` (with a trailing '/'). A compiled list is dropped.
    void assign(const ModelRecord& record, const std::string& texture_folder);

    // The display-list name, compiling the list (and filling `capture`) on the first call; 0 when
    // no name could be had. Needs an engine OpenGL context current.
    uint32_t list();

    // Extent of the bounds along x, y, z (millimetres).
    std::array<float, 3> extent() const;

    MESH_CAPTURE capture;
    int id = -1;
    uint32_t list_id = 0;
    TEXTURE_REGISTRY textures;
    std::vector<RASTER*> texture_refs;  // by the file's texture index; null when not loadable
    std::vector<ModelMaterial> materials;
    std::vector<ModelGroup> groups;
    std::array<float, 6> bounds{};  // min x, y, z, max x, y, z

private:
    void drop_list();
    void apply_material(const ModelMaterial& material);
};

class MODEL_LIBRARY {
public:
    MODEL_LIBRARY();
    ~MODEL_LIBRARY();
    MODEL_LIBRARY(const MODEL_LIBRARY&) = delete;
    MODEL_LIBRARY& operator=(const MODEL_LIBRARY&) = delete;

    // Loads every file of `folder` (with a trailing '/') whose extension is exactly ".m", in the
    // order the file system lists them.
    void load_folder(const std::string& folder);
    // Reads one library file; its models replace those of the same reference, its names point at
    // them. A file that cannot be opened is logged; one that ends early keeps the complete records.
    void load_library(const std::string& path);

    // The model found under a name, or null.
    MODEL* find(std::u16string_view model_name) const;
    MODEL* find(std::string_view utf8_name) const;

    int next_id = 0;
    std::map<std::u16string, std::unique_ptr<MODEL>, std::less<>> models;  // by reference
    std::map<std::u16string, MODEL*, std::less<>> by_name;                  // not owning
};

}  // namespace tess
