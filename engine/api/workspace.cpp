// The workspace: start-up, shutdown, projects, values and the display-list name allocator.
#include "api/workspace.h"

#include <dirent.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "base/capabilities.h"
#include "base/crash_handler.h"
#include "base/defaults.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/static_storage.h"
#include "base/text.h"
#include "document/project.h"
#include "geometry/model.h"
#include "win/glx_master.h"
#include "win/host_notifier.h"
#include "win/sceneview.h"
#include "win/tooltip.h"
#include "win/window.h"
#include "win/window_threads.h"

namespace tess {

namespace {

// The workspace between initialize and shutdown. Never destroyed: a host that exits without
// shutting the engine down is shut down by the exit handler below, not by a static destructor.
std::unique_ptr<WORKSPACE>& the_workspace() { return never_destroyed<std::unique_ptr<WORKSPACE>>(); }

// Runs the shutdown when the process exits, or the library is unloaded, with the engine still up.
// Built by the first initialize after the library was loaded, once the window subsystem is up: the
// C++ runtime registers its destructor with the library's handle (so unloading the library runs
// it too, also under the sanitizers' exit interceptors) and runs it before the exit handlers that
// system libraries registered while the subsystem started.
struct ShutdownAtExit {
    ~ShutdownAtExit() {
        try {
            shutdown();
        } catch (...) {
            // Nothing may escape an exit handler; the process ends anyway.
        }
    }
};

// Files of a directory in the order the file system lists them; empty when it cannot be read.
std::vector<std::string> list_files(const std::string& directory) {
    std::vector<std::string> names;
    DIR* dir = opendir(directory.c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_type == DT_DIR) continue;
        names.emplace_back(entry->d_name);
    }
    closedir(dir);
    return names;
}

void log_operating_system() {
    utsname name{};
    int major = 0, minor = 0, build = 0;
    if (uname(&name) == 0) std::sscanf(name.release, "%d.%d.%d", &major, &minor, &build);
    log("Операционная система: ver %d.%d build %d, SP %d.%d\n", major, minor, build, 0, 0);
}

}  // namespace

Defaults& defaults() {
    static Defaults instance;
    return instance;
}

void reset_defaults() { defaults() = Defaults{}; }

Capabilities& capabilities() {
    static Capabilities instance;
    return instance;
}

std::string build_date() { return __DATE__; }
std::string build_time() { return __TIME__; }

WORKSPACE* workspace() { return the_workspace().get(); }

WORKSPACE::WORKSPACE() : models(std::make_unique<MODEL_LIBRARY>()) {}

FONT* get_font() {
    WORKSPACE* ws = workspace();
    return ws ? ws->label_font() : nullptr;
}

// A project's lock is always taken before the workspace's: projects are built and destroyed
// outside the workspace lock, which only guards the list.
WORKSPACE::~WORKSPACE() {
    close_scenes();
    std::vector<std::unique_ptr<PROJECT>> closing;
    {
        LockScope guard(lock, kSourceWorkspace, __LINE__);
        closing.swap(projects);
    }
}

PROJECT* WORKSPACE::create_project() {
    auto created = std::make_unique<PROJECT>(*this);
    PROJECT* project = created.get();
    for (const std::string& path : find_catalogue_images(data_dir()))
        if (project->textures.find_or_load(path)) log("добавлена текстура %s\n", path.c_str());
    LockScope guard(lock, kSourceWorkspace, __LINE__);
    projects.push_back(std::move(created));
    return project;
}

WINDOW* WORKSPACE::create_scene(unsigned long panel) { return add_scene(std::make_shared<SCENEVIEW>(*this), panel); }

WINDOW* WORKSPACE::add_scene(std::shared_ptr<WINDOW> scene, unsigned long panel) {
    {
        LockScope guard(lock, kSourceWorkspace, __LINE__);
        scenes.push_back(scene);
    }
    scene->start(panel);
    return scene.get();
}

void WORKSPACE::destroy_scene(const WINDOW* scene) {
    std::shared_ptr<WINDOW> removed;  // released after the lock
    LockScope guard(lock, kSourceWorkspace, __LINE__);
    const auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == scene; });
    if (it == scenes.end()) return;
    removed = std::move(*it);
    scenes.erase(it);
}

std::shared_ptr<WINDOW> WORKSPACE::find_scene(const WINDOW* scene) {
    LockScope guard(lock, kSourceWorkspace, __LINE__);
    const auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == scene; });
    return it == scenes.end() ? nullptr : *it;
}

void WORKSPACE::refresh_scenes(PROJECT* project, int hint) {
    LockScope project_guard(project->lock, kSourceWorkspace, __LINE__);
    std::vector<std::shared_ptr<WINDOW>> current;
    {
        LockScope guard(lock, kSourceWorkspace, __LINE__);
        current = scenes;
    }
    for (const auto& scene : current)
        if (scene->x_window() && scene->project() == project) scene->refit_view(hint);
    finish_rendering();
}

void WORKSPACE::detach_project(PROJECT* project) {
    LockScope project_guard(project->lock, kSourceWorkspace, __LINE__);
    std::vector<std::shared_ptr<WINDOW>> current;
    {
        LockScope guard(lock, kSourceWorkspace, __LINE__);
        current = scenes;
    }
    for (const auto& scene : current)
        if (scene->project() == project) scene->set_project(nullptr);
}

void WORKSPACE::close_scenes() {
    std::vector<PROJECT*> shown;
    std::vector<std::shared_ptr<WINDOW>> current;
    {
        LockScope guard(lock, kSourceWorkspace, __LINE__);
        for (const auto& project : projects) shown.push_back(project.get());
        current = scenes;
    }
    for (PROJECT* project : shown) detach_project(project);
    for (const auto& scene : current) scene->request_destroy();
    current.clear();
    // Without the lock: each ending thread takes it to remove its scene.
    join_window_threads();
    std::vector<std::shared_ptr<WINDOW>> remaining;  // scenes whose window never started
    {
        LockScope guard(lock, kSourceWorkspace, __LINE__);
        remaining.swap(scenes);
    }
}

std::vector<std::string> find_catalogue_images(const std::string& directory) {
    std::vector<std::string> paths;
    for (const std::string& name : list_files(directory)) {
        const std::string extension = split_path(name).extension;
        if (extension == ".jpg" || extension == ".png" || extension == ".bmp")
            paths.push_back(join_path(directory, name));
    }
    return paths;
}

bool WORKSPACE::owns_project(const PROJECT* project) {
    LockScope guard(lock, kSourceWorkspace, __LINE__);
    return std::any_of(projects.begin(), projects.end(), [&](const auto& p) { return p.get() == project; });
}

bool WORKSPACE::get_value(std::string_view name, std::string& value) const {
    if (equals_ignore_case(name, "core::creation")) {
        value = build_date() + " @ " + build_time();
    } else if (equals_ignore_case(name, "core::log_path")) {
        value = temp_dir() + "tessarine_log.txt";
    } else if (equals_ignore_case(name, "core::support_opengl_1_4")) {
        value = capabilities().opengl_1_4 ? "1" : "0";
    } else {
        return false;
    }
    return true;
}

bool WORKSPACE::is_feature_supported(std::string_view name) const {
    if (name == "multisample") return capabilities().multisample;
    if (name == "fbo") return capabilities().framebuffer_ext || capabilities().framebuffer_arb;
    return false;
}

MODEL* WORKSPACE::find_model(std::string_view name) { return models ? models->find(name) : nullptr; }

void WORKSPACE::wait_for_rendering() { finish_rendering(); }

void WORKSPACE::post_notification(unsigned long window, uint32_t message, int code) {
    send_host_notification(window, message, code);
}

int initialize() {
    if (the_workspace()) return 0;
    read_process_directories();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);

    the_workspace() = std::make_unique<WORKSPACE>();
    install_list_names(&the_workspace()->list_names);
    install_element_sources(the_workspace().get());

    log("Сборка от %s @ %s\n", build_date().c_str(), build_time().c_str());
    log("Запуск %04d-%02d-%02d в %02d:%02d:%02d\n", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
        local.tm_hour, local.tm_min, local.tm_sec);
    log("Инициализация рабочего пространства (поток %08X)...\n", current_thread_id());
    log_operating_system();
    log("Каталог данных: %s\n", data_dir().c_str());

    install_crash_handler();

    // The window subsystem starts here: hidden rendering window and master context, capability
    // probe, tooltip window, default label font; then the model libraries of data_dir/assets.
    start_window_subsystem();
    start_tooltip();
    get_font();  // the default label font, its lists built in the master context
    the_workspace()->models->load_folder(data_dir() + "assets/");

    reset_defaults();
    static ShutdownAtExit shutdown_at_exit;
    log("Инициализация рабочего пространства закончена успешно.\n");
    return 0;
}

int shutdown() {
    if (!the_workspace()) return 0;
    the_workspace()->close_scenes();
    install_element_sources(nullptr);
    install_list_names(nullptr);
    the_workspace().reset();
    // The window subsystem ends here: its hidden rendering window and context go last.
    stop_tooltip();
    const int hidden_window_destroyed = stop_window_subsystem() ? 1 : 0;
    close_host_notifier();
    uninstall_crash_handler();
    close_log_file();
    return hidden_window_destroyed;
}

}  // namespace tess
