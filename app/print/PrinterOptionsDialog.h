// "Свойства принтера": the chosen queue's own options (its driver's choices), one list each.
#pragma once

#include "print/PrinterOptions.h"

#include <QDialog>

#include <vector>

class QComboBox;

class PrinterOptionsDialog final : public QDialog {
    Q_OBJECT
public:
    PrinterOptionsDialog(const QString& queue, const PrinterOptions& options, QWidget* parent);

    // The options with the choices the lists show.
    PrinterOptions chosen() const;
    QComboBox* list(const QString& key) const;

private:
    PrinterOptions options_;
    std::vector<QComboBox*> lists_;  // one per option, in the options' order
};
