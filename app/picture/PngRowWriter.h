// Writes a PNG straight from a picture held as rows of 4-byte pixels, bottom row first (the way
// OpenGL reads them back), without a second copy of the picture: the largest export is 256 MB.
#pragma once

class QIODevice;

namespace PngRowWriter {

// Writes width x height pixels of red, green, blue and an ignored fourth byte, the bottom row
// first, to out as an opaque 8-bit RGB PNG. False when the size is invalid or a write fails.
bool writeBottomUp(QIODevice& out, const unsigned char* pixels, int width, int height);

}  // namespace PngRowWriter
