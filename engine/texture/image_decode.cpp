// Texture image decoding: JPEG through libjpeg, PNG through libpng, uncompressed BMP read here.
//
// Every decoder reads the image size from the header first; pixel memory is only allocated for
// sizes within the limits below. libjpeg reports errors by calling an error exit that must not
// return: it jumps back to a setjmp taken in one of the small jpeg_* step functions, which hold
// nothing that needs destroying, so the jump never crosses a C++ frame owning a resource.
#include "texture/image_decode.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <iterator>
#include <new>

namespace tess {

namespace {

// Images with more pixels are refused before decoding, so that a small hostile file cannot make
// the decoder allocate gigabytes (2^27 pixels are 512 MiB of RGBA).
constexpr long long kMaxPixels = 1LL << 27;
constexpr long long kMaxSide = 65536;

bool size_allowed(long long width, long long height, std::string& reason) {
    if (width <= 0 || height <= 0) {
        reason = "empty image";
        return false;
    }
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
        reason = "image too large";
        return false;
    }
    return true;
}

// Pixel memory for a checked size; nothing when it cannot be had.
std::optional<DecodedImage> allocate_image(int width, int height, std::string& reason) {
    DecodedImage image;
    image.width = width;
    image.height = height;
    try {
        image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
        return std::nullopt;
    }
    return image;
}

// ---- JPEG ---------------------------------------------------------------------------------------

struct JpegErrors {
    jpeg_error_mgr manager;  // first, so that the decoder's pointer to it is one to this
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpeg_fail(j_common_ptr info) {
    JpegErrors* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (level -1) mean corrupt or truncated data that the decoder would patch over with grey
// rows or a guessed code; such a file is refused. Trace messages (level >= 0) are ignored.
void jpeg_message(j_common_ptr info, int level) {
    if (level < 0) jpeg_fail(info);
}

// One decompressor with its error handler; destroyed with its owner.
struct JpegState {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    bool created = false;

    JpegState() = default;
    JpegState(const JpegState&) = delete;
    JpegState& operator=(const JpegState&) = delete;
    ~JpegState() {
        if (created) jpeg_destroy_decompress(&info);
    }
};

// Later scans of a multi-scan file are read once decoding has begun, where libjpeg would fill an
// undefined table with the standard one. Empty tables in the free slots make such a scan fail
// with a bad-code warning instead; a table that a DHT segment defines later overwrites its slot.
void fill_undefined_tables(jpeg_decompress_struct& info) {
    for (JHUFF_TBL** slot : {info.dc_huff_tbl_ptrs, info.ac_huff_tbl_ptrs})
        for (int i = 0; i < NUM_HUFF_TBLS; ++i)
            if (!slot[i]) {
                slot[i] = jpeg_alloc_huff_table(reinterpret_cast<j_common_ptr>(&info));
                std::fill(std::begin(slot[i]->bits), std::end(slot[i]->bits), 0);
                std::fill(std::begin(slot[i]->huffval), std::end(slot[i]->huffval), 0);
            }
}

// The steps below each take their own setjmp. They must stay free of locals with destructors.

bool jpeg_read_header_step(JpegState& state, std::span<const std::uint8_t> bytes) {
    state.info.err = jpeg_std_error(&state.errors.manager);
    state.errors.manager.error_exit = jpeg_fail;
    state.errors.manager.emit_message = jpeg_message;
    if (setjmp(state.errors.jump)) return false;
    jpeg_create_decompress(&state.info);
    state.created = true;
    jpeg_mem_src(&state.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&state.info, TRUE);
    return true;
}

bool jpeg_start_step(JpegState& state) {
    if (setjmp(state.errors.jump)) return false;
    fill_undefined_tables(state.info);
    jpeg_start_decompress(&state.info);
    return true;
}

// Reads every output row into `pixels` (rows of output_width × 4 bytes) and the rest of the file.
bool jpeg_read_rows_step(JpegState& state, std::uint8_t* pixels) {
    if (setjmp(state.errors.jump)) return false;
    const size_t row_bytes = static_cast<size_t>(state.info.output_width) * 4;
    while (state.info.output_scanline < state.info.output_height) {
        JSAMPROW row = pixels + row_bytes * state.info.output_scanline;
        jpeg_read_scanlines(&state.info, &row, 1);
    }
    jpeg_finish_decompress(&state.info);
    return true;
}

// The Huffman tables the first scan needs must have been defined before it. (libjpeg would
// otherwise substitute the standard tables, a convenience for motion-JPEG frames that is wrong
// for any other file.)
bool first_scan_tables_defined(const jpeg_decompress_struct& info) {
    const auto defined = [](JHUFF_TBL* const* tables, int number) {
        return number >= 0 && number < NUM_HUFF_TBLS && tables[number] != nullptr;
    };
    // A progressive scan codes either DC or AC coefficients; refining DC bits needs no table.
    const bool dc_scan = info.Ss == 0;
    const bool needs_dc = !info.progressive_mode || (dc_scan && info.Ah == 0);
    const bool needs_ac = !info.progressive_mode || !dc_scan;
    for (int i = 0; i < info.comps_in_scan; ++i) {
        const jpeg_component_info& component = *info.cur_comp_info[i];
        if (needs_dc && !defined(info.dc_huff_tbl_ptrs, component.dc_tbl_no)) return false;
        if (needs_ac && !defined(info.ac_huff_tbl_ptrs, component.ac_tbl_no)) return false;
    }
    return true;
}

// Adobe's CMYK as libjpeg hands it over (inverted ink amounts) into RGBA, in place.
void cmyk_to_rgba(std::vector<std::uint8_t>& pixels) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned k = pixels[i + 3];
        for (size_t c = 0; c < 3; ++c) pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * k + 127) / 255);
        pixels[i + 3] = 255;
    }
}

std::optional<DecodedImage> decode_jpeg(std::span<const std::uint8_t> bytes, std::string& reason) {
    JpegState state;
    const auto failed = [&]() -> std::optional<DecodedImage> {
        reason = state.errors.message;
        return std::nullopt;
    };
    if (!jpeg_read_header_step(state, bytes)) return failed();
    // Arithmetic decoding reads past the end of the data as zeros without a warning, so a file of
    // a few hundred bytes declaring a huge image keeps the decoder busy for seconds.
    if (state.info.arith_code) {
        reason = "arithmetic-coded JPEG not supported";
        return std::nullopt;
    }
    if (!first_scan_tables_defined(state.info)) {
        reason = "scan uses an undefined Huffman table";
        return std::nullopt;
    }
    if (!size_allowed(state.info.image_width, state.info.image_height, reason)) return std::nullopt;

    const bool cmyk = state.info.jpeg_color_space == JCS_CMYK || state.info.jpeg_color_space == JCS_YCCK;
    state.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    if (!jpeg_start_step(state)) return failed();
    if (state.info.output_components != 4 || !size_allowed(state.info.output_width, state.info.output_height, reason)) {
        if (reason.empty()) reason = "unexpected output format";
        return std::nullopt;
    }
    std::optional<DecodedImage> image = allocate_image(static_cast<int>(state.info.output_width),
                                                       static_cast<int>(state.info.output_height), reason);
    if (!image) return std::nullopt;
    if (!jpeg_read_rows_step(state, image->pixels.data())) return failed();
    if (cmyk) cmyk_to_rgba(image->pixels);
    return image;
}

// ---- PNG ----------------------------------------------------------------------------------------

// libpng's simplified interface handles its errors inside the library and reports them in the
// image's message.
std::optional<DecodedImage> decode_png(std::span<const std::uint8_t> bytes, std::string& reason) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    struct Release {
        png_image& png;
        ~Release() { png_image_free(&png); }
    } release{png};
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        reason = png.message;
        return std::nullopt;
    }
    if (!size_allowed(png.width, png.height, reason)) return std::nullopt;
    png.format = PNG_FORMAT_RGBA;
    std::optional<DecodedImage> image =
        allocate_image(static_cast<int>(png.width), static_cast<int>(png.height), reason);
    if (!image) return std::nullopt;
    if (!png_image_finish_read(&png, nullptr, image->pixels.data(), 0, nullptr)) {
        reason = png.message;
        return std::nullopt;
    }
    return image;
}

// ---- BMP ----------------------------------------------------------------------------------------

std::uint32_t little_endian(std::span<const std::uint8_t> bytes, size_t at, size_t count) {
    std::uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

// One colour channel of a bit-field pixel, scaled to 0 … 255; `absent` when the mask is empty.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t top = 0;  // the largest value the field can hold

    explicit Channel(std::uint32_t field_mask) : mask(field_mask) {
        if (mask == 0) return;
        shift = std::countr_zero(mask);
        top = (std::uint64_t{1} << std::bit_width(mask >> shift)) - 1;
    }
    std::uint8_t value(std::uint32_t pixel, std::uint8_t absent) const {
        if (mask == 0) return absent;
        return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / top);
    }
};

struct BmpLayout {
    long long width = 0, height = 0;
    bool top_down = false;
    int bits = 0;
    long long pixel_offset = 0;
    std::uint32_t masks[4] = {};  // red, green, blue, alpha for 16 and 32 bits
    std::vector<std::uint8_t> palette;  // 256 × RGB for 1, 4 and 8 bits, zero beyond the file's
};

void set_masks(BmpLayout& layout, std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    layout.masks[0] = red, layout.masks[1] = green, layout.masks[2] = blue, layout.masks[3] = 0;
}

// Reads the headers of an uncompressed BMP (Windows headers of 40 bytes and more, or the 12-byte
// OS/2 header). False with a reason for anything else.
bool read_bmp_layout(std::span<const std::uint8_t> bytes, BmpLayout& layout, std::string& reason) {
    if (bytes.size() < 26) {
        reason = "truncated BMP";
        return false;
    }
    layout.pixel_offset = little_endian(bytes, 10, 4);
    const std::uint32_t header_size = little_endian(bytes, 14, 4);
    std::uint32_t compression = 0, colours_used = 0;
    size_t palette_entry = 4;
    if (header_size == 12) {
        layout.width = little_endian(bytes, 18, 2);
        layout.height = little_endian(bytes, 20, 2);
        layout.bits = static_cast<int>(little_endian(bytes, 24, 2));
        palette_entry = 3;
    } else if (header_size >= 40 && header_size <= 124 && header_size != 64) {
        if (bytes.size() < 14 + 40) {
            reason = "truncated BMP";
            return false;
        }
        layout.width = static_cast<std::int32_t>(little_endian(bytes, 18, 4));
        layout.height = static_cast<std::int32_t>(little_endian(bytes, 22, 4));
        layout.bits = static_cast<int>(little_endian(bytes, 28, 2));
        compression = little_endian(bytes, 30, 4);
        colours_used = little_endian(bytes, 46, 4);
    } else {
        reason = "unsupported BMP header";
        return false;
    }
    layout.top_down = layout.height < 0;
    layout.height = layout.top_down ? -layout.height : layout.height;
    if (!size_allowed(layout.width, layout.height, reason)) return false;

    const int bits = layout.bits;
    if (compression == 0) {
        if (bits == 16) set_masks(layout, 0x7C00, 0x03E0, 0x001F);
        if (bits == 32) set_masks(layout, 0xFF0000, 0xFF00, 0xFF);
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
            reason = "unsupported BMP bit depth";
            return false;
        }
    } else if ((compression == 3 || compression == 6) && (bits == 16 || bits == 32)) {
        // The masks follow a 40-byte header, or are part of a longer one.
        const size_t count = header_size > 40 || compression == 6 ? 4 : 3;
        if (bytes.size() < 54 + 4 * count) {
            reason = "truncated BMP";
            return false;
        }
        for (size_t i = 0; i < count; ++i) layout.masks[i] = little_endian(bytes, 54 + 4 * i, 4);
    } else {
        reason = "unsupported BMP compression";
        return false;
    }

    if (bits <= 8) {
        // Writers leave the number of colours 0 for a full palette, yet some store fewer entries:
        // only those before the pixel array are read, the others are black.
        const size_t start = 14 + header_size;
        const size_t room = layout.pixel_offset > static_cast<long long>(start)
                                ? static_cast<size_t>(layout.pixel_offset) - start
                                : 0;
        size_t count = colours_used == 0 ? size_t{1} << bits : colours_used;
        count = std::min({count, size_t{1} << bits, room / palette_entry});
        if (start + count * palette_entry > bytes.size()) {
            reason = "truncated BMP";
            return false;
        }
        layout.palette.assign(256 * 3, 0);
        for (size_t i = 0; i < count; ++i) {
            const std::uint8_t* entry = bytes.data() + start + i * palette_entry;
            layout.palette[3 * i] = entry[2];
            layout.palette[3 * i + 1] = entry[1];
            layout.palette[3 * i + 2] = entry[0];
        }
    }
    return true;
}

// The pixel array must be complete; only the padding of the last row may be missing.
bool bmp_pixels_present(std::span<const std::uint8_t> bytes, const BmpLayout& layout, long long row_bytes) {
    const long long needed = layout.pixel_offset + row_bytes * (layout.height - 1) + (layout.width * layout.bits + 7) / 8;
    return needed <= static_cast<long long>(bytes.size());
}

void read_bmp_row(const std::uint8_t* row, const BmpLayout& layout, std::uint8_t* out) {
    const int bits = layout.bits;
    const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]), alpha(layout.masks[3]);
    for (long long x = 0; x < layout.width; ++x, out += 4) {
        if (bits <= 8) {
            const long long bit = x * bits;
            const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            std::copy_n(&layout.palette[3 * index], 3, out);
            out[3] = 255;
        } else if (bits == 24) {
            const std::uint8_t* p = row + 3 * x;
            out[0] = p[2], out[1] = p[1], out[2] = p[0], out[3] = 255;
        } else {
            const std::uint32_t pixel = little_endian(std::span(row + x * (bits / 8), bits / 8), 0, bits / 8);
            out[0] = red.value(pixel, 0), out[1] = green.value(pixel, 0), out[2] = blue.value(pixel, 0);
            out[3] = alpha.value(pixel, 255);
        }
    }
}

std::optional<DecodedImage> decode_bmp(std::span<const std::uint8_t> bytes, std::string& reason) {
    BmpLayout layout;
    if (!read_bmp_layout(bytes, layout, reason)) return std::nullopt;
    const long long row_bytes = (layout.width * layout.bits + 31) / 32 * 4;
    if (!bmp_pixels_present(bytes, layout, row_bytes)) {
        reason = "truncated BMP";
        return std::nullopt;
    }
    std::optional<DecodedImage> image =
        allocate_image(static_cast<int>(layout.width), static_cast<int>(layout.height), reason);
    if (!image) return std::nullopt;
    for (long long y = 0; y < layout.height; ++y) {
        const long long file_row = layout.top_down ? y : layout.height - 1 - y;
        read_bmp_row(bytes.data() + layout.pixel_offset + file_row * row_bytes, layout,
                     image->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(layout.width) * 4);
    }
    return image;
}

bool starts_with(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

}  // namespace

std::optional<DecodedImage> decode_image_rgba(std::span<const std::uint8_t> file_bytes, std::string& reason) {
    reason.clear();
    if (file_bytes.empty()) {
        reason = "no data";
        return std::nullopt;
    }
    if (starts_with(file_bytes, {0xFF, 0xD8})) return decode_jpeg(file_bytes, reason);
    if (starts_with(file_bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return decode_png(file_bytes, reason);
    if (starts_with(file_bytes, {'B', 'M'})) return decode_bmp(file_bytes, reason);
    reason = "unknown image type";
    return std::nullopt;
}

}  // namespace tess
