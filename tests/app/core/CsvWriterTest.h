#pragma once
#include <QObject>

// The CSV text shared by the cut list, the door sheet and the estimate: quoting, numbers, bytes.
class CsvWriterTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fields_data();
    void fields();
    void numbers_data();
    void numbers();
    void bytesOfRows();
};
