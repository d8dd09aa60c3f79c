// Label fonts: the glyph outlines of an installed face, tessellated into 256 consecutive display
// lists (one per character code) with the glyph metrics in em units, and the workspace's registry
// that keeps one font per face name for the life of the engine.
//
// Character codes are Windows-1251: codes 0-127 are ASCII, 128-255 the Cyrillic code page (Cyrillic
// letters at 0xC0-0xFF, punctuation and the remaining Cyrillic letters at 0x80-0xBF), so a narrow
// label text addresses Russian glyphs byte by byte. Control codes (0-31, 127) and the unassigned
// code 0x98 have empty lists and zero metrics; a character the face lacks draws its missing-glyph
// shape.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace tess {

inline constexpr const char* kDefaultFontName = "Arial";
inline constexpr const char* kFallbackFontName = "Tahoma";
inline constexpr uint32_t kFontGlyphCount = 256;

// Metrics of one glyph in em units (the face's em square is 1 × 1, y up, origin on the baseline):
// size of the black box (the tight bounds of the outline), the black box's upper-left corner
// relative to the glyph origin, and the step from this glyph's origin to the next one's.
struct GLYPH_METRICS {
    float black_box_x = 0;
    float black_box_y = 0;
    float origin_x = 0;
    float origin_y = 0;
    float advance_x = 0;
    float advance_y = 0;
};

// One label font. Each glyph list draws the glyph as filled polygons in the plane z = 0 (em units)
// and then translates by the glyph's advance, so calling the lists of a text in turn lays it out.
class FONT {
public:
    explicit FONT(std::string name);
    ~FONT();  // deletes the 256 lists (needs the context that shares them to be current)
    FONT(const FONT&) = delete;
    FONT& operator=(const FONT&) = delete;

    const std::string& name() const { return name_; }
    // First of the 256 list names, 0 without lists (labels then draw nothing).
    uint32_t list_base() const { return list_base_; }
    bool has_lists() const { return list_base_ != 0; }
    const GLYPH_METRICS& glyph(unsigned char code) const { return glyphs_[code]; }
    // The face the name resolved to: family name and file; empty when none could be opened.
    const std::string& face_family() const { return face_family_; }
    const std::string& face_file() const { return face_file_; }

    // Sum of the black-box widths of the text's glyphs, em units.
    double black_box_width(std::string_view text) const;
    // Calls the glyph lists of the text's bytes; nothing without lists.
    void draw_text(std::string_view text) const;

    // Reserves the list names, resolves the face and compiles the glyphs (once; later calls do
    // nothing). Needs an OpenGL context current on the calling thread.
    void build();
    bool built() const { return built_; }

private:
    bool build_glyphs(const std::string& file, int index, int& error);

    std::string name_;
    uint32_t list_base_ = 0;
    std::array<GLYPH_METRICS, kFontGlyphCount> glyphs_{};
    std::string face_family_;
    std::string face_file_;
    bool built_ = false;
};

// The workspace's fonts, one per face name. Thread-safe: scene threads and the host thread ask
// for fonts with their own (list-sharing) contexts current.
class FONT_REGISTRY {
public:
    FONT_REGISTRY() = default;
    ~FONT_REGISTRY();
    FONT_REGISTRY(const FONT_REGISTRY&) = delete;
    FONT_REGISTRY& operator=(const FONT_REGISTRY&) = delete;

    // The font of that name, created on first use. Its lists are built on the first call made
    // while an OpenGL context is current; before that it has metrics of zero and no lists.
    FONT* get(const std::string& name);
    void clear();

private:
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<FONT>> fonts_;
};

// Unicode code point drawn for a label character code (Windows-1251); 0 for control codes and
// codes without a character.
char32_t font_code_point(unsigned char code);

}  // namespace tess
