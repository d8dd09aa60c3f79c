// Runs the application's tests against the real engine under the X server of $DISPLAY.
#include "app/cli/CommandLineTest.h"
#include "app/core/DesignSessionTest.h"
#include "app/core/EngineBindingTest.h"
#include "app/mainwindow/MainWindowTest.h"
#include "app/mainwindow/ProjectCommandsTest.h"
#include "app/mainwindow/ProjectProcessTest.h"
#include "app/core/SettingsTest.h"
#include "app/widgets/ShellTest.h"
#include "app/mainwindow/StartupProcessTest.h"
#include "app/catalogue/CatalogueFilesTest.h"
#include "app/catalogue/ImageUtilitiesTest.h"
#include "app/catalogue/MaterialGalleryTest.h"
#include "app/cutlist/CutListTest.h"
#include "app/notices/NewsTest.h"
#include "app/notices/ReviewPromptTest.h"
#include "app/notices/UpdateTest.h"
#include "app/print/PageFormatsTest.h"
#include "app/print/PageLayoutTest.h"
#include "app/print/PrintDialogTest.h"
#include "app/picture/SaveImageDialogTest.h"
#include "app/pages/CarcassPageTest.h"
#include "app/pages/InteriorDoorsPageTest.h"
#include "app/widgets/UnitEditsTest.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
    // Settings, user data and the desktop's file types of every test and of every morvane it
    // starts go to a home of their own, never to the user's.
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        qputenv(variable, QFile::encodeName(home.path() + QLatin1Char('/') + QString::fromLatin1(variable)));
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ShellTest shell;
    EngineBindingTest binding;
    DesignSessionTest designSession;
    MainWindowTest mainWindow;
    StartupProcessTest startup;
    SettingsTest settings;
    ProjectCommandsTest projectCommands;
    ProjectProcessTest projectProcess;
    UnitEditsTest unitEdits;
    CarcassPageTest carcassPage;
    InteriorDoorsPageTest interiorDoorsPages;
    SaveImageDialogTest saveImageDialog;
    CommandLineTest commandLine;
    ReviewPromptTest reviewPrompt;
    NewsTest news;
    UpdateTest update;
    ImageUtilitiesTest imageUtilities;
    CatalogueFilesTest catalogueFiles;
    MaterialGalleryTest materialGallery;
    PageFormatsTest pageFormats;
    PageLayoutTest pageLayout;
    PrintDialogTest printDialog;
    CutListTest cutList;
    const std::vector<QObject*> tests{&shell, &binding, &designSession,         &mainWindow,
                                      &startup,      &settings,        &projectCommands,
                                      &projectProcess, &unitEdits,     &carcassPage,
                                      &interiorDoorsPages, &saveImageDialog, &commandLine,
                                      &reviewPrompt, &news, &update,
                                      &imageUtilities, &catalogueFiles, &materialGallery,
                                      &pageFormats,  &pageLayout,      &printDialog,
                                      &cutList};

    // "app_tests MainWindowTest [QTest options]" runs one class only.
    QStringList arguments = QApplication::arguments();
    QString only;
    if (arguments.size() > 1 && !arguments.at(1).startsWith(QLatin1Char('-'))) only = arguments.takeAt(1);
    int failures = 0;
    bool ran = false;
    for (QObject* test : tests) {
        if (only.isEmpty() || only == QLatin1String(test->metaObject()->className())) {
            failures += QTest::qExec(test, arguments);
            ran = true;
        }
    }
    if (!ran) {
        std::fprintf(stderr, "app_tests: no test class %s\n", qPrintable(only));
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
