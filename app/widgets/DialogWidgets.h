// The controls the workshop's dialogs build again and again, each with the object name tests find
// it by: buttons that never become the default (Enter stays with the dialog's own buttons),
// combo boxes filled with their items, read-only tables of text, and the Close button.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QPushButton;
class QTableWidget;
class QWidget;

namespace DialogWidgets {
QPushButton* button(const QString& objectName, const QString& text, QWidget* parent);
QComboBox* combo(const QString& objectName, const QStringList& items, QWidget* parent, int current = 0);
// Columns sized to their contents, no row numbers, rows as high as their text, so that a short
// list shows without scrolling.
QTableWidget* table(const QString& objectName, const QString& accessibleName, const QStringList& headings,
                    QWidget* parent);
// The row of buttons under a dialog with its Close button, captioned closeText, which rejects it.
QDialogButtonBox* closeButtons(QDialog* dialog, const QString& closeText);
}  // namespace DialogWidgets
