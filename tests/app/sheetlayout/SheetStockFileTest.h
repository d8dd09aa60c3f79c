#pragma once
#include <QObject>

// The stock file: a full file read and written back, the choice of stock for a board, a missing
// file giving the defaults, and bad files refused with the line and the reason.
class SheetStockFileTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAndWritesBack();
    void badFilesAreRefused_data();
    void badFilesAreRefused();
};
