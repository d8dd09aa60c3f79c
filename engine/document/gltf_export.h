// The binary glTF 2.0 export (.glb): one self-contained file holding the meshes the geometry nodes
// captured (the same ones the Collada export writes), their materials and the texture images.
//
// Metres, right-handed with +Y up and the wardrobe's front facing +Z; the carcass stands on y = 0.
// Mesh positions are the captured local positions scaled to metres; each node's matrix is its world
// matrix with the translation in metres. The structure follows the Collada document: a mesh per
// capture (shared by the nodes that share it), a primitive per run of batches with the same mode,
// material and vertex attributes, a material per captured material, a node per export entry under
// one "wardrobe" node, named as in Collada.
#pragma once

#include <string>
#include <vector>

#include "geometry/geometry.h"

namespace tess {

class PROJECT;

// The bytes of the file for an export list whose world matrices already stand the carcass on
// y = 0 (in millimetres). Empty when the file would exceed the container's 4 GiB limit.
std::string build_glb(const ExportList& entries);

// Writes the project's current wardrobe, doors included, through a temporary file renamed over
// `path`. On failure logs one line, leaves no new file (and an existing one as it was) and
// returns false.
bool export_project_gltf(PROJECT& project, const std::string& path);

// The image bytes embedded for a texture's source file: a JPEG file as it is; other images
// re-encoded as JPEG, or kept (PNG) or encoded as PNG when some pixel is not fully opaque. Empty
// when the file cannot be decoded. `mime_type` receives "image/jpeg" or "image/png".
std::vector<unsigned char> embedded_image(const std::vector<unsigned char>& source, std::string& mime_type);

}  // namespace tess
