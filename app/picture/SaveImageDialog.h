// "Сохранить как изображение": the wardrobe in a view-only scene of its own, the picture's size,
// doors and dimensions, and the save as a JPG, PNG or BMP file.
#pragma once

#include "core/EngineHandles.h"
#include "core/ImageExportSettings.h"

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QSize>

class EngineBinding;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class ScenePanel;

class SaveImageDialog final : public QDialog {
    Q_OBJECT
public:
    enum Format { Jpg = 1, Png = 2, Bmp = 3 };  // the format items' tags and the filters' order

    // Creates the dialog's scene; failed() tells when the engine could not start it.
    SaveImageDialog(const EngineBinding& engine, QWidget* parent);
    // Stores the settings when the last save succeeded, then ends the scene.
    ~SaveImageDialog() override;

    bool failed() const { return scene_ == kNoScene; }
    tess_scene scene() const { return scene_; }

    // Shows the dialog modally over the project's current view; projectName: the project's file,
    // empty for a new one. Rejected, with the failure message, when the scene cannot be started.
    int run(const EngineHandles& handles, bool doorsPageShown, const QString& projectName);

    // The output size of the selected quality entry.
    QSize selectedSize() const;
    // Renders the picture and writes it to file, in the format of its extension; the old file
    // stays as it was unless the whole new picture was written.
    bool saveToFile(const QString& file);
    // Where the preview goes in a panel of size panel: the output's proportions, as large as fits,
    // centred.
    static QRect previewRect(QSize output, QSize panel);

    QComboBox* qualityList() const { return comboBoxQuality_; }
    QCheckBox* whiteBackgroundBox() const { return checkBoxWhiteBackground_; }
    QMenu* formatsMenu() const { return popupMenuFormats_; }
    ScenePanel* scenePanel() const { return panelScene_; }

signals:
    // The save dialog is about to run (for observers such as tests).
    void fileDialogOpened(QWidget* dialog);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createScene();
    bool ensureScene();
    static void showFailure();
    void buildQualityList();
    void readSettings();
    void writeSettings();
    void onQualityActivated(int index);
    void placePreview();
    void onSaveFormat(int format);
    QString chooseFile(int format, const QString& presetName);

    const EngineBinding& engine_;
    tess_scene scene_ = kNoScene;
    unsigned long sceneParent_ = 0;  // the panel's X window the scene was started in
    bool useUserSize_ = false;
    QSize userSize_ = ImageExportSettings::kDefaultUserSize;
    QString projectName_;

    QWidget* panelPreview_ = nullptr;
    ScenePanel* panelScene_ = nullptr;
    QComboBox* comboBoxQuality_ = nullptr;
    QCheckBox* checkBoxShowDoors_ = nullptr;
    QCheckBox* checkBoxShowUnits_ = nullptr;
    QCheckBox* checkBoxWhiteBackground_ = nullptr;
    QPushButton* buttonSave_ = nullptr;
    QMenu* popupMenuFormats_ = nullptr;
};
