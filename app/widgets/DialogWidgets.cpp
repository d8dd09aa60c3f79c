/*
 * Factory functions that build each control under its parent, give it its object name and
 * settings, and return it, the parent owning it as usual in Qt. They share no state and may be
 * called in any order.
 */
#include "widgets/DialogWidgets.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

QPushButton* DialogWidgets::button(const QString& objectName, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    // A dialog's push button otherwise becomes the default when it takes the focus, and Enter
    // would press it.
    button->setAutoDefault(false);
    return button;
}

QComboBox* DialogWidgets::combo(const QString& objectName, const QStringList& items, QWidget* parent, int current) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->addItems(items);
    combo->setCurrentIndex(current);
    return combo;
}

QTableWidget* DialogWidgets::table(const QString& objectName, const QString& accessibleName, const QStringList& headings,
                                   QWidget* parent) {
    // Starts with no rows, which the caller adds; the column count follows the headings.
    auto* table = new QTableWidget(0, static_cast<int>(headings.size()), parent);
    table->setObjectName(objectName);
    table->setHorizontalHeaderLabels(headings);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Line height plus 8 pixels of padding: a 16-pixel font gives rows 24 high.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->setAccessibleName(accessibleName);
    return table;
}

QDialogButtonBox* DialogWidgets::closeButtons(QDialog* dialog, const QString& closeText) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    buttons->button(QDialogButtonBox::Close)->setText(closeText);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}
