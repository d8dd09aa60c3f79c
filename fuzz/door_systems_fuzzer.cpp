// Fuzzes the reader of the door systems file: any bytes given to DoorSystemList::parse. Systems
// that read are written again, and their text must read back to the same systems and text.
#include "core/DoorSystemList.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<DoorSystem> systems;
    DoorSystemList::Error error;
    if (!DoorSystemList::parse(std::string_view(reinterpret_cast<const char*>(data), size), systems, error)) {
        if (error.line < 1 || error.problem == DoorSystemList::Problem::None) std::abort();
        return 0;
    }
    const std::string text = DoorSystemList::text(systems);
    std::vector<DoorSystem> again;
    if (!DoorSystemList::parse(text, again, error) || DoorSystemList::text(again) != text || again.size() != systems.size())
        std::abort();
    for (const DoorSystem& system : systems) {
        if (system.name.empty() || system.overlap < 0 || system.railCut < 0 || system.glass.divider < 0) std::abort();
    }
    return 0;
}
