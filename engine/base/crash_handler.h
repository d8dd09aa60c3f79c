// Writes a report of a fatal signal (code, address, backtrace) to the engine log, then lets the
// previous or default action of the signal follow.
#pragma once

namespace tess {

void install_crash_handler();
void uninstall_crash_handler();

}  // namespace tess
