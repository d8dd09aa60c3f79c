// Display-list names shared by every engine context. The engine installs one allocator while it
// runs; geometry, fonts and models draw their names from it without knowing who owns it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace tess {

inline constexpr size_t kMaxFreeListNames = 65536;

class LIST_NAMES {
public:
    LIST_NAMES() { free_.reserve(kMaxFreeListNames); }

    // One name comes back from the most recently freed ones when there are any; several names are
    // always fresh and consecutive.
    uint32_t allocate(uint32_t count);
    // Keeps the name for reuse (up to kMaxFreeListNames of them).
    void release(uint32_t name);

private:
    std::mutex mutex_;
    uint32_t next_ = 1;
    std::vector<uint32_t> free_;
};

// Makes `names` the allocator of the running engine; null removes it.
void install_list_names(LIST_NAMES* names);

// From the installed allocator: 0 while none is installed (the caller then draws nothing).
uint32_t allocate_list_names(uint32_t count);
// Gives the name back to the installed allocator; nothing while none is installed.
void release_list_name(uint32_t name);

}  // namespace tess
