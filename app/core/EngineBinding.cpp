// Loading and binding the engine library.
#include "core/EngineBinding.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>

#include <array>
#include <dlfcn.h>

const QString EngineBinding::kLibraryFile = QStringLiteral("libtessarine.so");
const QString EngineBinding::kLogLibraryFile = QStringLiteral("libtessarine_log.so");

namespace {
// Both string wrappers hand the engine this many char16_t, and the last one is overwritten with a
// terminator afterwards, so at most 4095 characters come back.
constexpr int kValueBufferChars = 4096;
}

// Destruction unloads, so the workspace is uninitialised before the library is closed.
EngineBinding::~EngineBinding() { unload(); }

void* EngineBinding::openLibrary(const QString& folder) {
    // The executable's folder first, so the engine built beside the application wins over any
    // copy on the search path; within each place the plain build before the diagnostic one.
    QStringList candidates;
    if (!folder.isEmpty()) {
        candidates << QDir(folder).filePath(kLibraryFile) << QDir(folder).filePath(kLogLibraryFile);
    }
    candidates << kLibraryFile << kLogLibraryFile;
    QStringList errors;
    for (const QString& candidate : candidates) {
        // A path inside the folder is skipped when absent, so a missing local file adds no loader
        // text; bare names go to dlopen's own search.
        if (candidate.contains(QLatin1Char('/')) && !QFileInfo::exists(candidate)) continue;
        // RTLD_NOW resolves every symbol at once, so an unresolvable dependency fails here rather
        // than at a later call.
        if (void* library = dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL)) {
            libraryPath_ = candidate;
            return library;
        }
        // Every failed attempt's loader text is kept; failureMessage() shows them joined by
        // newlines.
        errors << QString::fromLocal8Bit(dlerror());
    }
    loaderError_ = errors.join(QLatin1Char('\n'));
    return nullptr;
}

QStringList EngineBinding::bindExports(void* library) {
    QStringList missing;
// Each MORVANE_ENGINE_EXPORT(name) listed in EngineExports.h expands to a dlsym by that name, cast
// to the member's type, and records the name when the symbol is absent.
#define MORVANE_ENGINE_EXPORT(name)                                                          \
    exports_.name = reinterpret_cast<decltype(exports_.name)>(dlsym(library, #name));       \
    if (!exports_.name) missing << QStringLiteral(#name);
#include "core/EngineExports.h"
#undef MORVANE_ENGINE_EXPORT
    return missing;
}

bool EngineBinding::load(const QString& folder) {
    // Loading again while loaded does nothing, keeping the bound table and library.
    if (library_) return true;
    failure_ = Failure::None;
    missingExports_.clear();
    void* library = openLibrary(folder);
    if (!library) {
        failure_ = Failure::NoLibrary;
        return false;
    }
    missingExports_ = bindExports(library);
    if (!missingExports_.isEmpty()) {
        // Never keep a table with holes: every later call would have to check its pointer.
        exports_ = Exports{};
        dlclose(library);
        failure_ = Failure::MissingExports;
        return false;
    }
    library_ = library;
    // Called only once the table is complete and library_ is set, so unload() always pairs it with
    // workspace_uninitialize.
    exports_.workspace_initialize();
    return true;
}

void EngineBinding::unload() {
    if (!library_) return;
    // Uninitialised while the library is still mapped; closing first would leave this call
    // pointing into unmapped code.
    exports_.workspace_uninitialize();
    dlclose(library_);
    library_ = nullptr;
    exports_ = Exports{};
}

QString EngineBinding::failureMessage() const {
    switch (failure_) {
    case Failure::None:
        return {};
    case Failure::NoLibrary:
        return QCoreApplication::translate("EngineBinding", "Не удалось загрузить библиотеку %1 (или %2).\n%3\nПриложение будет закрыто.")
            .arg(kLibraryFile, kLogLibraryFile, loaderError_);
    case Failure::MissingExports:
        return QCoreApplication::translate("EngineBinding", "Библиотека %1 не подходит к этой версии программы: в ней нет функций %2.\n"
                              "Приложение будет закрыто.")
            .arg(libraryPath_, missingExports_.join(QStringLiteral(", ")));
    }
    return {};
}

QString EngineBinding::engineValue(const QString& key) const {
    if (!library_) return {};
    std::array<char16_t, kValueBufferChars> buffer{};
    // A false return from the engine gives an empty string, the same as when nothing is loaded.
    if (!exports_.workspace_get_value(utf16(key), buffer.data(), kValueBufferChars)) return {};
    // Forces termination even when the engine filled the whole buffer.
    buffer.back() = u'\0';
    return QString::fromUtf16(buffer.data());
}

QString EngineBinding::texturePath(tess_texture texture) const {
    // Texture 0 means no texture, so the engine is not asked.
    if (texture == 0 || !library_) return {};
    std::array<char16_t, kValueBufferChars> buffer{};
    exports_.texture_get_filepath(texture, buffer.data(), kValueBufferChars);
    buffer.back() = u'\0';
    return QString::fromUtf16(buffer.data());
}
