// The printer's own options.
#include "print/PrinterOptionsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// The lists are made in the same loop and order as the options, which is what lets chosen() pair
// lists_[i] with options()[i].
PrinterOptionsDialog::PrinterOptionsDialog(const QString& queue, const PrinterOptions& options, QWidget* parent)
    : QDialog(parent), options_(options) {
    setObjectName(QStringLiteral("PrinterProperties"));
    setWindowTitle(tr("Свойства принтера «%1»").arg(queue));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const PrinterOption& option : options_.options()) {
        auto* list = new QComboBox(this);
        // The option's key becomes the list's object name, so list(key) can find the list by it.
        list->setObjectName(option.key);
        for (const PrinterOption::Choice& choice : option.choices) list->addItem(choice.text, choice.key);
        // findData gives -1 when the stored choice is not among the list's keys. Clamping to 0
        // then shows the first choice, which chosen() reports unless the user changes it.
        list->setCurrentIndex(std::max(0, list->findData(option.chosen)));
        form->addRow(option.text + QLatin1Char(':'), list);
        lists_.push_back(list);
    }
    // With no options the form stays empty, and this line is all the dialog says above the
    // buttons.
    if (options_.isEmpty()) {
        column->addWidget(new QLabel(tr("Драйвер этого принтера не предлагает своих параметров."), this));
    }
    column->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("ОК"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

// Each option's chosen field is overwritten from its list's item data, which holds the choice key
// and not the shown text. A list with no items gives an empty string.
PrinterOptions PrinterOptionsDialog::chosen() const {
    PrinterOptions result = options_;
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        result.options()[static_cast<qsizetype>(i)].chosen = lists_[i]->currentData().toString();
    }
    return result;
}

QComboBox* PrinterOptionsDialog::list(const QString& key) const {
    // findChild searches all descendants and returns null when no list has that key.
    return findChild<QComboBox*>(key);
}
