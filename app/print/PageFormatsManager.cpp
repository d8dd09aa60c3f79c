// Paper formats and their file.
#include "print/PageFormatsManager.h"

#include "core/SafeSaveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

namespace {
// These defaults stand in for missing keys in a section.
constexpr int kDefaultUnits = static_cast<int>(PageUnits::Px);
constexpr double kDefaultWidth = 1600;
constexpr double kDefaultHeight = 1200;
constexpr int kDefaultDpi = 300;

// An unquoted "210,5" reads back from QSettings as the list {"210", "5"}.
QString plainText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// Up to 12 significant digits with '.' as the decimal point, whatever the locale. For example,
// 210.5 gives "210.5" and 1600 gives "1600".
QString decimalText(double value) { return QString::number(value, 'g', 12); }

// Quotes a name so that commas, semicolons and the like survive the INI syntax.
QString iniString(const QString& text) {
    // Backslashes are doubled before quotes are escaped, so the backslashes added for quotes are
    // not doubled again. For example, a"b becomes "a\"b".
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}
}  // namespace

const QString PageFormatsManager::kFileName = QStringLiteral("PrintFormats.ini");

void PageFormatsManager::remove(int index) {
    if (index < 0 || index >= static_cast<int>(formats_.size())) return;
    formats_.erase(formats_.begin() + index);
}

// Commas become dots before parsing with the C locale, so "210,5" reads as 210.5. A text with a
// thousands separator such as "1,234.5" becomes "1.234.5" and sets ok to false.
double PageFormatsManager::parseDecimal(QString text, bool* ok) {
    text = text.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return QLocale::c().toDouble(text, ok);
}

bool PageFormatsManager::readFromIni(const QString& file, int group) {
    // The list is cleared first, so an unreadable file leaves it empty.
    clear();
    if (!QFileInfo(file).isReadable()) return false;
    QSettings ini(file, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) return false;
    bool countOk = false;
    const int count = plainText(ini.value(QStringLiteral("Formats/Count"), 0)).toInt(&countOk);
    // A missing or non-numeric Count counts as a readable file with no formats.
    if (!countOk) return true;
    const QStringList sections = ini.childGroups();
    for (int n = 1; n <= count; ++n) {
        const QString section = QStringLiteral("Format%1").arg(n);
        if (!sections.contains(section)) break;
        ini.beginGroup(section);
        PageFormat format;
        bool groupOk = true;
        bool unitsOk = true;
        bool widthOk = true;
        bool heightOk = true;
        bool dpiOk = true;
        // A section without Group takes the requested group, which is -1 when every group is read.
        format.group = plainText(ini.value(QStringLiteral("Group"), group)).toInt(&groupOk);
        format.name = plainText(ini.value(QStringLiteral("Name")));
        const int units = plainText(ini.value(QStringLiteral("Units"), kDefaultUnits)).toInt(&unitsOk);
        format.units = pageUnitsFromOrdinal(units);
        format.width = parseDecimal(plainText(ini.value(QStringLiteral("W"), decimalText(kDefaultWidth))), &widthOk);
        format.height = parseDecimal(plainText(ini.value(QStringLiteral("H"), decimalText(kDefaultHeight))), &heightOk);
        format.dpi = plainText(ini.value(QStringLiteral("DPI"), kDefaultDpi)).toInt(&dpiOk);
        ini.endGroup();
        // The units number must also fall inside the PageUnits range, checked here after the
        // conversion above.
        const bool readable = groupOk && unitsOk && units >= 0 && units < kPageUnitsCount && widthOk && heightOk && dpiOk;
        if (!readable || format.width <= 0 || format.height <= 0 || format.dpi <= 0) continue;
        if (group != -1 && format.group != group) continue;
        add(format);
    }
    return true;
}

bool PageFormatsManager::saveToIni(const QString& file, QString* error) const {
    // Written by hand rather than through QSettings, which would merge with the old file and sort
    // the sections.
    QString content;
    QTextStream text(&content);
    text << "[Formats]\nCount=" << formats_.size() << "\n";
    int n = 0;
    for (const PageFormat& format : formats_) {
        text << "\n[Format" << ++n << "]\n";
        text << "Group=" << format.group << "\n";
        text << "Name=" << iniString(format.name) << "\n";
        text << "Units=" << static_cast<int>(format.units) << "\n";
        // Writing the smaller side as W and the larger as H drops orientation, so 297 × 210 is
        // saved as W=210, H=297.
        text << "W=" << decimalText(std::min(format.width, format.height)) << "\n";
        text << "H=" << decimalText(std::max(format.width, format.height)) << "\n";
        text << "DPI=" << format.dpi << "\n";
    }
    text.flush();
    return SafeSaveFile::replace(file, content.toUtf8(), error);
}

std::vector<PageFormat> PageFormatsManager::formatsOfGroup(int group) const {
    std::vector<PageFormat> result;
    std::copy_if(formats_.begin(), formats_.end(), std::back_inserter(result),
                 [group](const PageFormat& format) { return format.group == group; });
    return result;
}

// The user's file wins as soon as it exists, even if it holds no formats.
QString PageFormatsManager::formatsFile(const QString& userFolder, const QString& applicationFolder) {
    const QString user = userFormatsFile(userFolder);
    if (QFileInfo::exists(user)) return user;
    return QDir(applicationFolder).filePath(QStringLiteral("Resources/") + kFileName);
}

QString PageFormatsManager::userFormatsFile(const QString& userFolder) { return QDir(userFolder).filePath(kFileName); }
