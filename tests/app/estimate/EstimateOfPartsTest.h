#pragma once
#include <QObject>

// The estimate of the cut-list test's wardrobe, made from its parts without the engine, against
// lines and totals worked out by hand; the sheet count of a layout plugged in; its quote and
// workshop copy read by pdftotext and pdfinfo, its CSV read back, the customer's file.
class EstimateOfPartsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void handWorkedWardrobe();
    void sheetCountFromALayout();
    void sheetCountOfTheStockFile();
    void quoteAndWorkshopPdf();
    void csvReadsBack();
    void customerBesideTheProject();
};
