/*
 * Keeps the binding records handed out as handles. add copies a binding into a heap record, so its
 * address stays fixed however the vector grows, and enters that address in a set so contains
 * answers without a scan. issue scans the records for one with identical values and only falls
 * back to add when none matches. Each member locks the one mutex while it reads or changes the
 * records.
 */
#include "texture/texture_handles.h"

#include <bit>
#include <cstdint>

namespace tess {

namespace {

// Scales are compared bit for bit, so that a NaN read from a file matches itself.
bool same_bits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

bool same_values(const TEXTURE_BINDING& a, const TEXTURE_BINDING& b) {
    return a.texture == b.texture && same_bits(a.scale_x, b.scale_x) && same_bits(a.scale_y, b.scale_y) &&
           same_bits(a.extra_a, b.extra_a) && same_bits(a.extra_b, b.extra_b) && a.flag_a == b.flag_a &&
           a.flag_b == b.flag_b;
}

}  // namespace

const TEXTURE_BINDING* TEXTURE_HANDLES::add(const TEXTURE_BINDING& value) {
    auto record = std::make_unique<TEXTURE_BINDING>(value);
    const TEXTURE_BINDING* added = record.get();
    std::lock_guard guard(mutex_);
    records_.push_back(std::move(record));
    known_.insert(added);
    return added;
}

// The scan's lock is released before add is called, since add locks the same non-recursive mutex
// itself.
const TEXTURE_BINDING* TEXTURE_HANDLES::issue(const TEXTURE_BINDING& value) {
    {
        std::lock_guard guard(mutex_);
        for (const auto& record : records_)
            if (same_values(*record, value)) return record.get();
    }
    return add(value);
}

bool TEXTURE_HANDLES::contains(const TEXTURE_BINDING* binding) const {
    std::lock_guard guard(mutex_);
    return known_.count(binding) != 0;
}

size_t TEXTURE_HANDLES::count() const {
    std::lock_guard guard(mutex_);
    return records_.size();
}

const TEXTURE_BINDING* TEXTURE_HANDLES::at(size_t index) const {
    std::lock_guard guard(mutex_);
    return records_.at(index).get();
}

}  // namespace tess
