// Reading and writing the numeric attributes of the model's XML elements: doubles written "%.17g",
// floats "%.8g", and read back as "%lf" reads them, 0 when missing or not a number; whatever the
// C locale.
#pragma once

#include <tinyxml2.h>

#include <cstdint>
#include <cstdlib>

#include "base/number_text.h"

namespace tess {

inline void set_double_attribute(tinyxml2::XMLElement& element, const char* name, double value) {
    element.SetAttribute(name, format_double(value).c_str());
}

inline void set_float_attribute(tinyxml2::XMLElement& element, const char* name, float value) {
    element.SetAttribute(name, format_float(value).c_str());
}

inline double read_double_attribute(const tinyxml2::XMLElement& element, const char* name, double missing = 0) {
    const char* text = element.Attribute(name);
    if (!text) return missing;
    return parse_double(text).value_or(0);
}

// A signed decimal attribute read as a 32-bit integer ("4294967295" wraps to -1); `missing` when
// absent, 0 when it holds no number.
inline int read_int_attribute(const tinyxml2::XMLElement& element, const char* name, int missing = 0) {
    const char* text = element.Attribute(name);
    if (!text) return missing;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text) return 0;
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

}  // namespace tess
