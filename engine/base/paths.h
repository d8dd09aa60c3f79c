// The engine's directories and the path rules that texture persistence relies on.
#pragma once

#include <string>
#include <string_view>

namespace tess {

// Directory of the running executable, with a trailing '/'.
const std::string& data_dir();
// $TMPDIR, else /tmp/, with a trailing '/'.
const std::string& temp_dir();
// Reads both from the process and its environment; called by workspace initialisation.
void read_process_directories();
// Replaces the data directory (a trailing '/' is added when missing); the engine's white-box
// tests use it to point the engine at a folder of their own.
void set_data_dir(std::string_view directory);

// True when data_dir occurs in the path (case-sensitive substring test).
bool is_in_data_dir(std::string_view path);
// The part of the path after the first occurrence of data_dir, or else its file name.
std::string relative_to_data_dir(std::string_view path);

}  // namespace tess
