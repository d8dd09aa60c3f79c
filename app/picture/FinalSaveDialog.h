// The prompt after a saved layout: "Открыть файл" or "Открыть папку с файлом".
#pragma once

#include <QMessageBox>

class FinalSaveDialog final : public QMessageBox {
    Q_OBJECT
public:
    FinalSaveDialog(const QString& file, QWidget* parent);

    // Opens file with the desktop's program for it.
    static bool openFile(const QString& file);
    // Shows file selected in the file manager (over D-Bus), else opens its folder.
    static bool showInFolder(const QString& file);

    QPushButton* openFileButton() const { return openFile_; }
    QPushButton* openFolderButton() const { return openFolder_; }

private:
    QPushButton* openFile_ = nullptr;
    QPushButton* openFolder_ = nullptr;
};
