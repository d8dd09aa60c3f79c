// The texture handles a project has given to the host: binding records that live as long as the
// project, at addresses that never change, so that a handle stays valid however the wardrobe
// changes afterwards. A handle the engine did not give out is recognised as unknown.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "texture/texture.h"

namespace tess {

class TEXTURE_HANDLES {
public:
    // A new record with the binding's values (every texture load gives a handle of its own).
    const TEXTURE_BINDING* add(const TEXTURE_BINDING& value);
    // A record with the binding's values: an earlier one with exactly the same values, else a new
    // one. Queries that hand out the wardrobe's bindings use it, so asking again adds nothing.
    const TEXTURE_BINDING* issue(const TEXTURE_BINDING& value);
    // Whether `binding` is one of this project's records; the address is only compared.
    bool contains(const TEXTURE_BINDING* binding) const;
    size_t count() const;
    // The record given out `index`-th.
    const TEXTURE_BINDING* at(size_t index) const;

private:
    // The texture queries look handles up without the project lock, so the records have a lock of
    // their own; it is never held while another lock is taken.
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<TEXTURE_BINDING>> records_;
    std::unordered_set<const TEXTURE_BINDING*> known_;
};

}  // namespace tess
