// The scene view.
//
// Sections: helpers; construction and host operations; OpenGL set-up and drawing; camera and
// scroll-bar panning; frames; view refresh; snapshots; interaction.
#include "win/sceneview.h"

#include <GL/glew.h>
#include <GL/glx.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "base/log.h"
#include "document/project.h"
#include "geometry/font.h"
#include "geometry/model.h"
#include "model/door.h"
#include "model/kinds.h"
#include "model/wardrobe.h"
#include "win/glx_master.h"
#include "win/scene_scroll.h"

namespace tess {

// ---- Helpers ----

namespace {

constexpr GLclampf kBackground[4] = {0.3f, 0.3f, 0.4f, 0.1f};
constexpr GLfloat kLightPosition[4] = {0, 2000, 2000, 1};  // eye space: fixed relative to the camera
constexpr Rgba kHighlightColor{1.0f, 0.3f, 1.0f, 0.3f};
// The selection outline: a bright cyan line (the complement of the default orange body) inside a
// wider black one, so that it reads on light and dark materials and on the background alike.
constexpr Rgba kOutlineColor{0.0f, 0.9f, 1.0f, 1.0f};
constexpr Rgba kOutlineHaloColor{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kOutlineWidth = 3, kOutlineHaloWidth = 7;
// Where a dragged element cannot go: a translucent red box with a red edge.
constexpr Rgba kRefusedFill{1.0f, 0.1f, 0.1f, 0.45f};
constexpr Rgba kRefusedEdge{1.0f, 0.0f, 0.0f, 1.0f};
constexpr double kBoundsMargin = 300;     // millimetres around the carcass and side sections
constexpr double kBoundsBehind = 50;      // millimetres behind the back wall
constexpr double kOrbitMinDistance = 1000;
constexpr double kOrbitHeightAbove = 800;  // the eye may rise this far above the carcass top
// Yaw and elevation (degrees) of the preset directions; 90 looks straight down.
constexpr std::array<std::array<double, 2>, 3> kPresetDirections{{{0, 0}, {0, 90}, {35, 20}}};

constexpr int kNoPreset = -1, kFitPreset = -2;

// The view keys: Home fits, 1, 7 and 3 on the main row or the keypad (with or without Num Lock)
// turn to the front, the top and a three-quarter view.
int preset_for_key(unsigned long key) {
    switch (key) {
        case XK_Home: return kFitPreset;
        case XK_1: case XK_KP_1: case XK_KP_End: return VIEW_PRESET_FRONT;
        case XK_7: case XK_KP_7: case XK_KP_Home: return VIEW_PRESET_TOP;
        case XK_3: case XK_KP_3: case XK_KP_Next: return VIEW_PRESET_THREE_QUARTER;
        default: return kNoPreset;
    }
}

uint32_t low32(unsigned long value) { return static_cast<uint32_t>(value); }

// FNV-1a over the bytes of plain values (no structs with padding).
class Fingerprint {
public:
    template <typename T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) {
            hash_ ^= bytes[i];
            hash_ *= 1099511628211ULL;
        }
    }
    void add(const Box& box) {
        add(box.left), add(box.top), add(box.right), add(box.bottom);
    }
    // What a node draws: placement, colour, display list and texture.
    void add_node(const GEOMETRY& node) {
        add(node.transform);
        add(node.color);
        add(node.list_id);
        add(node.storage().get());
        if (const TEXTURE_BINDING* binding = node.texture()) {
            add(binding->texture);
            add(binding->scale_x);
            add(binding->scale_y);
            if (binding->texture) add(binding->texture->gl_name);
        }
    }
    void add_box(const GSKELETON& box) {
        add(box.left), add(box.top), add(box.right), add(box.bottom), add(box.front_z), add(box.back_z);
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ULL;
};

}  // namespace

Bounds scene_bounds(double width, double height, double depth, double left_width, double right_width) {
    const double left = std::max(0.0, left_width), right = std::max(0.0, right_width);
    auto f = [](double v) { return static_cast<float>(v); };
    return {f(-width / 2 - (left + kBoundsMargin)), f(-height / 2 - kBoundsMargin), f(-(depth + kBoundsBehind)),
            f(width / 2 + (right + kBoundsMargin)), f(height / 2 + kBoundsMargin), 0.0f};
}

Rgba selection_pulse_color(int tick) {
    const float s = static_cast<float>(std::fabs(std::sin(tick / 3.0)) / 3 + 0.4);
    return {s, 1 - s, 0, 0.7f};
}

// ---- Construction and host operations ----

SCENEVIEW::SCENEVIEW(SCENE_OWNER& owner) : WINDOW(owner) {
    frame_.name = "frame";
    preview_model_.name = "preview";
    preview_box_.name = "preview box";
}

SCENEVIEW::~SCENEVIEW() = default;

void SCENEVIEW::set_output(bool enabled) {
    WINDOW::set_output(enabled);
    if (enabled) recalc_ = true;
    invalidate();
}

void SCENEVIEW::remember_frame() {
    shown_key_ = picture_key();
    invalidated_ = false;
    resized_since_frame_ = false;
}

void SCENEVIEW::attach_project(PROJECT* shown) {
    {
        WindowLockScope lock(*this, kSourceSceneview, __LINE__);
        // Before the switch: from then on the window thread draws under the new project's lock,
        // not the one held here.
        drawn_ = nullptr;
        set_project(shown);
    }
    if (!shown) return;
    WindowLockScope lock(*this, kSourceSceneview, __LINE__);
    update_bounds();
}

void SCENEVIEW::set_dim_visible(bool visible) {
    dim_visible_ = visible ? 1 : 0;
    recalc_ = true;
}

void SCENEVIEW::set_measure_unit(int unit) {
    measure_unit_ = unit;
    recalc_ = true;
}

void SCENEVIEW::select_camera_mode(int mode) {
    select_controller(mode == CAMERA_FREE ? static_cast<CAMERA_CONTROLLER*>(&freecam_) : &orthocam_);
    finish_rendering();
}

void SCENEVIEW::load_model_demo(std::u16string_view name) {
    MODEL_LIBRARY* library = owner().model_library();
    MODEL* model = library ? library->find(name) : nullptr;
    preview_model_.set_model(model);
    preview_model_.build();
    const std::array<float, 3>& size = preview_model_.size;
    preview_box_.set_size(size[0], size[1], size[2]);
    preview_box_.build();
}

// ---- OpenGL set-up and drawing ----

void SCENEVIEW::init_gl() {
    WINDOW::init_gl();
    log("Инициализация параметров OpenGL для окна %08X\n", low32(x_window()));
    glClearColor(kBackground[0], kBackground[1], kBackground[2], kBackground[3]);
    glClearDepth(1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_ALPHA_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glEnable(GL_LIGHTING);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glEnable(GL_LIGHT0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
    glEnable(GL_NORMALIZE);
    glHint(GL_GENERATE_MIPMAP_HINT, GL_NICEST);
    glEnable(GL_MULTISAMPLE);

    log("Устанавливаем настройки камеры для окна %08X\n", low32(x_window()));
    camera_.fov = 45;
    camera_.ortho_near = 500;
    camera_.ortho_far = 20000;
    camera_.ortho_window = {-2000, 1500, 2000, -1500};
    camera_.view = identity_matrix();
    camera_.projection = identity_matrix();
    const std::array<int, 2> size = viewport_for(client_width(), client_height());
    camera_.set_viewport_size(size[0], size[1]);
    const CONTROLLER_SETTINGS settings;
    freecam_.configure(settings);
    orthocam_.configure(settings);
    if (project()) update_bounds();  // a project shown before the window was ready
    // A camera mode the host chose before the window was ready stays; otherwise the free camera.
    if (!current_) current_ = &freecam_;
    reset_camera();

    log("Выбираем шрифт для окна %08X\n", low32(x_window()));
    font_ = owner().label_font();
}

void SCENEVIEW::apply_viewport() { camera_.apply_viewport(); }

void SCENEVIEW::draw(bool interactive) {
    const bool on_white = !interactive && shot_white_background_;
    if (on_white) glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (on_white) glClearColor(kBackground[0], kBackground[1], kBackground[2], kBackground[3]);
    glMatrixMode(GL_MODELVIEW);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    PROJECT* shown = project();
    if (!shown) {
        if (interactive) remember_frame();
        return;
    }
    WARDROBE& wardrobe = shown->wardrobe();
    // Another wardrobe (undo, redo, a loaded file) counts as a changed layout.
    if (wardrobe.changed || recalc_ || drawn_ != &wardrobe) {
        layout_dimension_lines(wardrobe, font_, measure_unit_, dims_);
        recalc_ = false;
        drawn_ = &wardrobe;
        log("Пересчет размеров на сцене выполнен для окна %08X\n", low32(x_window()));
    }
    wardrobe.update_draw_order(camera_.eye[1] > 0 ? 1 : -1, camera_.eye[0] > 0 ? 1 : -1);
    draw_wardrobe(wardrobe);
    if (interactive) draw_marks(wardrobe);
    if (dim_visible_) draw_dimensions(wardrobe, on_white);
    if (interactive) draw_overlay(wardrobe);
    if (interactive && frame_visible_) frame_.render(camera_.view, false);
    if (interactive) remember_frame();
}

void SCENEVIEW::draw_wardrobe(WARDROBE& wardrobe) {
    const Matrix& view = camera_.view;
    const bool doors = show_doors_;
    switch (view_mode_.load()) {
        case VIEW_WIREFRAME:
            glDisable(GL_LIGHTING);
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            wardrobe.draw(view, false, doors);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            glEnable(GL_LIGHTING);
            break;
        case VIEW_SKETCH_WIREFRAME:
        case VIEW_SKETCH: {
            // Textures are bound but replaced by the lit sketch colour; the sketch colour's alpha
            // makes the body translucent when blending is on.
            const bool translucent = view_mode_ == VIEW_SKETCH_WIREFRAME;
            if (translucent) glEnable(GL_BLEND);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
            glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PRIMARY_COLOR);
            glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
            glEnable(GL_COLOR_MATERIAL);
            wardrobe.draw(view, true, doors);
            glDisable(GL_COLOR_MATERIAL);
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
            glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_TEXTURE);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            if (translucent) glDisable(GL_BLEND);
            break;
        }
        default:  // materials (and any unknown mode)
            wardrobe.draw(view, false, doors);
            break;
    }
}

namespace {

// The twelve edges of a box, straight to OpenGL in the current model-view matrix.
void emit_box_edges(float l, float t, float r, float b, float front, float back) {
    const float x[2] = {l, r}, y[2] = {b, t}, z[2] = {back, front};
    glBegin(GL_LINES);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            glVertex3f(l, y[i], z[j]), glVertex3f(r, y[i], z[j]);
            glVertex3f(x[i], b, z[j]), glVertex3f(x[i], t, z[j]);
            glVertex3f(x[i], y[j], back), glVertex3f(x[i], y[j], front);
        }
    glEnd();
}

// Lines and fills drawn over everything, unlit and untextured; the state is restored after.
class OverlayState {
public:
    explicit OverlayState(const Matrix& view) : textured_(glIsEnabled(GL_TEXTURE_2D)) {
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadMatrixf(view.data());
    }
    ~OverlayState() {
        glPopMatrix();
        glLineWidth(1);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        if (textured_) glEnable(GL_TEXTURE_2D);
        glEnable(GL_LIGHTING);
    }
    OverlayState(const OverlayState&) = delete;
    OverlayState& operator=(const OverlayState&) = delete;

private:
    bool textured_;
};

}  // namespace

// The outline of the selected element's box over the model, and where a dragged element cannot go.
void SCENEVIEW::draw_overlay(const WARDROBE& wardrobe) {
    const bool outline = selection_style_ != TESS_SELECTION_TINT && wardrobe.selected && wardrobe.selection_visible &&
                         (show_doors_ || wardrobe.selected->kind != TESS_KIND_DOOR);
    const std::optional<Box>& ghost = interaction_.ghost();
    if (!outline && !ghost) return;
    OverlayState state(camera_.view);
    if (outline) {
        const GSKELETON& f = wardrobe.selection_frame;
        for (const auto& [colour, width] : {std::pair{kOutlineHaloColor, kOutlineHaloWidth}, std::pair{kOutlineColor, kOutlineWidth}}) {
            glLineWidth(width);
            glColor4f(colour[0], colour[1], colour[2], colour[3]);
            emit_box_edges(f.left, f.top, f.right, f.bottom, f.front_z, f.back_z);
        }
    }
    if (ghost) {
        const auto z = static_cast<float>(-wardrobe.door_depth);
        const auto l = static_cast<float>(ghost->left), t = static_cast<float>(ghost->top);
        const auto r = static_cast<float>(ghost->right), b = static_cast<float>(ghost->bottom);
        glColor4f(kRefusedFill[0], kRefusedFill[1], kRefusedFill[2], kRefusedFill[3]);
        glBegin(GL_QUADS);
        glVertex3f(l, b, z), glVertex3f(r, b, z), glVertex3f(r, t, z), glVertex3f(l, t, z);
        glEnd();
        glLineWidth(kOutlineWidth);
        glColor4f(kRefusedEdge[0], kRefusedEdge[1], kRefusedEdge[2], kRefusedEdge[3]);
        glBegin(GL_LINE_LOOP);
        glVertex3f(l, b, z), glVertex3f(r, b, z), glVertex3f(r, t, z), glVertex3f(l, t, z);
        glEnd();
    }
}

// The selection and highlight boxes; a door's only while doors are shown. The selection box is the
// pulsing tint of the selection styles that have one.
void SCENEVIEW::draw_marks(WARDROBE& wardrobe) {
    auto marked = [this](const ENTITY* element, bool visible) {
        return element && visible && (show_doors_ || element->kind != TESS_KIND_DOOR);
    };
    const bool selection =
        selection_style_ != TESS_SELECTION_OUTLINE && marked(wardrobe.selected, wardrobe.selection_visible);
    const bool highlight = marked(wardrobe.highlighted, wardrobe.highlight_visible);
    if (!selection && !highlight) return;
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (selection) {
        const Rgba c = selection_pulse_color(ticks_);
        wardrobe.selection_frame.set_rgba(c[0], c[1], c[2], c[3]);
        wardrobe.selection_frame.render(camera_.view, false);
    }
    if (highlight) {
        wardrobe.highlight_frame.set_rgba(kHighlightColor[0], kHighlightColor[1], kHighlightColor[2],
                                          kHighlightColor[3]);
        wardrobe.highlight_frame.render(camera_.view, false);
    }
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
}

// The four lines of the main section, and a side section's line while that section exists. They
// are drawn over the model: no board may cover a figure, whatever the camera's direction.
void SCENEVIEW::draw_dimensions(const WARDROBE& wardrobe, bool inverted) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    if (inverted) {
        glEnable(GL_COLOR_LOGIC_OP);
        glLogicOp(GL_COPY_INVERTED);
    }
    for (int i = DIM_OVERALL_WIDTH; i <= DIM_SHELVES; ++i) dims_[i].draw_dimension(camera_.view);
    if (wardrobe.left_section_width > 0) dims_[DIM_LEFT_SECTION].draw_dimension(camera_.view);
    if (wardrobe.right_section_width > 0) dims_[DIM_RIGHT_SECTION].draw_dimension(camera_.view);
    if (inverted) glDisable(GL_COLOR_LOGIC_OP);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

// ---- Camera and scroll-bar panning ----

std::array<int, 2> SCENEVIEW::viewport_for(int client_width, int client_height) const {
    const int strip = scrollbars_visible() ? kScrollBarSize : 0;
    return {std::max(1, client_width - strip), std::max(1, client_height - strip)};
}

void SCENEVIEW::select_controller(CAMERA_CONTROLLER* requested) {
    if (requested == current_) return;
    if (current_) current_->detach();
    current_ = requested;
    reset_camera();
}

void SCENEVIEW::reset_camera() {
    if (!current_) return;
    camera_.pan = {0, 0};
    camera_.projection_dirty = true;
    current_->detach();
    current_->attach(camera_);
    current_->reset();
    const std::array<int, 2> size = viewport_for(client_width(), client_height());
    camera_.set_viewport_size(size[0], size[1]);
    if (project()) current_->fit_bounds(camera_.bounds);
    // The bars belong to the window thread: it puts them where the pan now is before its next
    // message.
    scroll_reset_ = true;
    post(kMessageWake);
}

void SCENEVIEW::camera_moved() {
    scroll_reset_ = true;
    post(kMessageWake);
    invalidate();
}

void SCENEVIEW::fit_view() {
    if (!current_ || !current_->camera) return;
    camera_.pan = {0, 0};
    current_->fit_view();
    camera_moved();
}

bool SCENEVIEW::set_view_preset(int preset) {
    if (preset < VIEW_PRESET_FRONT || preset > VIEW_PRESET_THREE_QUARTER) return false;
    if (preset != VIEW_PRESET_FRONT) select_controller(&freecam_);
    if (!current_ || !current_->camera) return true;
    camera_.pan = {0, 0};
    if (current_ == &freecam_) {
        const std::array<double, 2>& direction = kPresetDirections[static_cast<size_t>(preset)];
        freecam_.set_direction(direction[0], direction[1]);
    } else {
        current_->fit_view();
    }
    camera_moved();
    return true;
}

void SCENEVIEW::pan_pixels(int dx, int dy) {
    if (!current_ || !current_->camera || (dx == 0 && dy == 0)) return;
    const auto [extent_width, extent_height] = current_->view_extent();
    const Bounds& b = camera_.bounds;
    // The camera moves against the pointer, never so far that the bounds' centre leaves them.
    const double half_width = (static_cast<double>(b[3]) - b[0]) / 2;
    const double half_height = (static_cast<double>(b[4]) - b[1]) / 2;
    const double x = camera_.pan[0] - dx * extent_width / camera_.viewport_width();
    const double y = camera_.pan[1] + dy * extent_height / camera_.viewport_height();
    camera_.pan = {static_cast<float>(std::clamp(x, -half_width, half_width)),
                   static_cast<float>(std::clamp(y, -half_height, half_height))};
    camera_.projection_dirty = true;
    if (scrollbars_visible())
        refresh_scroll();
    else
        current_->refresh_view();
    invalidate();
}

void SCENEVIEW::resized(int width, int height) {
    resized_since_frame_ = true;
    const std::array<int, 2> size = viewport_for(width, height);
    camera_.set_viewport_size(size[0], size[1]);
    refresh_scroll();
}

void SCENEVIEW::refresh_scroll() {
    if (!current_ || !current_->camera) return;
    const auto [extent_width, extent_height] = current_->view_extent();
    const ScrollModel target = scroll_for_pan(camera_.bounds, extent_width, extent_height, camera_.pan);
    const ScrollAxis& h = target.axis(true);
    const ScrollAxis& v = target.axis(false);
    set_scroll_ranges(h.min, h.max, h.page, v.min, v.max, v.page);
    set_scroll_pos(h.pos, v.pos);
    // Hidden bars follow the pan but do not hold it: a middle-button drag may go where they could
    // not.
    if (!scrollbars_visible()) {
        current_->refresh_view();
        return;
    }
    apply_scroll_pan();
}

void SCENEVIEW::apply_scroll_pan() {
    if (!current_ || !current_->camera) return;
    camera_.pan = pan_for_scroll(scroll());
    camera_.projection_dirty = true;
    // A drag that does not move re-applies the view with the new pan.
    current_->drag(current_->last_mouse[0], current_->last_mouse[1]);
}

void SCENEVIEW::scrolled(bool, bool) { apply_scroll_pan(); }

void SCENEVIEW::before_message() {
    if (scroll_reset_.exchange(false)) refresh_scroll();
    WINDOW::before_message();
    // Drags the host starts (colours, textures, new elements) take the pointer here.
    WindowLockScope lock(*this, kSourceSceneview, __LINE__);
    interaction_.apply_cancel_request(project(), *this);
    interaction_.before_message(*this);
}

PICK_RAY SCENEVIEW::pick_ray(int x, int y) const {
    return camera_.pick_ray(x, y - (scrollbars_visible() ? kScrollBarSize : 0));
}

// ---- Frames ----

uint64_t SCENEVIEW::picture_key() const {
    Fingerprint f;
    f.add(view_mode_.load());
    f.add(show_doors_.load());
    f.add(dim_visible_.load());
    f.add(measure_unit_.load());
    f.add(frame_visible_);
    f.add(recalc_);
    f.add(camera_.view);
    f.add(camera_.projection);
    f.add(camera_.viewport);
    PROJECT* shown = project();
    f.add(shown);
    if (!shown) return f.value();
    const WARDROBE& w = shown->wardrobe();
    f.add(&w);
    f.add(w.changed);
    f.add(w.left_section_width);
    f.add(w.right_section_width);
    f.add_node(w.back_panel);
    f.add_node(w.left_section_box);
    f.add_node(w.right_section_box);
    for (const auto& e : w.entities) {
        f.add(e.get());
        f.add(e->bounds);
        if (const GEOMETRY* node = e->geometry()) f.add_node(*node);
        if (e->kind == TESS_KIND_DOOR) {
            f.add(static_cast<const DOOR*>(e.get())->pieces_revision);
            f.add(w.selected_panel);
        }
    }
    f.add(w.selected);
    f.add(w.selection_visible);
    f.add_box(w.selection_frame);
    f.add(selection_style_.load());
    // The tinted box pulses with the tick.
    if (w.selected && w.selection_visible && selection_style_ != TESS_SELECTION_OUTLINE) f.add(ticks_);
    const std::optional<Box>& ghost = interaction_.ghost();
    f.add(ghost.has_value());
    if (ghost) f.add(*ghost);
    f.add(w.highlighted);
    f.add(w.highlight_visible);
    f.add_box(w.highlight_frame);
    return f.value();
}

bool SCENEVIEW::frame_wanted() {
    WindowLockScope lock(*this, kSourceSceneview, __LINE__);
    return invalidated_ || picture_key() != shown_key_;
}

// ---- View refresh ----

void SCENEVIEW::refit_view(int hint) {
    invalidate();
    if (hint >= REFRESH_RESET && hint <= REFRESH_UNDO_REDO) update_bounds();
    if (hint == REFRESH_SNAPSHOT || hint == REFRESH_UNDO_REDO) interaction_.wardrobe_replaced();
}

void SCENEVIEW::update_bounds() {
    PROJECT* shown = project();
    if (!shown) return;
    const WARDROBE& wardrobe = shown->wardrobe();
    const Bounds b = scene_bounds(wardrobe.width, wardrobe.height, wardrobe.depth, wardrobe.left_section_width,
                                  wardrobe.right_section_width);
    camera_.bounds = b;
    frame_.set_bounds(b[0], b[3], b[1], b[4], b[2], b[5]);
    frame_.build();
    freecam_.min_distance = kOrbitMinDistance;
    freecam_.height_limit = wardrobe.height / 2 + kOrbitHeightAbove;
    recalc_ = true;
}

// ---- Snapshots ----

void SCENEVIEW::take_snapshot() {
    // The drawable takes a new window size only after a buffer swap: show one ordinary frame first
    // when the window was resized since the last one, so that the tiles see the whole window.
    if (resized_since_frame_) {
        camera_.apply_viewport();
        draw(true);
        glXSwapBuffers(glXGetCurrentDisplay(), glXGetCurrentDrawable());
    }
    SNAPSHOT::Target target;
    target.client_width = client_width();
    target.client_height = client_height();
    target.scrollbars = scrollbars_visible();
    // The camera is sized directly rather than through `resized`, which would also re-fit the
    // scroll bars to the picture's extent and could move the pan the user set.
    target.size_camera = [this](int width, int height) { camera_.set_viewport_size(width, height); };
    target.restore_camera = [this] {
        const std::array<int, 2> size = viewport_for(client_width(), client_height());
        camera_.set_viewport_size(size[0], size[1]);
    };
    target.apply_viewport = [this] { camera_.apply_viewport(); };
    target.draw_picture = [this] { draw(false); };
    snapshot_.take(target);
}

void SCENEVIEW::thread_ended() { snapshot_.abandon(); }

// ---- Interaction ----
// Highlighting, selection, element drags, host drags and the editing keys go to
// SCENE_INTERACTION; the camera gestures are handled here. Every button ends a run of arrow-key
// moves.

unsigned long SCENEVIEW::drag_cursor() const { return owner().drag_cursor(); }

// A highlight belongs to the pointer: it ends when the pointer leaves the scene, unless a drag
// that holds the pointer is still going on.
void SCENEVIEW::pointer_left() {
    PROJECT* shown = project();
    if (!shown || interaction_.capturing() || is_button_down(1) || is_button_down(3)) return;
    WARDROBE& wardrobe = shown->wardrobe();
    if (!wardrobe.highlighted) return;
    wardrobe.highlight(nullptr);
    invalidate();
}

void SCENEVIEW::mouse_move(int x, int y) {
    WINDOW::mouse_move(x, y);
    if (std::abs(x - right_press_x_) > 2 || std::abs(y - right_press_y_) > 2) right_click_ = false;
    PROJECT* shown = project();
    if (!interaction_.pointer_moved(shown, *this, x, y)) return;
    if (panning_ && is_button_down(2)) {
        pan_pixels(x - pan_from_[0], y - pan_from_[1]);
        pan_from_ = {x, y};
        return;
    }
    if (current_ && current_->active && is_button_down(3)) {
        current_->drag(x, y);
        return;
    }
    if (shown) interaction_.highlight_at(*shown, pick_ray(x, y), show_doors_);
}

void SCENEVIEW::left_down(int x, int y) {
    PROJECT* shown = project();
    // The highlight follows the press point even when no motion event came before it.
    if (shown && !interaction_.capturing()) interaction_.highlight_at(*shown, pick_ray(x, y), show_doors_);
    interaction_.left_pressed(shown, *this, editor_enabled_);
    invalidate();
}

void SCENEVIEW::left_up(int, int) {
    interaction_.left_released(project(), *this);
    interaction_.end_key_run();
    invalidate();
}

void SCENEVIEW::right_down(int x, int y) {
    WINDOW::right_down(x, y);
    interaction_.end_key_run();
    right_click_ = !interaction_.capturing();
    right_press_x_ = x;
    right_press_y_ = y;
    if (!current_) return;
    current_->active = true;
    current_->last_mouse = {x, y};
}

void SCENEVIEW::right_up(int x, int y) {
    if (current_) current_->active = false;
    WINDOW::right_up(x, y);
    // A release within two pixels of the press is a click, whatever the camera made of it.
    const bool click = right_click_ && std::abs(x - right_press_x_) <= 2 && std::abs(y - right_press_y_) <= 2;
    right_click_ = false;
    if (click) context_click(x, y);
}

void SCENEVIEW::context_click(int x, int y) {
    PROJECT* shown = project();
    if (!shown || interaction_.capturing()) return;
    WARDROBE& wardrobe = shown->wardrobe();
    ENTITY* target = pick_element(wardrobe, pick_ray(x, y), show_doors_);
    const bool selectable = target && (target->flags & FLAG_USER) && !wardrobe.is_wall(target) &&
                            (editor_enabled_ || target->kind == TESS_KIND_DOOR);
    wardrobe.highlight(nullptr);
    wardrobe.select(selectable ? target : nullptr, false);
    shown->notify(TESS_EVENT_CONTEXT_MENU);
    invalidate();
}

void SCENEVIEW::middle_down(int x, int y) {
    WINDOW::middle_down(x, y);
    interaction_.end_key_run();
    panning_ = true;
    pan_from_ = {x, y};
}

void SCENEVIEW::middle_up(int x, int y) {
    panning_ = false;
    WINDOW::middle_up(x, y);
}

void SCENEVIEW::right_double(int, int) {
    reset_camera();
    refresh_scroll();
}

void SCENEVIEW::wheel(int delta, int, int) {
    interaction_.end_key_run();
    if (!current_) return;
    current_->zoom(-delta);
    refresh_scroll();
}

bool SCENEVIEW::key_down(unsigned long key) {
    if (WINDOW::key_down(key)) {
        interaction_.end_key_run();
        return true;
    }
    PROJECT* shown = project();
    // Escape ends any drag, also a material's with the editor disabled.
    if (shown && key == XK_Escape && interaction_.drag_in_progress()) {
        const bool cancelled = interaction_.cancel_drag(shown, *this);
        invalidate();
        return cancelled;
    }
    // The view keys work on every page, editor or not.
    if (const int preset = preset_for_key(key); preset != kNoPreset) {
        interaction_.end_key_run();
        if (preset == kFitPreset)
            fit_view();
        else
            set_view_preset(preset);
        return true;
    }
    if (!shown || !editor_enabled_) return false;
    if (key == XK_F9 && control_held()) {
        interaction_.end_key_run();
        frame_visible_ = !frame_visible_;
        return true;
    }
    // Arrow steps: 1 mm, 10 with Shift, 100 with Ctrl.
    const double step = control_held() ? 100 : shift_held() ? 10 : 1;
    const bool handled = interaction_.key_pressed(*shown, key, step);
    if (handled) invalidate();
    return handled;
}

}  // namespace tess
