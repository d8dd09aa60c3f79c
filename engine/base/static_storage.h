// Objects in static storage that are built on first use and never destroyed. The engine's
// registries and the objects its shutdown takes apart live in such storage, so they stay usable
// from static destructors, from an exit handler and from threads still running while the process
// exits, whatever order the C++ runtime destroys other objects in.
#pragma once

#include <new>

namespace tess {

// The one T of the calling code; each type gets its own instance.
template <typename T>
T& never_destroyed() {
    alignas(T) static unsigned char storage[sizeof(T)];
    static T* const instance = new (storage) T;
    return *instance;
}

}  // namespace tess
