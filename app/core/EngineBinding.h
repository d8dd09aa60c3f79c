// The engine library loaded at run time: dlopen of the engine file, every export bound by name into
// one table, and the two string-returning wrappers the application uses.
#pragma once

#include "tessarine.h"  // types and constants only: the functions are bound at run time

#include <QString>
#include <QStringList>

class EngineBinding final {
public:
    // One pointer per bound export, named and typed after the header's declaration.
    struct Exports {
#define MORVANE_ENGINE_EXPORT(name) decltype(&::name) name = nullptr;
#include "core/EngineExports.h"
#undef MORVANE_ENGINE_EXPORT
    };

    // Why load() failed.
    enum class Failure { None, NoLibrary, MissingExports };

    static const QString kLibraryFile;     // "libtessarine.so"
    static const QString kLogLibraryFile;  // "libtessarine_log.so", the diagnostic build

    EngineBinding() = default;
    ~EngineBinding();
    EngineBinding(const EngineBinding&) = delete;
    EngineBinding& operator=(const EngineBinding&) = delete;

    // Loads the engine from folder (the executable's folder), else from the library search path,
    // the plain build before the diagnostic one; binds every export and calls workspace_initialize.
    // Nothing is left loaded when a library cannot be found or lacks an export.
    bool load(const QString& folder);
    // workspace_uninitialize, then the library is closed. Does nothing when nothing is loaded.
    void unload();

    bool isLoaded() const { return library_ != nullptr; }
    Failure failure() const { return failure_; }
    // The message for the user about the last failed load (Russian).
    QString failureMessage() const;
    // The file that was loaded (full path when found in folder).
    const QString& libraryPath() const { return libraryPath_; }

    const Exports& api() const { return exports_; }
    const Exports* operator->() const { return &exports_; }

    // workspace_get_value of key; empty when the engine has no value for it.
    QString engineValue(const QString& key) const;
    // The file of a texture binding; empty for texture 0, without asking the engine.
    QString texturePath(tess_texture texture) const;

    static const char16_t* utf16(const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); }

private:
    void* openLibrary(const QString& folder);
    QStringList bindExports(void* library);

    void* library_ = nullptr;
    Exports exports_;
    Failure failure_ = Failure::None;
    QString libraryPath_;
    QString loaderError_;
    QStringList missingExports_;
};
