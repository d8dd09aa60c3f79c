// Label fonts: face lookup through fontconfig, glyph outlines from FreeType, tessellation with the
// GLU tessellator into display lists, and the font registry of the workspace.
#include "geometry/font.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/list_names.h"
#include "base/log.h"
#include "base/text.h"

namespace tess {

namespace {

// Curves are flattened until a chord is at most this far from the curve (em units).
constexpr double kFlatness = 1.0 / 1000.0;
// This is the upper bound on the segments of one curve, however far it bends.
constexpr int kMaxCurveSegments = 64;

using Point = std::array<double, 3>;  // em units, z = 0
using Contour = std::vector<Point>;

// Holds a face's file, its family name and the face's index within that file.
struct FontFile {
    std::string path, family;
    int index = 0;
};

// The installed face fontconfig chooses for a family name and weight; empty path when none.
FontFile match_face(const std::string& family, bool bold) {
    FontFile found;
    // A configuration of our own, destroyed after the match: the library's default one would
    // stay allocated in the process every time the engine is loaded and unloaded again.
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
    if (!config) return found;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return found;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Bold or regular weight and scalable outlines are requested. The configuration's
    // substitutions and defaults fill in the rest before matching.
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config.get(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config.get(), pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return found;
    FcChar8* path = nullptr;
    FcChar8* name = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        found.path = reinterpret_cast<const char*>(path);
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
        found.family = reinterpret_cast<const char*>(name);
    // The index stays 0 when the match carries none.
    FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
    FcPatternDestroy(match);
    return found;
}

// FreeType library and face, released in reverse order.
class FaceHandle {
public:
    FaceHandle() = default;
    // The face belongs to the library, so it is released first.
    ~FaceHandle() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    FaceHandle(const FaceHandle&) = delete;
    FaceHandle& operator=(const FaceHandle&) = delete;

    // 0 on success, else the FreeType error (or 1 for a face without outlines or Unicode map).
    int open(const std::string& path, int index) {
        if (path.empty()) return 1;
        if (const FT_Error error = FT_Init_FreeType(&library_)) return error;
        if (const FT_Error error = FT_New_Face(library_, path.c_str(), index, &face_)) return error;
        // Bitmap-only faces and faces with a zero em size are refused, because the em size later
        // divides every coordinate.
        if (!FT_IS_SCALABLE(face_) || face_->units_per_EM == 0) return 1;
        // Without a Unicode charmap, the code points from font_code_point could not be looked up.
        if (const FT_Error error = FT_Select_Charmap(face_, FT_ENCODING_UNICODE)) return error;
        return 0;
    }
    FT_Face face() const { return face_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// Collects the contours of a glyph outline as polylines in em units, flattening the curves.
class OutlineFlattener {
public:
    explicit OutlineFlattener(double units_per_em) : scale_(1.0 / units_per_em) {}

    // FreeType calls the four static callbacks with this object as user data.
    bool run(FT_Outline& outline) {
        FT_Outline_Funcs funcs{};
        funcs.move_to = &OutlineFlattener::move_to;
        funcs.line_to = &OutlineFlattener::line_to;
        funcs.conic_to = &OutlineFlattener::conic_to;
        funcs.cubic_to = &OutlineFlattener::cubic_to;
        const bool ok = FT_Outline_Decompose(&outline, &funcs, this) == 0;
        // The last contour has no following move_to to close it, so it is closed here.
        close_contour();
        return ok;
    }
    std::vector<Contour>& contours() { return contours_; }

private:
    Point to_em(const FT_Vector* v) const { return {v->x * scale_, v->y * scale_, 0.0}; }

    void add(const Point& p) {
        Contour& c = contours_.back();
        // Consecutive duplicate points are skipped, including a curve's end that repeats the
        // previous point.
        if (c.empty() || c.back()[0] != p[0] || c.back()[1] != p[1]) c.push_back(p);
    }
    // The decomposer returns to the first point at the end of each contour; the tessellator wants
    // each vertex once.
    void close_contour() {
        if (contours_.empty()) return;
        Contour& c = contours_.back();
        if (c.size() > 1 && c.front()[0] == c.back()[0] && c.front()[1] == c.back()[1]) c.pop_back();
        // A contour with fewer than three distinct points encloses no area and is dropped.
        if (c.size() < 3) contours_.pop_back();
    }
    static int segments_for(double deviation) {
        // n is the smallest count with deviation / n² ≤ kFlatness, clamped to 1..64. A deviation
        // of 0.01 em gives ceil(√10) = 4 segments; a straight piece (deviation 0) gives 1.
        const int n = static_cast<int>(std::ceil(std::sqrt(deviation / kFlatness)));
        return std::clamp(n, 1, kMaxCurveSegments);
    }

    static int move_to(const FT_Vector* to, void* user) {
        auto* self = static_cast<OutlineFlattener*>(user);
        self->close_contour();
        self->contours_.emplace_back();
        self->add(self->to_em(to));
        self->last_ = self->to_em(to);
        return 0;
    }
    static int line_to(const FT_Vector* to, void* user) {
        auto* self = static_cast<OutlineFlattener*>(user);
        self->last_ = self->to_em(to);
        self->add(self->last_);
        return 0;
    }
    static int conic_to(const FT_Vector* control, const FT_Vector* to, void* user) {
        auto* self = static_cast<OutlineFlattener*>(user);
        const Point p0 = self->last_, p1 = self->to_em(control), p2 = self->to_em(to);
        // |p0 − 2p1 + p2| / 4 is the distance between the curve's midpoint and the chord's
        // midpoint.
        const double deviation = std::hypot(p0[0] - 2 * p1[0] + p2[0], p0[1] - 2 * p1[1] + p2[1]) / 4;
        const int n = segments_for(deviation);
        // t starts at 1/n because the start point is already in the contour.
        for (int i = 1; i <= n; ++i) {
            const double t = double(i) / n, u = 1 - t;
            self->add({u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                       u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1], 0.0});
        }
        self->last_ = p2;
        return 0;
    }
    static int cubic_to(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        auto* self = static_cast<OutlineFlattener*>(user);
        const Point p0 = self->last_, p1 = self->to_em(c1), p2 = self->to_em(c2), p3 = self->to_em(to);
        const double d1 = std::hypot(p0[0] - 2 * p1[0] + p2[0], p0[1] - 2 * p1[1] + p2[1]);
        const double d2 = std::hypot(p1[0] - 2 * p2[0] + p3[0], p1[1] - 2 * p2[1] + p3[1]);
        // For a cubic, the bound takes the larger second difference of the control points, times
        // 3/4.
        const int n = segments_for(std::max(d1, d2) * 0.75);
        for (int i = 1; i <= n; ++i) {
            const double t = double(i) / n, u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            self->add({a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                       a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1], 0.0});
        }
        self->last_ = p3;
        return 0;
    }

    double scale_;
    Point last_{};
    std::vector<Contour> contours_;
};

// Emits filled contours through the GLU tessellator (odd winding rule) as immediate-mode
// primitives, for compiling into the current display list.
class GlyphTessellator {
public:
    // Odd winding makes inner contours, such as the hole of an 'O', holes whatever their
    // direction. The fixed normal spares GLU from estimating one.
    GlyphTessellator() : tess_(gluNewTess()) {
        if (!tess_) return;
        gluTessProperty(tess_, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
        gluTessNormal(tess_, 0, 0, 1);
        gluTessCallback(tess_, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&on_begin));
        gluTessCallback(tess_, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&on_vertex));
        gluTessCallback(tess_, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&on_end));
        gluTessCallback(tess_, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&on_combine));
        gluTessCallback(tess_, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&on_error));
    }
    ~GlyphTessellator() {
        if (tess_) gluDeleteTess(tess_);
    }
    GlyphTessellator(const GlyphTessellator&) = delete;
    GlyphTessellator& operator=(const GlyphTessellator&) = delete;

    bool ok() const { return tess_ != nullptr; }
    GLenum error() const { return error_; }

    // The contours must stay in place until this returns: the tessellator keeps their addresses.
    void fill(std::vector<Contour>& contours) {
        if (contours.empty()) return;
        // Passing this as polygon data lets the static callbacks reach the combined vertices and
        // the error field.
        gluTessBeginPolygon(tess_, this);
        for (Contour& contour : contours) {
            gluTessBeginContour(tess_);
            for (Point& p : contour) gluTessVertex(tess_, p.data(), p.data());
            gluTessEndContour(tess_);
        }
        gluTessEndPolygon(tess_);
        // Combined vertices are referenced only while the polygon is tessellated, so they can go
        // once it ends.
        combined_.clear();
    }

private:
    static void on_begin(GLenum mode, void*) { glBegin(mode); }
    static void on_vertex(void* vertex, void*) { glVertex3dv(static_cast<const GLdouble*>(vertex)); }
    static void on_end(void*) { glEnd(); }
    static void on_combine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* user) {
        auto* self = static_cast<GlyphTessellator*>(user);
        // Where contours cross, GLU asks for a new vertex. It is stored here and handed back by
        // address, which later on_vertex calls read.
        self->combined_.push_back({coords[0], coords[1], coords[2]});
        *out = self->combined_.back().data();
    }
    // Only the last error is kept; build_glyphs checks it after all 256 glyphs.
    static void on_error(GLenum error, void* user) { static_cast<GlyphTessellator*>(user)->error_ = error; }

    GLUtesselator* tess_;
    std::deque<Point> combined_;  // vertices made at intersections; a deque keeps their addresses
    GLenum error_ = 0;
};

// A null version string is taken to mean that no OpenGL context is current on this thread.
bool has_current_context() { return glGetString(GL_VERSION) != nullptr; }

}  // namespace

char32_t font_code_point(unsigned char code) {
    // Control codes and 0x7F map to 0 without decoding.
    if (code < 0x20 || code == 0x7F) return 0;
    const std::u16string decoded = utf8_to_utf16(decode_external_text(std::string(1, static_cast<char>(code))));
    // A code that decodes to anything but one UTF-16 unit, or to the replacement character, has no
    // character.
    if (decoded.size() != 1 || decoded[0] == 0xFFFD) return 0;
    return decoded[0];
}

FONT::FONT(std::string name) : name_(std::move(name)) {}

FONT::~FONT() {
    if (list_base_ && glIsList(list_base_)) glDeleteLists(list_base_, kFontGlyphCount);
}

double FONT::black_box_width(std::string_view text) const {
    double width = 0;
    // Advances and gaps between glyphs are not counted. An empty text, or a font not yet built
    // (zero metrics), gives 0.
    for (char c : text) width += glyphs_[static_cast<unsigned char>(c)].black_box_x;
    return width;
}

void FONT::draw_text(std::string_view text) const {
    if (!list_base_ || text.empty()) return;
    glPushAttrib(GL_LIST_BIT);
    // glCallLists adds each byte to the list base, so byte c calls list list_base_ + c. The
    // attribute push restores the previous list base afterwards.
    glListBase(list_base_);
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
}

void FONT::build() {
    // Without a current context, built_ stays false, so a later call retries. Once past this
    // point, a failure is never retried.
    if (built_ || !has_current_context()) return;
    built_ = true;

    list_base_ = allocate_list_names(kFontGlyphCount);
    if (!list_base_) {
        log("Не удалось зарезервировать дисплейные списки для шрифта %s\n", name_.c_str());
        return;
    }

    // The primary face is bold; the fallback is taken at its regular weight. Outlines are read
    // unscaled and unhinted, so no pixel size is chosen: labels scale the em-unit glyphs themselves.
    FontFile file = match_face(name_, true);
    // The face is opened only to test it; build_glyphs opens the chosen file again.
    FaceHandle probe;
    int error = probe.open(file.path, file.index);
    // The fallback is tried once. When the name already is the fallback, its failure ends the
    // build.
    if (error && name_ != kFallbackFontName) {
        log("Не удалось создать шрифт %s (ошибка %08X). Пробуем шрифт по умолчанию (Tahoma).\n", name_.c_str(),
            static_cast<unsigned>(error));
        file = match_face(kFallbackFontName, false);
        FaceHandle fallback;
        error = fallback.open(file.path, file.index);
    }
    // Family and file are recorded only after every glyph compiled.
    if (!error && build_glyphs(file.path, file.index, error)) {
        face_family_ = file.family;
        face_file_ = file.path;
        return;
    }
    log("Не удалось создать дисплейные списки для шрифта %s (ошибка %08X)\n", name_.c_str(),
        static_cast<unsigned>(error));
    // On failure, the reserved lists are deleted and the metrics zeroed, so labels draw nothing
    // and measure width 0.
    glDeleteLists(list_base_, kFontGlyphCount);
    list_base_ = 0;
    glyphs_ = {};
}

bool FONT::build_glyphs(const std::string& file, int index, int& error) {
    FaceHandle handle;
    if ((error = handle.open(file, index)) != 0) return false;
    FT_Face face = handle.face();
    GlyphTessellator tessellator;
    if (!tessellator.ok()) {
        error = GLU_OUT_OF_MEMORY;
        return false;
    }
    const double em = face->units_per_EM;
    // Drains earlier errors, so the check after the loop sees only errors from compiling the
    // glyphs.
    while (glGetError() != GL_NO_ERROR) {
    }

    // Every code gets a list, even an empty one, so calling the lists of any byte string reaches a
    // compiled list.
    for (uint32_t code = 0; code < kFontGlyphCount; ++code) {
        GLYPH_METRICS metrics{};
        std::vector<Contour> contours;
        if (const char32_t point = font_code_point(static_cast<unsigned char>(code))) {
            const FT_UInt glyph_index = FT_Get_Char_Index(face, point);
            // Unscaled outlines come in font units; dividing by the em size below gives em units.
            const FT_Int32 flags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
            if (FT_Load_Glyph(face, glyph_index, flags) == 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
                FT_Outline& outline = face->glyph->outline;
                // The advance is read before the outline check, so a blank glyph such as the space
                // still moves the pen.
                metrics.advance_x = static_cast<float>(face->glyph->metrics.horiAdvance / em);
                if (outline.n_points > 0) {
                    FT_BBox box{};
                    FT_Outline_Get_BBox(&outline, &box);
                    metrics.black_box_x = static_cast<float>((box.xMax - box.xMin) / em);
                    metrics.black_box_y = static_cast<float>((box.yMax - box.yMin) / em);
                    metrics.origin_x = static_cast<float>(box.xMin / em);
                    // origin_y is the top of the black box, giving the upper-left corner together
                    // with origin_x.
                    metrics.origin_y = static_cast<float>(box.yMax / em);
                    OutlineFlattener flattener(em);
                    // If decomposition fails, the glyph keeps its metrics and compiles with no
                    // shape.
                    if (flattener.run(outline)) contours = std::move(flattener.contours());
                }
            }
        }
        glyphs_[code] = metrics;

        glNewList(list_base_ + code, GL_COMPILE);
        // This normal is for lighting and faces +z, like the tessellator's normal.
        glNormal3f(0, 0, 1);
        tessellator.fill(contours);
        // The advance follows the shape, so the next glyph's list starts where this one ends.
        // advance_y is never set here and stays 0.
        glTranslatef(metrics.advance_x, metrics.advance_y, 0);
        glEndList();
    }
    if (tessellator.error()) {
        error = static_cast<int>(tessellator.error());
        return false;
    }
    const GLenum gl_error = glGetError();
    if (gl_error != GL_NO_ERROR) {
        error = static_cast<int>(gl_error);
        return false;
    }
    return true;
}

FONT_REGISTRY::~FONT_REGISTRY() { clear(); }

FONT* FONT_REGISTRY::get(const std::string& name) {
    std::lock_guard<std::mutex> guard(mutex_);
    // operator[] makes an empty entry for a new name, filled just below. The map owns the font, so
    // the returned pointer stays valid until clear.
    std::unique_ptr<FONT>& font = fonts_[name];
    if (!font) {
        log("Подготовка шрифта %s\n", name.c_str());
        font = std::make_unique<FONT>(name);
    }
    // Called on every request, so a font created without a current context gets built by the first
    // caller that has one. After that, build returns at once.
    font->build();
    return font.get();
}

void FONT_REGISTRY::clear() {
    std::lock_guard<std::mutex> guard(mutex_);
    // Destroying the fonts deletes their lists, which needs a context sharing them to be current.
    fonts_.clear();
}

}  // namespace tess
