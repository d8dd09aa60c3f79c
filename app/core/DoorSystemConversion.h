// A door system as the application keeps it and as the engine's interface carries it.
#pragma once

#include "core/DoorSystem.h"
#include "tessarine.h"

namespace DoorSystemConversion {

tess_door_system toEngine(const DoorSystem& system);
DoorSystem fromEngine(const tess_door_system& system);

}  // namespace DoorSystemConversion
