// "Бумага": the paper formats of one group — a list of names, each format's name, size and unit,
// and a preview of its proportions; saved into the user's formats file.
#pragma once

#include "print/PageFormatsManager.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class PageFormatsEditor final : public QDialog {
    Q_OBJECT
public:
    // Edits the formats of group read from sourceFile, starting at selectedIndex; saves to saveFile.
    PageFormatsEditor(const QString& sourceFile, const QString& saveFile, int group, int selectedIndex, QWidget* parent);

    // The list position selected.
    int currentIndex() const;
    const PageFormatsManager& formats() const { return formats_; }
    bool isModified() const { return modified_; }

    // The buttons' work, for the dialog and its tests.
    void addFormat();
    // Asks, then removes the selected format; refused while it is the only one.
    void deleteSelected();
    // Writes the file; closes with OK when it was written, else tells why and stays.
    bool save();
    void reject() override;

    QListWidget* list() const { return list_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFormat(int index);
    void formatEdits(PageUnits units);
    void onEdited();
    void updatePreview();
    PageFormat* selected();

    QString sourceFile_;
    QString saveFile_;
    int group_;
    PageFormatsManager formats_;
    bool modified_ = false;
    bool updatingComponents_ = false;

    QListWidget* list_ = nullptr;
    QLineEdit* editName_ = nullptr;
    QDoubleSpinBox* editW_ = nullptr;
    QDoubleSpinBox* editH_ = nullptr;
    QComboBox* comboBoxUnits1_ = nullptr;
    QComboBox* comboBoxUnits2_ = nullptr;
    QLabel* preview_ = nullptr;
    QPushButton* buttonDelete_ = nullptr;
};
