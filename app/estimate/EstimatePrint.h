// The estimate on paper or PDF, A4: the quote for the customer (the workshop's name and contacts,
// the date, the customer, a picture of the wardrobe with its doors and its main dimensions, the
// grouped lines with prices and the totals) or the workshop's copy with the quantities only.
#pragma once

#include "estimate/CustomerInfo.h"

#include <QDate>
#include <QImage>
#include <QString>

class Estimate;
class QPagedPaintDevice;

class EstimatePrint final {
public:
    enum class Copy { Customer, Workshop };

    struct Details {
        QString company;
        QString contacts;
        QDate date;
        CustomerInfo customer;
        QImage picture;      // may be null: no picture is printed
        QString dimensions;  // "2400 × 2200 × 600 мм"
        QString projectName;
    };

    // Paints onto a device whose page is already set up; the number of pages, 0 on failure.
    static int paint(QPagedPaintDevice& device, const Estimate& estimate, const Details& details, Copy copy);
    // A PDF on A4; false with the reason when it cannot be written.
    static bool writePdf(const QString& path, const Estimate& estimate, const Details& details, Copy copy,
                         QString* error = nullptr);
    // "Ш 2400 × В 2200 × Г 600 мм" from millimetres.
    static QString dimensionsText(double width, double height, double depth);
};
