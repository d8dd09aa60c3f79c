/*
 * Prepares printer for a full page with the document's name, then runs the modal print dialog.
 */
#include "widgets/PrinterQuestion.h"

#include <QPrintDialog>
#include <QPrinter>

bool PrinterQuestion::ask(QPrinter& printer, const QString& documentName, QWidget* parent) {
    printer.setFullPage(true);
    printer.setDocName(documentName);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
