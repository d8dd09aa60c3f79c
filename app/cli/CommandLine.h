// morvane's work without a window: a picture of a project, its COLLADA and glTF exports, its cut
// list, its sheet layout, its quote, its door maker's sheet, and the usual --help and --version. A failure is one line on stderr and a
// non-zero exit code.
#pragma once

#include "tessarine.h"

#include <QSize>
#include <QString>
#include <QStringList>

class CutList;
class EngineBinding;
class RawFileName;

class CommandLine final {
public:
    enum class Command { None, Help, Version, Render, ExportCollada, ExportGltf, CutList, SheetLayout, Dxf, Drawings, Quote, DoorsSheet };

    // What the arguments ask for, checked; error() says what is wrong with them.
    struct Request {
        Command command = Command::None;
        QString project;
        QString output;
        // The two file arguments as given: file names are bytes, which need not be UTF-8.
        QByteArray projectBytes;
        QByteArray outputBytes;
        QSize size{1920, 1080};
        int viewMode = 3;  // materials
        bool doors = false;
        int dimensionUnit = -1;  // none shown; else 0 mm, 1 cm, 2 inches
        QString prices;          // --quote: the price list named; empty for the user's or the shipped one
        QString error;
        QString helpText;
    };

    // Whether the arguments ask for command-line work rather than the window.
    static bool wanted(const QStringList& arguments);
    static Request parse(const QStringList& arguments);
    // Does the work; the process's exit code.
    static int run(int argc, char* argv[]);

private:
    static void findFileBytes(Request& request, int argc, char* argv[]);
    static int runWithEngine(const Request& request, const QString& project, const QString& output);
    static bool loadProject(const EngineBinding& engine, tess_project project, const QString& file);
    static int writeSheetLayout(const CutList& list, const Request& request, const QString& output);
    static bool render(const EngineBinding& engine, tess_project project, const Request& request, const QString& output);
    // --dxf and --drawings; the exit code.
    static int writeDrawings(const EngineBinding& engine, tess_project project, const Request& request,
                             const QString& output);
    static int writeDoorsSheet(const EngineBinding& engine, tess_project project, const Request& request,
                               const QString& output);
    static bool quote(const EngineBinding& engine, tess_project project, const Request& request, const QString& output,
                      QString* error);
};
