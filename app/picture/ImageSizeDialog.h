// "Другой размер": the width and height of a picture, each 100 … 8192 pixels.
#pragma once

#include "core/ImageExportSettings.h"

#include <QDialog>
#include <QSize>

class QSpinBox;

class ImageSizeDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinimum = ImageExportSettings::kSmallestSide;
    static constexpr int kMaximum = ImageExportSettings::kLargestSide;

    ImageSizeDialog(QSize size, QWidget* parent);

    // The entered size, limited to the range.
    QSize imageSize() const;

private:
    QSpinBox* makeEdit(const QString& name, int value);

    QSpinBox* editW_ = nullptr;
    QSpinBox* editH_ = nullptr;
};
