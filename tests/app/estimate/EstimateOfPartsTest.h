#pragma once
#include <QObject>

// The estimate of the cut-list test's wardrobe, made from its parts without the engine, against
// lines and totals worked out by hand; the sheet count of a layout plugged in.
class EstimateOfPartsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void handWorkedWardrobe();
    void sheetCountFromALayout();
};
