// Runs the application's tests that need no widgets and no X server: the files, rules and
// computations of the widget-free library, on the "offscreen" platform.
#include "app/catalogue/CatalogueFilesTest.h"
#include "app/catalogue/ImageUtilitiesTest.h"
#include "app/core/CsvWriterTest.h"
#include "app/core/DesignWarningsTest.h"
#include "app/core/SettingsTest.h"
#include "app/cutlist/CutListOfPartsTest.h"
#include "app/drawings/DrillingOfPartsTest.h"
#include "app/doorsheet/DoorSheetTest.h"
#include "app/estimate/EstimateOfPartsTest.h"
#include "app/estimate/PriceListTest.h"
#include "app/notices/NoticeTextTest.h"
#include "app/pages/DoorDivisionTest.h"
#include "app/print/PageLayoutTest.h"
#include "app/sheetlayout/SheetOptimiserTest.h"
#include "app/sheetlayout/SheetStockFileTest.h"
#include "app/support/TestMain.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <vector>

int main(int argc, char* argv[]) {
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    TestMain::useOwnHome(home);
    // Pictures, fonts and PDF pages need a GUI application, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    SettingsTest settings;
    DesignWarningsTest designWarnings;
    CatalogueFilesTest catalogueFiles;
    ImageUtilitiesTest imageUtilities;
    CutListOfPartsTest cutListOfParts;
    DrillingOfPartsTest drillingOfParts;
    DoorSheetTest doorSheet;
    EstimateOfPartsTest estimateOfParts;
    PriceListTest priceList;
    NoticeTextTest noticeText;
    DoorDivisionTest doorDivision;
    PageLayoutTest pageLayout;
    SheetOptimiserTest sheetOptimiser;
    SheetStockFileTest sheetStockFile;
    CsvWriterTest csvWriter;
    return TestMain::run({&settings, &designWarnings, &catalogueFiles, &imageUtilities, &cutListOfParts,
                          &drillingOfParts, &doorSheet, &estimateOfParts, &priceList, &noticeText, &doorDivision,
                          &pageLayout, &sheetOptimiser, &sheetStockFile, &csvWriter});
}
