// The COLLADA 1.4.1 export: the document built from the meshes the geometry nodes captured when
// they compiled their display lists, so that the file shows exactly what the scene draws.
// Millimetres; the carcass stands on y = 0 with Y up.
#pragma once

#include <string>
#include <vector>

#include "geometry/geometry.h"

namespace tinyxml2 {
class XMLDocument;
}

namespace tess {

class RASTER;
class WARDROBE;

// The export list of a wardrobe: every element's nodes in list order (doors included), then the
// back panel, then the boards of the side sections that exist. Uses the current export matrix.
ExportList collect_wardrobe_export(const WARDROBE& wardrobe);

// Builds the document of an export list into an empty `document` and returns the textures its
// images refer to, in order, each once (their files belong beside the document). `timestamp` is
// the UTC date and time written as the asset's creation and modification ("2024-05-01T12:00:00Z").
std::vector<const RASTER*> build_collada_document(const ExportList& entries, tinyxml2::XMLDocument& document,
                                                  const std::string& timestamp);

// The bytes of the file: the UTF-8 byte-order mark, the XML declaration line and the document
// indented by four blanks per level.
std::string print_collada_document(const tinyxml2::XMLDocument& document);

// A name or identifier made usable in the document: valid UTF-8 (bytes that are not are read as
// Windows-1251) and an XML NCName (characters outside the ASCII letters, digits, '-', '_', '.',
// the Latin-1 letters and the Russian letters become '_'; a leading '_' is added when the name
// would not start with a letter).
std::string collada_name(const std::string& name);

}  // namespace tess
