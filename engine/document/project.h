// The engine's document: the wardrobe being designed with its undo history, the textures it uses,
// and the host window that is told about every change.
//
// Sections of the implementation: the object, reset and the edit operations (project.cpp), the
// undo ring (project_history.cpp), the project file (project_file.cpp) and the Collada export
// (collada_export.cpp).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/traced_lock.h"
#include "texture/texture.h"
#include "texture/texture_handles.h"
#include "model/wardrobe.h"

namespace tess {

class ENTITY;
class PROJECT;

// The lines under which the project's operations record themselves on its traced lock (with
// kSourceProject); the lock traces name them, so they are fixed numbers, not __LINE__.
namespace project_line {
inline constexpr int kUndo = 123;
inline constexpr int kRedo = 142;
inline constexpr int kResize = 202;
inline constexpr int kCreateLeft = 214;
inline constexpr int kUpdateLeft = 228;
inline constexpr int kRemoveLeft = 242;
inline constexpr int kLeftExists = 254;
inline constexpr int kCreateRight = 262;
inline constexpr int kUpdateRight = 276;
inline constexpr int kRemoveRight = 290;
inline constexpr int kRightExists = 302;
inline constexpr int kBodyTexture = 310;
inline constexpr int kBodyColour = 323;
inline constexpr int kBackTexture = 336;
inline constexpr int kBackColour = 350;
inline constexpr int kDoorTexture = 363;
inline constexpr int kDoorColour = 380;
inline constexpr int kSave = 395;
inline constexpr int kLoad = 401;
inline constexpr int kCreateDoors = 410;
inline constexpr int kRemoveDoors = 429;
inline constexpr int kColladaExport = 448;
inline constexpr int kGltfExport = 456;
inline constexpr int kReset = 579;
inline constexpr int kDoorPanels = 600;
inline constexpr int kDoorSystem = 610;
inline constexpr int kProfileColour = 620;
}  // namespace project_line

// View-refresh hints passed to the scenes after project operations.
enum : int {
    REFRESH_RESET = 0,
    REFRESH_LOAD = 1,
    REFRESH_RESIZE = 2,
    REFRESH_LEFT_SECTION = 3,
    REFRESH_RIGHT_SECTION = 4,
    REFRESH_UNDO_REDO = 5,
    REFRESH_SNAPSHOT = 6,
};

inline constexpr int kHistorySize = 100;

// What a project needs from the engine that holds it: scenes to refresh, the shared rendering
// context to wait for and the host window to tell. The workspace implements it.
class PROJECT_HOST {
public:
    virtual ~PROJECT_HOST() = default;
    // Under the project's lock, every scene with a window that shows the project refits its view
    // (`hint`: one of REFRESH_*).
    virtual void refresh_scenes(PROJECT* project, int hint) = 0;
    // Returns when the shared rendering context has carried out every command given so far.
    virtual void wait_for_rendering() = 0;
    // Posts event `code` to the host's `window` as `message`; does not wait for the host.
    virtual void post_notification(unsigned long window, uint32_t message, int code) = 0;
};

class PROJECT final : public WARDROBE_OWNER {
public:
    explicit PROJECT(PROJECT_HOST& host);
    ~PROJECT();
    PROJECT(const PROJECT&) = delete;
    PROJECT& operator=(const PROJECT&) = delete;

    // Sends `code` to the host window unless there is none or notifications are suppressed.
    void notify(int code) override;
    void set_notification_target(unsigned long window, uint32_t message);

    // The wardrobe shown and edited: history[current]. Callers hold the lock while they use it.
    WARDROBE& wardrobe() { return *history[static_cast<size_t>(current.load())]; }
    WARDROBE& slot(int index) { return *history[static_cast<size_t>(index)]; }

    // ---- Reset and edit operations. Each takes the lock, records a snapshot (when enabled),
    // changes the current wardrobe and, after releasing the lock, sends TESS_EVENT_SNAPSHOT_RECORDED
    // when a snapshot was recorded. They return whether one was.
    // Empties the history and rebuilds the carcass at the default size; the textures stay.
    void reset();
    int resize(double width, double height, double thickness);
    // side: SIDE_LEFT or SIDE_RIGHT. Creating replaces an existing section in the same step and is
    // refused (logged) when the shelves do not fit the carcass height; update and remove do
    // nothing without a section.
    int create_section(int side, int shelf_count, double width, double shelf_thickness);
    int update_section(int side, double width, double shelf_thickness);
    int remove_section(int side);
    bool section_exists(int side);
    int set_body_texture(const TEXTURE_BINDING* binding, double scale);
    int set_body_colour(const Colour& colour);
    int set_back_texture(const TEXTURE_BINDING* binding, double scale);
    int set_back_colour(const Colour& colour);
    // Only while a door is selected.
    int set_door_texture(const TEXTURE_BINDING* binding, double scale);
    int set_door_colour(const Colour& colour);
    // Counts below 0 or above kMaxDoorsPerRail, and a total of 0, are refused and logged.
    int create_doors(int count_a, int count_b);
    int remove_doors();
    // Checked panels for the door at `door` (list order among the doors); nothing for no such door.
    int set_door_panels(int door, const std::vector<DOOR_PANEL>& panels);
    // A checked system; the doors are re-spaced with its overlap.
    int set_door_system(const DOOR_SYSTEM& system);
    int set_profile_colour(int code);
    // A new element of the kind for the scene to drag in: clears the selection first
    // (TESS_EVENT_SELECTION_CHANGED); the element is not inserted. None for an unknown kind. The caller holds the lock while it
    // hands the element on. None either when the design is full (kMaxElementsBeforeNew), logged.
    std::unique_ptr<ENTITY> create_user_object(int kind);

    // ---- Files (UTF-8 paths). No snapshot; the load replaces the history.
    // False when nothing was written; an existing file is then left as it was.
    bool save(const std::string& path);
    // False when the file could not be read or is not a project; the project is then unchanged.
    bool load(const std::string& path);
    // False when the document could not be written.
    bool export_collada(const std::string& path);

    // ---- Undo ring (project_history.cpp)
    // Called with the lock held: copies the current wardrobe into the next slot and makes the copy
    // current. 1 when a state was recorded, 0 while snapshots are disabled.
    int make_snapshot();
    // Called with the lock held: forgets the state the last make_snapshot recorded and makes the one
    // before it current again, as if the snapshot had never been taken (an edit given up before it
    // was finished). False, with nothing changed, when that state is not the newest and current
    // one or is the only one. The states that could be redone before the snapshot stay lost.
    bool drop_snapshot();
    void undo();
    void redo();
    // Read without the lock.
    bool can_undo() const { return current.load() != oldest.load(); }
    bool can_redo() const { return current.load() != newest.load(); }
    // Called with the lock held: resets the wardrobes of the slots in use and sets the three
    // indices to 0.
    void discard_history();

    PROJECT_HOST& host;
    TracedLock lock;
    std::array<std::unique_ptr<WARDROBE>, kHistorySize> history;
    // Slot indices 0..99 (see project_history.cpp for the ring rules). Atomic because the host
    // reads them without the lock while a scene thread may record a snapshot.
    std::atomic<int> current{0};
    std::atomic<int> newest{0};
    std::atomic<int> oldest{0};
    std::atomic<int> snapshots_enabled{1};  // written without the lock by the host
    int notify_suppressed = 0;
    unsigned long notify_window = 0;  // X11 window id; 0 for none
    uint32_t notify_message = 0;
    TEXTURE_REGISTRY textures;
    // Texture handles given to the host: appended, never removed, at stable addresses.
    TEXTURE_HANDLES texture_handles;

private:
    // The wardrobe a file is read into before it replaces slot 0; the wardrobe it replaces becomes
    // the next spare, so no wardrobe object is freed while the project lives (later slots may
    // still name its nodes as the sources of their shared geometry).
    std::unique_ptr<WARDROBE> spare_;

    // Undo (backward) or redo (forward) under the lock with `line`, then the notification.
    void step_history(int line, bool forward);

    // The edit wrapper: lock with `line`, snapshot, `change` on the current wardrobe, glFinish when
    // `finish`, unlock, TESS_EVENT_SNAPSHOT_RECORDED when a snapshot was recorded.
    template <typename Change>
    int edit(int line, bool finish, Change&& change);
    // The same when `allowed` (current wardrobe) holds; otherwise only the lock is taken and left.
    template <typename Allowed, typename Change>
    int edit_when(int line, bool finish, Allowed&& allowed, Change&& change);
};

}  // namespace tess
