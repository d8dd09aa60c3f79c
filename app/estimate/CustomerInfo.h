// The customer of a quote: name, phone, order number and a note. Kept beside the project file in
// "<project>.customer.json" (UTF-8 JSON): the engine writes the project file anew from its model
// on every save and drops anything it does not know, so the application keeps its own data in a
// file of its own, which older builds never read and which cannot break the project's loading.
#pragma once

#include <QString>

struct CustomerInfo final {
    QString name;
    QString phone;
    QString order;
    QString note;

    static constexpr qint64 kMaxFileBytes = 64 * 1024;
    static constexpr int kMaxFieldChars = 2000;

    bool isEmpty() const { return name.isEmpty() && phone.isEmpty() && order.isEmpty() && note.isEmpty(); }
    bool operator==(const CustomerInfo& other) const = default;

    // The companion file of a project file; empty for a project without a file.
    static QString fileFor(const QString& projectFile);
    // The customer stored beside projectFile; empty fields when there is none. A file that is not
    // such a record gives the reason in error and empty fields.
    static CustomerInfo read(const QString& projectFile, QString* error = nullptr);
    // Replaces the companion file; an empty record removes it. False with the reason in error.
    bool write(const QString& projectFile, QString* error = nullptr) const;
};
