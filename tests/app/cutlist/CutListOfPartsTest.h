#pragma once
#include <QObject>

// The cut list made from parts without the engine: fittings bought whole, and the PDF of the list
// and the labels checked with pdfinfo.
class CutListOfPartsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void libraryModelsAreFittingsOnly();
    void pdfOnA4AndLetter_data();
    void pdfOnA4AndLetter();
};
