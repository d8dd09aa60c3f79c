/*
 * Declares the Qt Test slots that load, bind, refuse and unload the engine library.
 */
#pragma once
#include <QObject>

class EngineBindingTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bindsEveryExportOfTheBuiltEngine();
    void choosesTheLibraryFile_data();
    void choosesTheLibraryFile();
    void refusesALibraryWithoutEveryExport();
    void reportsAMissingLibrary();
    void texturePathOfNoTextureIsEmpty();
};
