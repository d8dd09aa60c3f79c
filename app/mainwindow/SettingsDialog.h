// The modal "Настройки" dialog: the limits of the design warnings (the narrowest and the widest
// door). "OK" stores them in the application's settings.
#pragma once

#include <QDialog>

class QSpinBox;

class SettingsDialog final : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(QWidget* parent);

    // Stores the values shown; the dialog's "OK" runs it.
    void store();

private:
    QSpinBox* minDoorWidth_ = nullptr;
    QSpinBox* maxDoorWidth_ = nullptr;
};
