// Runs the application's GUI tests against the real engine under the X server of $DISPLAY; the
// tests that need neither widgets nor a display are in app_core_tests.
#include "app/cli/CommandLineTest.h"
#include "app/core/DesignSessionTest.h"
#include "app/core/EngineBindingTest.h"
#include "app/mainwindow/DragFeedbackTest.h"
#include "app/mainwindow/EditingAidsTest.h"
#include "app/mainwindow/EnglishInterfaceTest.h"
#include "app/mainwindow/MainWindowTest.h"
#include "app/mainwindow/UserGuideTest.h"
#include "app/mainwindow/ProjectCommandsTest.h"
#include "app/mainwindow/ProjectProcessTest.h"
#include "app/widgets/ShellTest.h"
#include "app/mainwindow/StartupProcessTest.h"
#include "app/catalogue/MaterialGalleryTest.h"
#include "app/cutlist/CutListTest.h"
#include "app/drawings/DrawingsTest.h"
#include "app/doorsheet/DoorSheetDialogTest.h"
#include "app/estimate/EstimateTest.h"
#include "app/sheetlayout/SheetLayoutDialogTest.h"
#include "app/notices/NewsTest.h"
#include "app/notices/ReviewPromptTest.h"
#include "app/notices/UpdateTest.h"
#include "app/print/PageFormatsTest.h"
#include "app/print/PrintDialogTest.h"
#include "app/picture/SaveImageDialogTest.h"
#include "app/pages/CarcassPageTest.h"
#include "app/pages/DoorPanelsPageTest.h"
#include "app/pages/InteriorDoorsPageTest.h"
#include "app/widgets/UnitEditsTest.h"
#include "app/widgets/WindowPlacementTest.h"
#include "app/support/TestMain.h"

#include <QApplication>
#include <QTemporaryDir>

#include <vector>

int main(int argc, char* argv[]) {
    // Settings, user data and the desktop's file types of every test and of every morvane it
    // starts go to a home of their own, never to the user's.
    QTemporaryDir home;
    // Without a temporary home the tests would use the user's settings, so the program gives up.
    if (!home.isValid()) return 1;
    // Must come before the application object, which reads these folders.
    TestMain::useOwnHome(home);
    // The platform is picked when the application is built, so it is set first; the engine
    // notifications sent through Xcb need this X platform.
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Set before QApplication exists, as with the platform.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    // The test objects are declared after app, so they are destroyed before it.
    ShellTest shell;
    EngineBindingTest binding;
    DesignSessionTest designSession;
    MainWindowTest mainWindow;
    EditingAidsTest editingAids;
    StartupProcessTest startup;
    ProjectCommandsTest projectCommands;
    ProjectProcessTest projectProcess;
    UnitEditsTest unitEdits;
    CarcassPageTest carcassPage;
    InteriorDoorsPageTest interiorDoorsPages;
    DoorPanelsPageTest doorPanelsPage;
    SaveImageDialogTest saveImageDialog;
    CommandLineTest commandLine;
    ReviewPromptTest reviewPrompt;
    NewsTest news;
    UpdateTest update;
    MaterialGalleryTest materialGallery;
    PageFormatsTest pageFormats;
    PrintDialogTest printDialog;
    CutListTest cutList;
    DrawingsTest drawings;
    DoorSheetDialogTest doorSheetDialog;
    EstimateTest estimate;
    SheetLayoutDialogTest sheetLayoutDialog;
    WindowPlacementTest windowPlacement;
    UserGuideTest userGuide;
    EnglishInterfaceTest englishInterface;
    DragFeedbackTest dragFeedback;
    // Classes run in this list's order, not the order of declaration: userGuide and
    // englishInterface first, windowPlacement after startup.
    return TestMain::run({&userGuide, &englishInterface, &shell, &binding, &designSession, &mainWindow, &editingAids, &startup, &windowPlacement, &projectCommands,
                          &projectProcess, &unitEdits, &carcassPage, &interiorDoorsPages, &doorPanelsPage, &saveImageDialog,
                          &commandLine, &reviewPrompt, &news, &update, &materialGallery, &pageFormats,
                          &printDialog, &cutList, &drawings, &doorSheetDialog, &estimate, &sheetLayoutDialog,
                          &dragFeedback});
}
