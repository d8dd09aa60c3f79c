#pragma once
#include "print/PrintDialog.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

class EngineBinding;
class MainWindow;

// The print dialog with real files and real readers of them (pdfinfo, tiffinfo), a real printer
// when a CUPS scheduler of the tests' own runs (MORVANE_TEST_CUPS), and the command from the menu
// with the real engine.
class PrintDialogTest final : public QObject {
    Q_OBJECT
public:
    PrintDialogTest();
    ~PrintDialogTest() override;

private Q_SLOTS:
    void init();
    void cleanup();

    void savesNumberedPictures();
    void savesOneMultiPageTiff();
    void savesPdfPagesOfThePictureSize();
    void cancelLeavesNothingAndNoPrompt_data();
    void cancelLeavesNothingAndNoPrompt();
    void existingPageFilesAreAskedAboutOnce();
    void failedWriteIsReported();
    void marginsWithoutRoomAreRefused();
    void withoutFormatsNothingCanBeOutput();
    void previewNavigation();
    void editedFormatsAreOffered();
    void settingsAreStoredAndRestored();
    void noPrinterIsReported();
    void printsToARealPrinter();
    void refusedPrintJobIsReported();
    void printCommandSavesTheShownPage();
    void printedPictureIsOnWhiteUntilTheUserSaysOtherwise();
    void enterInAFieldDoesNotPrint();
    void failedCaptureIsReported();
    void formatEditorConfirmsWithYesOrNo();
    void screenshotsOfThePrintDialogs();

private:
    void createWindow();
    std::unique_ptr<PrintDialog> makeDialog(int copies, const QByteArray& formats = {});
    QString saveThreePages(PrintDialog::SaveKind kind, const QString& name);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QTemporaryDir> userDir_;
    std::unique_ptr<EngineBinding> engine_;
    std::unique_ptr<MainWindow> window_;
};
