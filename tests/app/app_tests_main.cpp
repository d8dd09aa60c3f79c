// Runs the application's tests against the real engine under the X server of $DISPLAY.
#include "CommandLineTest.h"
#include "EngineBindingTest.h"
#include "MainWindowTest.h"
#include "ProjectCommandsTest.h"
#include "ProjectProcessTest.h"
#include "SettingsTest.h"
#include "ShellTest.h"
#include "StartupProcessTest.h"
#include "catalogue/CatalogueFilesTest.h"
#include "catalogue/ImageUtilitiesTest.h"
#include "catalogue/MaterialGalleryTest.h"
#include "cutlist/CutListTest.h"
#include "notices/NewsTest.h"
#include "notices/ReviewPromptTest.h"
#include "notices/UpdateTest.h"
#include "output/PageFormatsTest.h"
#include "output/PageLayoutTest.h"
#include "output/PrintDialogTest.h"
#include "output/SaveImageDialogTest.h"
#include "pages/CarcassPageTest.h"
#include "pages/InteriorDoorsPageTest.h"
#include "pages/UnitEditsTest.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

int main(int argc, char* argv[]) {
    // Settings, user data and the desktop's file types of every test and of every morvane it
    // starts go to a home of their own, never to the user's.
    QTemporaryDir home;
    // Without a temporary home the redirection below cannot happen, so nothing runs.
    if (!home.isValid()) return 1;
    // Each variable gets its own subfolder, e.g. XDG_CONFIG_HOME becomes <temp>/XDG_CONFIG_HOME.
    // They are set before QApplication exists, so Qt and every child process, which inherits the
    // environment, read them.
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        qputenv(variable, QFile::encodeName(home.path() + QLatin1Char('/') + QString::fromLatin1(variable)));
    }
    // Forces the X11 platform plugin whatever platform the environment would select.
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Application attributes like this take effect only when set before the QApplication is
    // constructed.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    // Test mode makes QStandardPaths return test-only locations, on top of the redirected
    // variables.
    QStandardPaths::setTestModeEnabled(true);
    ShellTest shell;
    EngineBindingTest binding;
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
    // All classes run in this order in one process and share the one QApplication.
    const std::vector<QObject*> tests{&shell,        &binding,         &mainWindow,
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
    // A first argument not starting with '-' is taken as a class name and removed, so QTest
    // receives only its own options. For example, 'app_tests MainWindowTest -v2' passes just '-v2'
    // on.
    if (arguments.size() > 1 && !arguments.at(1).startsWith(QLatin1Char('-'))) only = arguments.takeAt(1);
    int failures = 0;
    for (QObject* test : tests) {
        // Matched against the exact C++ class name from the meta-object. An unknown name runs
        // nothing and the program still exits 0.
        if (only.isEmpty() || only == QLatin1String(test->metaObject()->className())) {
            // qExec returns the number of failed test functions; these are summed over the
            // classes.
            failures += QTest::qExec(test, arguments);
        }
    }
    // A failure in any class gives exit status 1.
    return failures == 0 ? 0 : 1;
}
