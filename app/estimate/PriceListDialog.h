// "Цены": the price list in a table, one entry a row (kind, name, thickness, unit, value), rows
// added and removed; OK checks every row and saves the list to the user's file. Entries left as
// they were keep their text, so an unchanged list is saved byte for byte.
#pragma once

#include "estimate/PriceList.h"

#include <QDialog>

class QLabel;
class QTableWidget;

class PriceListDialog final : public QDialog {
    Q_OBJECT
public:
    // Shows the list of source (or the header alone when it does not read: the reason is shown);
    // OK saves to target.
    PriceListDialog(const QString& source, const QString& target, QWidget* parent = nullptr);

    const PriceList& priceList() const { return list_; }
    void accept() override;

private:
    void fill();
    void addRow();
    void removeRow();
    // The entries of the table; a row that does not read gives its number and reason.
    std::optional<QVector<PriceEntry>> readRows(QString* error) const;

    QString target_;
    PriceList list_;
    QTableWidget* table_ = nullptr;
    QLabel* status_ = nullptr;
};
