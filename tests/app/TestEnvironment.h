// Where the GUI tests find the built application, the engine and their helpers.
#pragma once

#include <QString>

namespace TestEnvironment {
// The run directory: morvane, libtessarine.so, libtessarine_log.so and the shipped data.
QString runDir();
// The folder holding the fake engine library (libtessarine.so lacking most exports).
QString fakeEngineDir();
}  // namespace TestEnvironment
