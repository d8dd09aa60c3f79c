// Colours across the engine's interface: 0x00RRGGBB (red in bits 16-23); the alpha byte the
// selection query adds is ignored.
#pragma once

#include <QColor>

#include <cstdint>

namespace EngineColor {

inline QColor toColor(std::uint32_t colour) {
    return QColor(static_cast<int>((colour >> 16) & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>(colour & 0xFF));
}

inline std::uint32_t fromColor(const QColor& color) {
    return (static_cast<std::uint32_t>(color.red()) << 16) | (static_cast<std::uint32_t>(color.green()) << 8) |
           static_cast<std::uint32_t>(color.blue());
}

}  // namespace EngineColor
