// The progress window of printing and saving: an icon, a line of text, a progress bar and "Отмена".
// Application-modal, so nothing else (in particular no new build of pages) starts while it is up.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

class PrintProgress final : public QDialog {
    Q_OBJECT
public:
    explicit PrintProgress(QWidget* owner);

    // Sets the caption, the icon (a theme name) and the text, clears stopped() and shows the window
    // centred over its owner.
    void start(const QString& caption, const QString& iconName, const QString& text);
    void setText(const QString& text);
    void setMaximum(int maximum);
    void setValue(int value);
    // Whether "Отмена" was pressed or the window was closed since start().
    bool stopped() const { return stopped_; }
    void stop() { stopped_ = true; }

signals:
    // The bar moved to value.
    void advanced(int value);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QLabel* icon_ = nullptr;
    QLabel* label1_ = nullptr;
    QProgressBar* bar_ = nullptr;
    bool stopped_ = false;
};
