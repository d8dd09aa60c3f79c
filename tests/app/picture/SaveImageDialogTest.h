/*
 * Declares a Qt Test suite whose private slots are the test cases. Qt Test calls init before each
 * case and cleanup after it. Each slot ending in _data supplies the rows for the slot of the same
 * name.
 */
#pragma once
#include <QObject>
#include <QTemporaryDir>

#include <memory>

class EngineBinding;
class MainWindow;

class SaveImageDialogTest final : public QObject {
    Q_OBJECT
public:
    SaveImageDialogTest();
    /* Declared here and defined out of line, so that the unique_ptr members can destroy
       EngineBinding and MainWindow where those types are complete. */
    ~SaveImageDialogTest() override;

private Q_SLOTS:
    void init();
    void cleanup();

    void savesTheSceneAtTheChosenSize_data();
    void savesTheSceneAtTheChosenSize();
    void failedWriteKeepsTheOldFile();
    void oneSceneGivesPictureAfterPicture();
    void aWindowOverTheSceneDoesNotSpoilThePicture();
    void failedSaveIsReportedAndTheDialogStays();
    void doorsShowOnlyFromTheDoorsPage();
    void whiteBackgroundChangesThePictureNotThePreview();
    void pngIsWrittenFromBottomUpRows();
    void aShotWithoutPixelsSavesNothing();
    void aSceneThatNeverStartsIsReported();
    void screenshotsOfTheDialogs();
    void previewPlacement_data();
    void previewPlacement();
    void customSizeAboveTheLimitBecomesTheLimit();
    void storedChoiceIsRestored_data();
    void storedChoiceIsRestored();

private:
    void createWindow();

    std::unique_ptr<EngineBinding> engine_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<QTemporaryDir> dir_;
};
