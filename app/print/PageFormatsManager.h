// The list of paper formats and its INI file ("PrintFormats.ini"): section "Formats" with "Count",
// then sections "Format1" … "FormatN" with "Group", "Name", "Units", "W", "H" and "DPI".
#pragma once

#include "print/PageFormat.h"

#include <QString>

#include <vector>

class PageFormatsManager final {
public:
    static const QString kFileName;         // "PrintFormats.ini"
    static constexpr int kPrintGroup = 6;   // the formats the print dialog offers

    const std::vector<PageFormat>& formats() const { return formats_; }
    std::vector<PageFormat>& formats() { return formats_; }

    void add(const PageFormat& format) { formats_.push_back(format); }
    // Out-of-range indices do nothing.
    void remove(int index);
    void clear() { formats_.clear(); }

    // Replaces the list with the formats of group in file (every group when group is -1). Numbers
    // are read with '.' or ',' whatever the locale. A section with an unreadable number or a size or
    // resolution that is not positive is skipped; reading ends at the first missing section, so a
    // "Count" larger than the file invents nothing. False when the file cannot be read.
    bool readFromIni(const QString& file, int group);
    // Writes the list, each format with its smaller side as "W" and its larger as "H", numbers with
    // '.'; the old file is replaced only by a complete new one. False with the reason in error.
    bool saveToIni(const QString& file, QString* error = nullptr) const;
    // The formats whose group is group, in order.
    std::vector<PageFormat> formatsOfGroup(int group) const;

    // Where the formats are read from: the user's file in userFolder when it exists, else the
    // shipped one in applicationFolder/Resources.
    static QString formatsFile(const QString& userFolder, const QString& applicationFolder);
    // Where edited formats are saved.
    static QString userFormatsFile(const QString& userFolder);
    // A decimal number written with '.' or ','; ok tells whether it was one.
    static double parseDecimal(QString text, bool* ok);

private:
    std::vector<PageFormat> formats_;
};
