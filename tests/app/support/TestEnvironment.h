// Where the GUI tests find the built application, the engine and their helpers.
#pragma once

#include <QString>

namespace TestEnvironment {
// The run directory: morvane, libtessarine.so, libtessarine_log.so and the shipped data.
QString runDir();
// The folder holding a fake engine library libtessarine.so: "fake_engine" lacks most exports,
// "fake_engine_no_opengl" answers that OpenGL is not supported, "fake_engine_scenes_never_start"
// never reports a scene as started.
QString fakeEngineDir(const QString& name = QStringLiteral("fake_engine"));
// Sends window a notification the way the engine does (a TESSARINE_NOTIFY client message, 1081).
void sendNotification(unsigned long window, int code);
}  // namespace TestEnvironment
