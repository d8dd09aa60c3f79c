/*
 * Builds a modal dialog with two spin boxes for the narrowest and the widest door, filled from the
 * stored warning settings. OK writes both values back through store() and then closes; Cancel
 * closes without writing.
 */
#include "mainwindow/SettingsDialog.h"

#include "core/AppSettings.h"
#include "core/WarningSettings.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The value is set after the range, so a stored value outside WarningSettings' limits is clamped
// into them.
QSpinBox* widthEdit(const QString& name, int value, QWidget* parent) {
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(name);
    edit->setRange(WarningSettings::kLowest, WarningSettings::kHighest);
    edit->setSingleStep(10);
    edit->setSuffix(QCoreApplication::translate("SettingsDialog", " мм"));
    edit->setValue(value);
    return edit;
}
}  // namespace

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormSettings"));
    setWindowTitle(tr("Настройки"));
    // The settings are read once, at construction.
    const WarningSettings current = WarningSettings::read(AppSettings());
    auto* layout = new QVBoxLayout(this);
    auto* warnings = new QGroupBox(tr("Предупреждения"), this);
    warnings->setObjectName(QStringLiteral("GroupBoxWarnings"));
    auto* form = new QFormLayout(warnings);
    minDoorWidth_ = widthEdit(QStringLiteral("EditMinDoorWidth"), current.minDoorWidth, warnings);
    maxDoorWidth_ = widthEdit(QStringLiteral("EditMaxDoorWidth"), current.maxDoorWidth, warnings);
    form->addRow(tr("Наименьшая ширина двери:"), minDoorWidth_);
    form->addRow(tr("Наибольшая ширина двери:"), maxDoorWidth_);
    minDoorWidth_->setAccessibleName(tr("Наименьшая ширина двери"));
    maxDoorWidth_->setAccessibleName(tr("Наибольшая ширина двери"));
    layout->addWidget(warnings);
    // The narrowest door never exceeds the widest one.
    connect(minDoorWidth_, &QSpinBox::valueChanged, maxDoorWidth_, &QSpinBox::setMinimum);
    // The connection acts only on later changes, so the minimum is applied once by hand here.
    // QSpinBox then raises a lower maximum: with 600 stored as the minimum and 500 as the maximum,
    // the maximum shows 600.
    maxDoorWidth_->setMinimum(minDoorWidth_->value());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ButtonsSettings"));
    // store() runs before accept(), so the settings are written before exec() returns.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        store();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void SettingsDialog::store() {
    AppSettings settings;
    WarningSettings limits;
    limits.minDoorWidth = minDoorWidth_->value();
    limits.maxDoorWidth = maxDoorWidth_->value();
    limits.write(settings);
    // Flushes the values to storage at once.
    settings.sync();
}
