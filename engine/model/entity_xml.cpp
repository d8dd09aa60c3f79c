// The XML form of an element: the `entity` element of a project file, written and read.
#include <tinyxml2.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "base/number_text.h"
#include "base/text.h"
#include "geometry/geometry.h"
#include "model/entity.h"

namespace tess {

namespace {

// The anchor and children names are indexed by the side constants, and the bounds names are paired
// with kBoundsFields, so each array's order must follow that numbering.
constexpr std::array<const char*, 4> kBoundsNames{"aabb_left", "aabb_top", "aabb_right", "aabb_bottom"};
constexpr std::array<const char*, 4> kAnchorNames{"anchor_left", "anchor_top", "anchor_right", "anchor_bottom"};
constexpr std::array<const char*, 4> kChildrenNames{"children_left", "children_top", "children_right",
                                                    "children_bottom"};

// These member pointers let one loop write and read all four bounds under the matching
// kBoundsNames entry.
double Box::*const kBoundsFields[4] = {&Box::left, &Box::top, &Box::right, &Box::bottom};

void set_text(tinyxml2::XMLElement& element, const char* name, const std::string& value) {
    element.SetAttribute(name, value.c_str());
}

// The attribute's number; 0 when it is missing or not a number.
double read_double(const tinyxml2::XMLElement& element, const char* name) {
    const char* text = element.Attribute(name);
    return text ? parse_double(text).value_or(0) : 0;
}

// A signed 32-bit reading of a decimal id: 4294967295 wraps to -1 as "%d" would. Missing reads as
// 0; text that is no number at all reads as -1 (none).
int read_anchor_id(const tinyxml2::XMLElement& element, const char* name) {
    const char* text = element.Attribute(name);
    if (!text) return 0;
    char* end = nullptr;
    errno = 0;
    // An empty pointer range or ERANGE yields -1. Otherwise only the low 32 bits are kept, so
    // "4294967295" and "-1" both read as -1 and "4294967296" reads as 0.
    const long long value = std::strtoll(text, &end, 10);
    if (end == text) return -1;
    if (errno == ERANGE) return -1;
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// Runs of decimal digits in the text; anything else separates. Values too large saturate.
std::vector<long long> digit_runs(const char* text, size_t max_runs) {
    std::vector<long long> runs;
    if (!text) return runs;
    for (const char* p = text; *p && runs.size() < max_runs;) {
        if (!std::isdigit(static_cast<unsigned char>(*p))) {
            ++p;
            continue;
        }
        long long value = 0;
        for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
            value = value > 100000000000LL ? value : value * 10 + (*p - '0');
        runs.push_back(value);
    }
    return runs;
}

std::vector<ENTITY*> read_children(const tinyxml2::XMLElement& element, const char* name, const IdMap& map) {
    std::vector<ENTITY*> list;
    const char* text = element.Attribute(name);
    // The first run is the count that children_text writes before the colon, and a count of 0 or a
    // missing attribute gives an empty list.
    const std::vector<long long> count = digit_runs(text, 1);
    if (count.empty() || count[0] == 0) return list;
    // Never more ids than the text can hold, whatever the count claims.
    const std::vector<long long> runs = digit_runs(text, static_cast<size_t>(std::min<long long>(count[0], 1 << 20)) + 1);
    for (size_t i = 1; i < runs.size(); ++i) {
        // Ids that are too large or absent from the map are dropped, so the list can be shorter
        // than the count.
        if (runs[i] > INT32_MAX) continue;
        if (ENTITY* child = find_in_map(map, static_cast<int>(runs[i]))) list.push_back(child);
    }
    return list;
}

std::string children_text(const std::vector<ENTITY*>& list) {
    // This writes the form "2: 14 15 " that read_children expects: the count first, then each id
    // followed by a space.
    std::string text = format("%d: ", static_cast<int>(list.size()));
    for (const ENTITY* child : list) text += format("%d ", child->id);
    return text;
}

}  // namespace

void ENTITY::save_xml_head(tinyxml2::XMLElement& element) const {
    set_text(element, "typeid", format("%u", static_cast<unsigned>(kind)));
    set_text(element, "id", format("%u", static_cast<unsigned>(id)));
}

void ENTITY::save_xml_tail(tinyxml2::XMLElement& element, TextureList& textures) const {
    set_text(element, "name", name);
    for (int i = 0; i < 4; ++i) set_text(element, kBoundsNames[i], format_double(bounds.*kBoundsFields[i]));
    for (int side : kSides) {
        // A missing anchor is written as 4294967295, which read_anchor_id wraps back to -1 and
        // therefore to no anchor.
        const unsigned anchor_id = anchors[side] ? static_cast<unsigned>(anchors[side]->id) : 4294967295u;
        set_text(element, kAnchorNames[side], format("%u", anchor_id));
    }
    for (int side : kSides) set_text(element, kChildrenNames[side], children_text(children[side]));
    if (GEOMETRY* g = geometry()) g->save_xml(*element.InsertNewChildElement("geometry"), textures);
}

void ENTITY::save_xml(tinyxml2::XMLElement& element, TextureList& textures) const {
    // The base element has no attributes of its own, so head and tail follow each other directly.
    save_xml_head(element);
    save_xml_tail(element, textures);
}

void ENTITY::load_xml(const tinyxml2::XMLElement& element, const IdMap& map, TEXTURE_REGISTRY* textures) {
    const char* text_name = element.Attribute("name");
    name = text_name ? decode_external_text(text_name) : std::string();
    for (int i = 0; i < 4; ++i) bounds.*kBoundsFields[i] = read_double(element, kBoundsNames[i]);
    for (int side : kSides) {
        const int anchor_id = read_anchor_id(element, kAnchorNames[side]);
        // Only -1 means no anchor. A missing attribute reads as 0 and is looked up as id 0.
        anchors[side] = anchor_id == -1 ? nullptr : find_in_map(map, anchor_id);
    }
    // Anchors and children resolve only through the map, so every element of the file must already
    // be in it before this runs.
    for (int side : kSides) children[side] = read_children(element, kChildrenNames[side], map);
    if (GEOMETRY* g = geometry()) g->load_xml(element.FirstChildElement("geometry"), textures);
    // This rebuilds only this element's geometry, leaving its children at their own loaded bounds.
    update(false);
}

}  // namespace tess
