/*
 * Copies a door system field by field between the application's form and the engine's fixed-size
 * record. The name is the only field that changes form: UTF-8 in the application, a NUL-terminated
 * UTF-16 array in the record. Every number is copied unchanged, and the board and glass deductions
 * map to four fields each.
 */
#include "core/DoorSystemConversion.h"

#include <QString>

#include <algorithm>
#include <iterator>

namespace DoorSystemConversion {

tess_door_system toEngine(const DoorSystem& system) {
    // Zero-initialised, so every unit of the name array past the copied text stays NUL.
    tess_door_system out{};
    // The name is cut at a whole character, leaving room for the terminating NUL.
    const std::u16string name = QString::fromStdString(system.name).left(std::size(out.name) - 1).toStdU16String();
    std::copy(name.begin(), name.end(), out.name);
    out.overlap = system.overlap;
    out.handle_width = system.handleWidth;
    out.top_height = system.topHeight;
    out.bottom_height = system.bottomHeight;
    out.divider_height = system.dividerHeight;
    out.handle_cut = system.handleCut;
    out.rail_cut = system.railCut;
    out.divider_cut = system.dividerCut;
    out.board_width = system.board.width;
    out.board_top = system.board.top;
    out.board_bottom = system.board.bottom;
    out.board_divider = system.board.divider;
    out.glass_width = system.glass.width;
    out.glass_top = system.glass.top;
    out.glass_bottom = system.glass.bottom;
    out.glass_divider = system.glass.divider;
    return out;
}

DoorSystem fromEngine(const tess_door_system& in) {
    DoorSystem system;
    // The name ends at the first NUL. Without one, the whole array is taken.
    const auto end = std::find(std::begin(in.name), std::end(in.name), u'\0');
    // The length is passed explicitly, so the conversion never reads beyond the array.
    system.name = QString::fromUtf16(in.name, static_cast<qsizetype>(end - std::begin(in.name))).toStdString();
    system.overlap = in.overlap;
    system.handleWidth = in.handle_width;
    system.topHeight = in.top_height;
    system.bottomHeight = in.bottom_height;
    system.dividerHeight = in.divider_height;
    system.handleCut = in.handle_cut;
    system.railCut = in.rail_cut;
    system.dividerCut = in.divider_cut;
    // The four values are in the order width, top, bottom, divider.
    system.board = {in.board_width, in.board_top, in.board_bottom, in.board_divider};
    system.glass = {in.glass_width, in.glass_top, in.glass_bottom, in.glass_divider};
    return system;
}

}  // namespace DoorSystemConversion
