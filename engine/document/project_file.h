// The project file (*.wprj): a compact XML document without declaration whose root `workspace`
// holds the current wardrobe and the textures it uses. Also the safe replacement of a file on
// disk that saving relies on.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "base/bounds.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace tess {

class WARDROBE;

// The most `entity` elements a project file may hold, walls included. A real wardrobe has a few
// hundred at most (a 3 m carcass full of 16 mm shelves and partitions is in the low thousands);
// beyond this a file is taken for damage or an attack, since its elements would all be built,
// laid out and tested against each other for collisions (quadratic in their number).
inline constexpr int kMaxFileElements = 10000;
// The most elements a design may have before the user adds one of their own: room is left for two
// side sections of the most shelves, the doors and the carcass, so that what is saved loads again.
inline constexpr int kMaxElementsBeforeNew = kMaxFileElements - 2 * bounds::kMaxSectionShelves - 16;

// Fills an empty document: `workspace` (version "1.0") with the wardrobe's `wardrobe` element, then
// `textures` with one `texture` per entry of the list the wardrobe collected while writing itself
// (body, back wall, then each further texture of the elements), skipping entries without texture.
void build_project_document(WARDROBE& wardrobe, tinyxml2::XMLDocument& document);

// The `wardrobe` element of a parsed project document, or null with `reason` set when the
// document has no `workspace` root with a `wardrobe` holding entities for the four carcass walls
// (two of kind WALLH, two of kind WALLV), or holds more than kMaxFileElements entities. The
// wardrobe's own reader decides the rest.
const tinyxml2::XMLElement* find_project_wardrobe(const tinyxml2::XMLDocument& document, std::string& reason);

// How replacing a file ended: `cannot_create` when no temporary file could be made beside the
// target, `failed` when writing, flushing or renaming failed; the target is untouched in both.
enum class ReplaceResult { ok, cannot_create, failed };

// Writes a file through a temporary file in the same folder, flushed to disk and renamed over
// `path`, so that `path` holds either its old content or the complete new one. `write` returns
// false to abandon the file.
ReplaceResult replace_file(const std::string& path, const std::function<bool(std::FILE*)>& write);

// Replaces the file with `bytes` through replace_file; a failure is logged in one line ("cannot
// open" or "write error") and leaves the file as it was.
bool replace_file_with(const std::string& path, const std::string& bytes);

}  // namespace tess
