// Library models: reading the ".m" libraries into models, compiling a model's list on first use,
// and finding models by name.
#include "geometry/model.h"

#include <GL/glew.h>
#include <dirent.h>

#include <algorithm>

#include "base/list_names.h"
#include "base/log.h"
#include "base/text.h"

namespace tess {

namespace {

// The largest primitive mode glBegin accepts (GL_POLYGON); groups with another mode are skipped.
constexpr uint32_t kLastPrimitiveMode = 9;

}  // namespace

MODEL::MODEL() = default;

MODEL::~MODEL() { drop_list(); }

void MODEL::drop_list() {
    // Setting list_id to 0 makes the next list call compile afresh.
    if (list_id == 0) return;
    if (glIsList(list_id)) glDeleteLists(list_id, 1);
    release_list_name(list_id);
    list_id = 0;
}

void MODEL::assign(const ModelRecord& record, const std::string& texture_folder) {
    // The old list is dropped first, so the next list call compiles from the new record's data.
    drop_list();
    capture.reset();
    texture_refs.clear();
    textures.clear();
    for (const std::u16string& file : record.textures)
        texture_refs.push_back(textures.find_or_load(texture_folder + normalise_separators(utf16_to_utf8(file))));
    materials = record.materials;
    groups = record.groups;
    bounds = record.bounds;
}

std::array<float, 3> MODEL::extent() const {
    // bounds holds the minimum x, y, z and then the maximum: {0,0,0,100,50,20} gives {100,50,20}.
    return {bounds[3] - bounds[0], bounds[4] - bounds[1], bounds[5] - bounds[2]};
}

void MODEL::apply_material(const ModelMaterial& m) {
    if (m.flags & kMaterialAmbient) {
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient.data());
        capture.set_ambient(m.ambient);
    }
    if (m.flags & kMaterialSpecular) {
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular.data());
        capture.set_specular(m.specular);
    }
    if (m.flags & kMaterialEmission) {
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emission.data());
        capture.set_emission(m.emission);
    }
    if (m.flags & kMaterialShininess) {
        // OpenGL receives the shininess clamped to 0..128, while the capture records the value as
        // read.
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.shininess, 0.0f, 128.0f));
        capture.set_shininess(m.shininess);
    }
    if (m.flags & kMaterialDiffuse) {
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse.data());
        capture.set_diffuse(m.diffuse);
    }
}

uint32_t MODEL::list() {
    // The list is compiled once and then reused; a failed allocation returns 0 and is retried on
    // the next call.
    if (list_id != 0) return list_id;
    const uint32_t name = allocate_list_names(1);
    if (name == 0) return 0;
    glNewList(name, GL_COMPILE);
    capture.reset();
    capture.gl_output = true;
    for (const ModelGroup& group : groups) {
        // A group is skipped when glBegin would not accept its mode.
        if (group.mode > kLastPrimitiveMode) continue;
        RASTER* texture = nullptr;
        // Material state is not reset between groups, so a group with no valid material inherits
        // the previous group's material in OpenGL and in the capture.
        if (group.material >= 0 && static_cast<size_t>(group.material) < materials.size()) {
            const ModelMaterial& material = materials[static_cast<size_t>(group.material)];
            if (material.texture >= 0 && static_cast<size_t>(material.texture) < texture_refs.size()) {
                texture = texture_refs[static_cast<size_t>(material.texture)];
                // A texture with no OpenGL name draws untextured instead of binding name 0.
                if (texture && texture->gl_name == 0) texture = nullptr;
            }
            apply_material(material);
        }
        if (texture) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texture->gl_name);
            capture.set_texture(texture);
        }
        capture.begin(group.mode);
        for (const ModelVertex& v : group.vertices) {
            // Normal and texcoord come before the vertex because vertex copies the current ones; a
            // group without the position flag records no vertices.
            if (group.flags & kGroupNormals) capture.normal(v.normal[0], v.normal[1], v.normal[2]);
            if (group.flags & kGroupTexcoords) capture.texcoord(v.texcoord[0], v.texcoord[1]);
            if (group.flags & kGroupPositions) capture.vertex(v.position[0], v.position[1], v.position[2]);
        }
        capture.end();
        if (texture) {
            glBindTexture(GL_TEXTURE_2D, 0);
            glDisable(GL_TEXTURE_2D);
            // Clearing the capture's texture makes the next group's begin store a new material
            // instead of reusing the textured one.
            capture.set_texture(nullptr);
        }
    }
    glEndList();
    list_id = name;
    return list_id;
}

MODEL_LIBRARY::MODEL_LIBRARY() = default;

MODEL_LIBRARY::~MODEL_LIBRARY() = default;

void MODEL_LIBRARY::load_folder(const std::string& folder) {
    std::vector<std::string> files;
    // Names are collected first and loaded only after closedir; loading follows readdir order, so
    // a later library overrides a name or reference seen earlier.
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_type == DT_DIR) continue;
            const std::string file = entry->d_name;
            // Only files whose extension compares equal to ".m" are loaded.
            if (split_path(file).extension == ".m") files.push_back(file);
        }
        closedir(dir);
    }
    for (const std::string& file : files) load_library(join_path(folder, file));
}

void MODEL_LIBRARY::load_library(const std::string& path) {
    log("загружаем библиотеку %s\n", path.c_str());
    const std::optional<ModelLibraryRead> read = read_model_library_file(path);
    if (!read) {
        log("Ошибка. Невозможно открыть файл библиотеки %s\n", path.c_str());
        return;
    }
    const PathParts parts = split_path(path);
    const std::string texture_folder = parts.drive + parts.directory;
    for (const ModelRecord& record : read->models) {
        log("-> restore model ref %s\n", utf16_to_utf8(record.reference).c_str());
        // A repeated reference reuses the same MODEL and reassigns it, so pointers held in by_name
        // and by nodes stay valid; only its id changes.
        std::unique_ptr<MODEL>& model = models[record.reference];
        if (!model) model = std::make_unique<MODEL>();
        model->assign(record, texture_folder);
        model->id = next_id++;
        for (const std::u16string& name : record.names) {
            log("-> restore model name %s\n", utf16_to_utf8(name).c_str());
            // A name that already exists is moved to this model.
            by_name[name] = model.get();
        }
    }
}

MODEL* MODEL_LIBRARY::find(std::u16string_view model_name) const {
    const auto it = by_name.find(model_name);
    // An unknown name gives null.
    return it == by_name.end() ? nullptr : it->second;
}

// The UTF-8 name is converted to UTF-16, the key form used by by_name.
MODEL* MODEL_LIBRARY::find(std::string_view utf8_name) const { return find(std::u16string_view(utf8_to_utf16(utf8_name))); }

}  // namespace tess
