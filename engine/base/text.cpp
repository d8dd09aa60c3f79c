// Text helpers: encodings, formatting and path splitting.
#include "base/text.h"

#include <array>
#include <cstdio>
#include <vector>

namespace tess {

namespace {

// Chooses the byte count from the code point's range and spreads its bits over a lead byte and
// 6-bit continuation bytes; for example U+0416 (below 0x800) gives 0xC0|0x10 = 0xD0, then
// 0x80|0x16 = 0x96.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, 0 when it is not valid UTF-8
// (overlong forms, surrogates and values above U+10FFFF are invalid).
size_t decode_utf8(std::string_view text, size_t i, char32_t& c) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    size_t length;
    char32_t min;
    // The lead byte fixes the sequence length, the payload bits it carries and the smallest value
    // that length may encode.
    if (b0 < 0x80) {
        c = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is rejected rather than read past its end.
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        // Every continuation byte must have the form 10xxxxxx; anything else makes the whole
        // sequence invalid.
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms: the bytes C0 80 decode to 0, which is below 0x80, so
    // they give length 0.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

// Windows-1251 code points of the bytes 0x80..0xFF (0x98 is unassigned and maps to U+FFFD).
constexpr std::array<char16_t, 64> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

char32_t cp1251_to_unicode(unsigned char b) {
    if (b < 0x80) return b;
    // For example, byte 0xC6 gives 0x0410 + 6 = U+0416.
    if (b >= 0xC0) return 0x0410 + (b - 0xC0);  // А..я are contiguous
    // Only bytes 0x80..0xBF reach this line, so the index always lies in 0..63.
    return kCp1251High[b - 0x80];
}

}  // namespace

std::string utf16_to_utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate followed by a low one combines into one code point: 0xD83D then 0xDE00
        // give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the second unit is consumed.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate
        }
        append_utf8(out, c);
    }
    return out;
}

std::u16string utf8_to_utf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        size_t length = decode_utf8(text, i, c);
        // An invalid byte becomes one U+FFFD and decoding resumes at the very next byte, so each
        // bad byte yields exactly one replacement.
        if (length == 0) {
            c = 0xFFFD;
            length = 1;
        }
        i += length;
        // Code points beyond U+FFFF are split back into a surrogate pair, reversing the
        // combination in utf16_to_utf8.
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string from_wide(const char16_t* text) {
    if (!text) return {};
    return utf16_to_utf8(std::u16string_view(text));
}

void copy_to_wide(std::string_view text, char16_t* buffer, int capacity) {
    if (!buffer || capacity < 1) return;
    const std::u16string wide = utf8_to_utf16(text);
    // One unit stays free for the terminator, so a capacity of 1 writes only the terminator.
    size_t count = std::min(wide.size(), static_cast<size_t>(capacity - 1));
    // The check applies only when the text was cut short; a kept high surrogate whose partner fell
    // outside the buffer is dropped as well.
    if (count > 0 && count < wide.size() && wide[count - 1] >= 0xD800 && wide[count - 1] <= 0xDBFF)
        --count;
    wide.copy(buffer, count);
    buffer[count] = 0;
}

bool is_valid_utf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        char32_t c;
        const size_t length = decode_utf8(bytes, i, c);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string decode_external_text(std::string_view bytes) {
    // If any byte fails UTF-8 validation, the whole text is decoded as Windows-1251 byte by byte,
    // so text that is partly UTF-8 is not recovered in pieces.
    if (is_valid_utf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) append_utf8(out, cp1251_to_unicode(b));
    return out;
}

// Formats in two passes: the first measures the output, the second writes it into a string of
// exactly that length.
std::string format_va(const char* fmt, va_list args) {
    va_list copy;
    // The measuring pass consumes the va_list it is given, so it works on a copy and `args` stays
    // intact for the writing pass.
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // A formatting error (a negative count) and an empty result both give an empty string.
    if (needed <= 0) return {};
    std::string out(static_cast<size_t>(needed), '\0');
    // The size passed is one more than the text, so vsnprintf's terminator lands in the slot
    // std::string keeps after its last character.
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    return out;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = format_va(fmt, args);
    va_end(args);
    return out;
}

bool equals_ignore_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only A-Z are lowered; the bytes of non-ASCII letters must match exactly.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

PathParts split_path(std::string_view path) {
    PathParts parts;
    // The last separator of either kind splits the path: "C:\a\b.tar.gz" gives directory "C:\a\",
    // name "b.tar" and extension ".gz", with the drive left empty.
    const size_t slash = path.find_last_of("/\\");
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (slash != std::string_view::npos) parts.directory = std::string(path.substr(0, slash + 1));
    // The dot is looked for in the file name only, so "dir.v2/readme" has no extension; ".hidden"
    // gives an empty name and the extension ".hidden".
    const size_t dot = file.find_last_of('.');
    if (dot == std::string_view::npos) {
        parts.name = std::string(file);
    } else {
        parts.name = std::string(file.substr(0, dot));
        parts.extension = std::string(file.substr(dot));
    }
    return parts;
}

std::string join_path(std::string_view directory, std::string_view name) {
    std::string out(directory);
    // A separator is added only between a non-empty directory and the name, so join_path("", "a")
    // gives "a".
    if (!out.empty() && out.back() != '/' && out.back() != '\\') out += '/';
    out += name;
    return out;
}

std::string normalise_separators(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

}  // namespace tess
