// "Другой размер": the width and height of a picture, each 100 … 8192 pixels.
#pragma once

#include <QDialog>
#include <QSize>

class QSpinBox;

class ImageSizeDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinimum = 100;
    static constexpr int kMaximum = 8192;

    ImageSizeDialog(QSize size, QWidget* parent);

    // The entered size, limited to the range.
    QSize imageSize() const;

private:
    QSpinBox* makeEdit(const QString& name, int value);

    QSpinBox* editW_ = nullptr;
    QSpinBox* editH_ = nullptr;
};
