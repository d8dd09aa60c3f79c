// The engine's directories and path rules.
#include "base/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "base/text.h"

namespace tess {

namespace {

std::string g_data_dir = "./";
std::string g_temp_dir = "/tmp/";

// Appends '/' only when it is missing, so "/opt/app" and "/opt/app/" both give "/opt/app/", and an
// empty string gives "/".
std::string with_trailing_slash(std::string_view directory) {
    std::string out(directory);
    if (out.empty() || out.back() != '/') out += '/';
    return out;
}

std::string executable_directory() {
    std::vector<char> buffer(4096);
    // One byte of the buffer is held back, and readlink writes no terminator, so only the returned
    // length bounds the view built below.
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    // A failed or empty read falls back to the current directory.
    if (length <= 0) return "./";
    return split_path(std::string_view(buffer.data(), static_cast<size_t>(length))).directory;
}

}  // namespace

const std::string& data_dir() { return g_data_dir; }
const std::string& temp_dir() { return g_temp_dir; }

void read_process_directories() {
    g_data_dir = with_trailing_slash(executable_directory());
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    g_temp_dir = with_trailing_slash(tmp && *tmp ? tmp : "/tmp");
}

void set_data_dir(std::string_view directory) { g_data_dir = with_trailing_slash(directory); }

bool is_in_data_dir(std::string_view path) { return path.find(g_data_dir) != std::string_view::npos; }

std::string relative_to_data_dir(std::string_view path) {
    const size_t at = path.find(g_data_dir);
    // The match can sit anywhere in the path: with data_dir "/opt/app/", "/x/opt/app/tex/wood.png"
    // gives "tex/wood.png", while "/home/u/wood.png" falls through and gives "wood.png".
    if (at != std::string_view::npos) return std::string(path.substr(at + g_data_dir.size()));
    const PathParts parts = split_path(path);
    return parts.name + parts.extension;
}

}  // namespace tess
