// "Печать": copies of one picture laid out on pages of a paper format, shown as a preview and
// printed or saved as PDF, TIFF, PNG or JPEG files.
#pragma once

#include "print/PageBuilder.h"
#include "print/PageFormatsManager.h"
#include "print/PrinterOptions.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QPrinter>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class PagePreview;
class PrintProgress;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolButton;

class PrintDialog final : public QDialog {
    Q_OBJECT
public:
    // A callback that hands out the picture to print.
    using PictureSource = std::function<QImage()>;
    // What the save menu writes; the items' tags.
    enum SaveKind { Pdf = 0, Tiff = 1, Png = 2, Jpeg = 3 };
    static constexpr int kPreviewDelayMs = 1500;
    static constexpr int kMaxCopies = 99;

    // userFolder: where the user's paper formats live; applicationFolder: where the shipped ones do.
    PrintDialog(const QString& userFolder, const QString& applicationFolder, QWidget* parent);
    ~PrintDialog() override;

    // Shows the dialog for a picture of size original: the final source gives it at full size for
    // printing and saving, the preview source a smaller copy. Cancel without a dialog when a
    // source is missing.
    int showModalEx(QSize original, PictureSource finalSource, PictureSource previewSource);
    // Everything showModalEx does before showing: the picture, the printers and the stored
    // settings. False when a source is missing.
    bool prepare(QSize original, PictureSource finalSource, PictureSource previewSource);
    // Takes the picture again on white or on the scene's background; false when that failed.
    using BackgroundChange = std::function<bool(bool white)>;
    // Shows "Белый фон", checked as white says (the picture's present background); a click takes
    // the picture again through change and remembers the choice. Without this the box is hidden.
    void offerWhiteBackground(bool white, BackgroundChange change);
    QCheckBox* whiteBackgroundBox() const { return whiteBackgroundBox_; }

    // The current settings of the page as the controls show them; no format: name empty.
    PageSettings pageSettings() const;
    bool hasFormat() const;
    // Builds the pages in mode; a print or save goes to the printer or to file (kind, quality).
    PageBuilder::Result buildPages(PageBuilder::Mode mode, const QString& file = {}, SaveKind kind = Pdf,
                                   int quality = -1);
    // Prints, or saves to file, as the buttons do (without the file dialog).
    void print();
    void saveAs(const QString& file, SaveKind kind, int quality);

    // The preview's pages: how many, and one of them drawn (each is drawn when shown, so that many
    // copies do not hold a screen-sized picture per page).
    int pageCount() const { return pageCount_; }
    QImage previewPage(int page) const;
    int currentPage() const { return currentPage_; }  // 0-based; -1 without pages
    void goToPage(int page);
    PrintProgress* progress() const { return progress_.get(); }
    QMenu* saveAsMenu() const { return saveAsPopupMenu_; }
    QPrinter& printer() { return printer_; }
    // The options chosen in "Свойства" for queue (the driver's defaults before that); they go with
    // every job printed on it while the dialog lives.
    PrinterOptions printerOptions(const QString& queue);
    const PageFormatsManager& formats() const { return formats_; }
    // Why the last print or save failed.
    const QString& lastError() const { return lastError_; }

signals:
    // The preview pages were rebuilt.
    void previewBuilt();
    // The save dialog is about to run (for observers such as tests).
    void fileDialogOpened(QWidget* dialog);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool event(QEvent* event) override;

private:
    void createControls();
    QWidget* createSettingsPanel();
    QWidget* createPreviewPanel();
    void connectControls();
    void loadFormats(int selectIndex = -1);
    void fillPrinters();
    void restoreSettings();
    void storePageSettings();
    void onPrinterChanged();
    void onPageSettingChanged();
    void onPrinterProperties();
    void onWhiteBackgroundClicked(bool white);
    void onFormatsEditor();
    void onSaveItem(SaveKind kind, int quality);
    void onPageNumberEntered();
    void rebuildPreview();
    void applyPageToPrinter();
    void applyPrinterOptions();
    void showCurrentPage();
    void updateNavigation();
    bool refuseWithoutPrintableArea(PageBuilder::Mode mode);
    QString chooseFile(SaveKind& kind);
    bool confirmOverwritingPageFiles(const QString& file);
    void reportFailure(const QString& text);
    QString userFolder_;
    QString lastError_;
    QString applicationFolder_;
    QSize original_;
    PictureSource finalSource_;
    PictureSource previewSource_;
    PageLayout previewLayout_;
    PageSettings previewSettings_;
    QImage previewCopy_;
    int pageCount_ = 0;
    int currentPage_ = -1;
    PageFormatsManager formats_;
    QPrinter printer_{QPrinter::HighResolution};
    QMarginsF printerMarginsMm_;
    QTimer updatePreviewTimer_;
    std::unique_ptr<PrintProgress> progress_;
    bool updatingComponents_ = false;
    bool building_ = false;

    PagePreview* image32_ = nullptr;
    QLabel* waitingPanel_ = nullptr;
    QToolButton* backPageButton_ = nullptr;
    QLineEdit* pageNumberEdit_ = nullptr;
    QLabel* pageNumberLabel_ = nullptr;
    QToolButton* nextPageButton_ = nullptr;
    QComboBox* printersBox_ = nullptr;
    QPushButton* printerSettingsButton_ = nullptr;
    QComboBox* formatsBox_ = nullptr;
    QPushButton* buttonFormatsEditor_ = nullptr;
    QComboBox* orientationBox_ = nullptr;
    QSpinBox* calendarsEdit_ = nullptr;
    QComboBox* markersBox_ = nullptr;
    QCheckBox* whiteBackgroundBox_ = nullptr;
    BackgroundChange backgroundChange_;
    QHash<QString, PrinterOptions> printerOptions_;  // by queue, once read
    QSpinBox* fieldTop_ = nullptr;
    QSpinBox* fieldBottom_ = nullptr;
    QSpinBox* fieldLeft_ = nullptr;
    QSpinBox* fieldRight_ = nullptr;
    QSpinBox* fieldOffset_ = nullptr;
    QPushButton* saveAsButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QMenu* saveAsPopupMenu_ = nullptr;
};
