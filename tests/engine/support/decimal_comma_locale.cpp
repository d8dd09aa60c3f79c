// Switching to ru_RU.UTF-8, generating it first when the system lacks it.
#include "engine/support/decimal_comma_locale.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace tess::test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLocale = "ru_RU.UTF-8";

bool switch_to_comma_locale() {
    return std::setlocale(LC_ALL, kLocale) != nullptr && std::localeconv()->decimal_point == std::string(",");
}

std::string output_of(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return "cannot run: " + command;
    char buffer[1024];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// The folder holding a generated ru_RU.UTF-8, generating it on first use. Parallel test processes
// each generate into a folder of their own and rename it into place; the first rename wins.
std::optional<fs::path> generated_locale_folder(std::string& problem) {
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error) / "morvane-test-locales";
    const fs::path target = folder / kLocale;
    if (fs::exists(target / "LC_NUMERIC", error)) return folder;
    const fs::path scratch = folder / ("generating-" + std::to_string(getpid()));
    fs::create_directories(scratch, error);
    const std::string out =
        output_of("localedef -c -i ru_RU -f UTF-8 '" + (scratch / kLocale).string() + "'");
    if (fs::exists(scratch / kLocale / "LC_NUMERIC", error)) fs::rename(scratch / kLocale, target, error);
    fs::remove_all(scratch, error);
    if (fs::exists(target / "LC_NUMERIC", error)) return folder;
    problem = "localedef could not generate " + std::string(kLocale) + " (install Debian's locales package): " + out;
    return std::nullopt;
}

// Runs `body` with LOCPATH set to `folder`, restoring the variable afterwards.
template <typename Body>
bool with_locpath(const fs::path& folder, Body body) {
    const char* old = std::getenv("LOCPATH");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("LOCPATH", folder.c_str(), 1);
    const bool result = body();
    if (saved)
        setenv("LOCPATH", saved->c_str(), 1);
    else
        unsetenv("LOCPATH");
    return result;
}

}  // namespace

DecimalCommaLocale::DecimalCommaLocale() {
    if (const char* current = std::setlocale(LC_ALL, nullptr)) previous_ = current;
    active_ = switch_to_comma_locale();
    if (active_) return;
    if (const std::optional<fs::path> folder = generated_locale_folder(problem_))
        active_ = with_locpath(*folder, switch_to_comma_locale);
    if (!active_ && problem_.empty()) problem_ = std::string(kLocale) + " was generated but cannot be selected";
}

DecimalCommaLocale::~DecimalCommaLocale() { std::setlocale(LC_ALL, previous_.empty() ? "C" : previous_.c_str()); }

}  // namespace tess::test
