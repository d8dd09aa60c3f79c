// Small building blocks the notice dialogs share.
#pragma once

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace NoticeWidgets {

// A word-wrapped label that shows its text as plain text, never as markup.
QLabel* plainLabel(const QString& objectName, QWidget* parent);
// Bold, scale times the default size.
void makeHeading(QWidget* widget, double scale);
QPushButton* button(const QString& caption, const QString& objectName, QWidget* parent);
// The buttons at the right end of a row.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons);

}  // namespace NoticeWidgets
