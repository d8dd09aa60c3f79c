#pragma once
#include <QObject>

// The price-list file: the shipped example read, files written back byte for byte, edited entries
// written in the canonical form, and broken or hostile files refused with their line and reason.
class PriceListTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shippedExampleIsAnExample();
    void unchangedListWritesTheSameBytes_data();
    void unchangedListWritesTheSameBytes();
    void editedEntryIsWrittenCanonically();
    void brokenFilesAreRefused_data();
    void brokenFilesAreRefused();
    void fileRoundTripAndUnreadableFile();
};
