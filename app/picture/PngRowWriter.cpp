#include "picture/PngRowWriter.h"

#include <QIODevice>

#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <vector>

namespace {

void writeToDevice(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (out->write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) != static_cast<qint64>(length))
        png_error(png, "write failed");
}

void flushNothing(png_structp) {}

// libpng reports errors by jumping back to the setjmp below; nothing with a destructor may live
// between the two, so the rows are set up by the caller.
bool writeRows(QIODevice& out, png_bytepp rows, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, writeToDevice, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_STRIP_FILLER_AFTER, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool PngRowWriter::writeBottomUp(QIODevice& out, const unsigned char* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) return false;
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        // libpng reads the rows only; its row type is not const.
        rows[static_cast<std::size_t>(row)] =
            const_cast<png_bytep>(pixels + rowBytes * static_cast<std::size_t>(height - 1 - row));
    }
    return writeRows(out, rows.data(), width, height);
}
