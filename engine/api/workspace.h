// The process-wide workspace: owns the projects, the scenes, the model library, the fonts and the
// display-list names; it is what projects, scenes and new elements know of the engine (through
// their small interfaces). It answers the workspace values and features, and starts and ends the
// engine.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/list_names.h"
#include "base/traced_lock.h"
#include "document/project.h"
#include "geometry/font.h"
#include "model/element_sources.h"
#include "win/window.h"

namespace tess {

class WORKSPACE final : public PROJECT_HOST, public SCENE_OWNER, public ELEMENT_SOURCES {
public:
    WORKSPACE();
    ~WORKSPACE();
    WORKSPACE(const WORKSPACE&) = delete;
    WORKSPACE& operator=(const WORKSPACE&) = delete;

    PROJECT* create_project();
    bool owns_project(const PROJECT* project);

    // Scenes: windows with threads of their own; a scene's thread removes it when it ends.
    WINDOW* create_scene(unsigned long panel);
    // Registers a scene and starts its window in `panel` (create_scene, and tests with windows of
    // their own).
    WINDOW* add_scene(std::shared_ptr<WINDOW> scene, unsigned long panel);
    void destroy_scene(const WINDOW* scene) override;
    // The registered scene at that address, kept alive while the caller holds it; null when gone.
    std::shared_ptr<WINDOW> find_scene(const WINDOW* scene);
    // Under the project's lock, every scene with a window that shows the project refits its view.
    void refresh_scenes(PROJECT* project, int hint) override;
    // Under the project's lock, every scene showing the project forgets it.
    void detach_project(PROJECT* project);
    // Detaches every project, closes every scene and waits for the scene threads to end.
    void close_scenes();

    // Workspace values by name (case-insensitive); false for an unknown name.
    bool get_value(std::string_view name, std::string& value) const override;
    bool is_feature_supported(std::string_view name) const;

    // The next number for a default element name "Object%d".
    int next_name_number() override { return ++name_counter; }
    MODEL* find_model(std::string_view name) override;
    MODEL_LIBRARY* model_library() override { return models.get(); }
    FONT* label_font() override { return fonts.get(kDefaultFontName); }
    unsigned long drag_cursor() const override { return hand_cursor.load(); }
    void wait_for_rendering() override;
    void post_notification(unsigned long window, uint32_t message, int code) override;

    std::atomic<unsigned long> hand_cursor{0};  // X11 cursor id; set by the host, read by scenes
    std::atomic<int> name_counter{0};
    TracedLock lock;
    std::vector<std::unique_ptr<PROJECT>> projects;
    std::vector<std::shared_ptr<WINDOW>> scenes;
    std::unique_ptr<MODEL_LIBRARY> models;  // the library models of data_dir/assets
    FONT_REGISTRY fonts;  // label fonts by face name; their lists go with the workspace
    // Installed for geometry, fonts and models while the engine runs.
    LIST_NAMES list_names;
};

// The single workspace between initialisation and shutdown; null outside.
WORKSPACE* workspace();

// The workspace's default label font; null without a workspace.
FONT* get_font();

// Full paths of the catalogue pictures in a directory: files whose extension is exactly ".jpg",
// ".png" or ".bmp" (case-sensitive), in the order the file system lists them.
std::vector<std::string> find_catalogue_images(const std::string& directory);

// Start-up and end of the engine. `initialize` always returns 0; `shutdown` returns whether the
// hidden rendering window was destroyed.
int initialize();
int shutdown();

// Build date and time of the library, "Mmm dd yyyy" and "hh:mm:ss".
std::string build_date();
std::string build_time();

}  // namespace tess
