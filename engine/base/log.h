// The engine log: one "[tid %08X] " prefix per message, then the message, both flushed at once.
// Nothing is written while no log file is open; only the diagnostic build of the engine opens one.
#pragma once

#include <string>

namespace tess {

// Messages longer than this many bytes are cut at a character boundary.
inline constexpr size_t kLogMessageLimit = 40960;

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void log_text(const std::string& message);

// Opens (appending to) or closes the log file. Opening replaces a file already open.
bool open_log_file(const std::string& path);
void close_log_file();
bool log_is_open();

// The file descriptor of the open log, -1 when closed; for the crash handler, which must not
// take locks or allocate.
int log_file_descriptor();

}  // namespace tess
