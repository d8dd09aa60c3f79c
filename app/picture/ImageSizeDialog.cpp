/*
 * Asks for a picture's width and height in two spin boxes, each limited to kMinimum … kMaximum and
 * preset from the size given to the constructor. Apply accepts the dialog and Cancel rejects it.
 * The caller reads imageSize() once exec() returns Accepted; imageSize() first makes each box
 * interpret its text, so a number still being typed is taken as well.
 */
#include "picture/ImageSizeDialog.h"
#include "core/UserGuide.h"
#include "widgets/GuideHelp.h"

#include "widgets/ClampingSpinBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

ImageSizeDialog::ImageSizeDialog(QSize size, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormWriteSize"));
    GuideHelp::addShortcut(this, UserGuide::kDialogs, QStringLiteral("image-size"));
    setWindowTitle(tr("Другой размер"));
    auto* group = new QGroupBox(tr("Введите желаемый размер:"), this);
    auto* form = new QFormLayout(group);
    editW_ = makeEdit(QStringLiteral("EditW"), size.width());
    editH_ = makeEdit(QStringLiteral("EditH"), size.height());
    form->addRow(tr("Ширина изображения:"), editW_);
    form->addRow(tr("Высота изображения:"), editH_);

    auto* buttons = new QDialogButtonBox(this);
    // Apply is the default button, so Enter in either box accepts the dialog.
    buttons->addButton(tr("Применить"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

QSpinBox* ImageSizeDialog::makeEdit(const QString& name, int value) {
    auto* edit = new ClampingSpinBox(this);
    edit->setObjectName(name);
    edit->setRange(kMinimum, kMaximum);
    // The preset is clamped as well, so a stored width above kMaximum opens as kMaximum instead of
    // outside the range.
    edit->setValue(std::clamp(value, kMinimum, kMaximum));
    // Digits only, at most five: a larger number is brought down to the maximum when the edit ends.
    edit->findChild<QLineEdit*>()->setMaxLength(5);
    return edit;
}

QSize ImageSizeDialog::imageSize() const {
    // interpretText: a value still being typed counts, limited to the range like a finished one.
    editW_->interpretText();
    editH_->interpretText();
    return {editW_->value(), editH_->value()};
}
