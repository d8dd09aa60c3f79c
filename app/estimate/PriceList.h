// The price list of the estimate and its file ("Prices.txt" in the application-data folder): UTF-8
// text, one entry a line, fields separated by '|', numbers with a point whatever the locale, '#'
// starting a comment line. The first entry is "morvane-prices | 1"; the README lists the others.
// Reading is all or nothing: a broken or hostile file gives the line and the reason, and no list.
// Writing keeps comments, blank lines and the text of every unchanged entry, so a list read and
// written unchanged gives the same bytes.
#pragma once

#include "estimate/PriceEntry.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

class PriceList final {
public:
    static const QString kFileName;  // "Prices.txt"
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;
    static constexpr int kMaxEntries = 10000;
    static constexpr int kMaxLineChars = 1000;
    static constexpr int kVersion = 1;

    // The fields of an entry (its keyword first) read into an entry; the reason on failure.
    static std::optional<PriceEntry> parseFields(const QStringList& fields, QString* error);
    // The entry's fields, its keyword first, numbers written with a point.
    static QStringList fields(const PriceEntry& entry);
    // The keyword of a kind ("board") and back; Header for an unknown keyword is told by ok.
    static QString keyword(PriceEntry::Kind kind);
    static QString unitText(const PriceEntry& entry);

    // The list read from bytes; nullopt with "строка N: reason" in error.
    static std::optional<PriceList> parse(const QByteArray& bytes, QString* error);
    // Reads a file of at most kMaxFileBytes; nullopt with the file and the reason in error.
    static std::optional<PriceList> read(const QString& path, QString* error);
    QByteArray toBytes() const;
    // Replaces the file with the list only when everything was written; false with the reason.
    bool write(const QString& path, QString* error) const;

    // The entries in file order (the header first).
    const QVector<PriceEntry>& entries() const { return entries_; }
    // Replaces the entries; an entry whose key came earlier, or a missing or misplaced header, is
    // refused with the reason and changes nothing.
    bool setEntries(const QVector<PriceEntry>& entries, QString* error);

    // Look-ups; nullptr when the list has no such price.
    const PriceEntry* find(PriceEntry::Kind kind, const QString& name = {}, qint64 thickness = 0) const;
    // A setting (percentages, the currency) or its default.
    qint64 percent(PriceEntry::Kind kind) const;
    QString currency() const;

    static constexpr qint64 kDefaultVat = 2000;  // 20 %

    // Where the list is read from: the user's file in userFolder when it exists, else the shipped
    // example in applicationFolder/Resources.
    static QString listFile(const QString& userFolder, const QString& applicationFolder);
    // Where an edited list is saved.
    static QString userListFile(const QString& userFolder);

private:
    QVector<PriceEntry> entries_;
    QString trailing_;     // comment and blank lines after the last entry
    bool byteOrderMark_ = false;
    bool crlf_ = false;
    bool finalNewline_ = true;
};
