// Asks for the printer of a document whose painting keeps its own margins: the page is used whole
// and the job carries the document's name. The caller sets the paper before asking.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace PrinterQuestion {
// Runs Qt's print dialog over printer; false when the user cancels.
bool ask(QPrinter& printer, const QString& documentName, QWidget* parent);
}  // namespace PrinterQuestion
