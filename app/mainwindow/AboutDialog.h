// The modal "О программе..." dialog: product name, version and two links.
#pragma once

#include <QDialog>

class AboutDialog final : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent);
};
