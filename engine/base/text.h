// Text helpers: UTF-16 at the C boundary, UTF-8 inside the engine and in its files, Windows-1251
// accepted when reading bytes that are not valid UTF-8, printf-style formatting, path splitting.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace tess {

std::string utf16_to_utf8(std::u16string_view text);
std::u16string utf8_to_utf16(std::string_view text);

// A null pointer gives an empty string.
std::string from_wide(const char16_t* text);
// Copies text into a buffer of `capacity` UTF-16 units, truncated and always terminated
// (nothing is written when capacity < 1). Never splits a surrogate pair.
void copy_to_wide(std::string_view text, char16_t* buffer, int capacity);

bool is_valid_utf8(std::string_view bytes);
// Text read from a file or the file system: UTF-8 when valid, otherwise decoded as Windows-1251.
std::string decode_external_text(std::string_view bytes);

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format_va(const char* fmt, va_list args);

bool equals_ignore_case(std::string_view a, std::string_view b);  // ASCII letters only

// The four parts of a path: drive (always empty here), directory with its trailing '/',
// file name without extension, extension with its dot. Either separator is accepted.
struct PathParts {
    std::string drive, directory, name, extension;
};
PathParts split_path(std::string_view path);
std::string join_path(std::string_view directory, std::string_view name);
// Turns the separators of a path read from a file ('\' or '/') into '/'.
std::string normalise_separators(std::string_view path);

}  // namespace tess
