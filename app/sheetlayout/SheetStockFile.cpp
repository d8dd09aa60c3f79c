// Reading and first writing of the stock file.
#include "sheetlayout/SheetStockFile.h"

#include "core/AppSettings.h"
#include "core/SafeSaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

const QString SheetStockFile::kFileName = QStringLiteral("SheetStock.txt");

namespace {

// 1 MiB; larger files are refused before they are read.
constexpr qint64 kLargestFile = 1 << 20;

QString tr(const char* text) {
    return QCoreApplication::translate("SheetStockFile", text);
}

}  // namespace

// The generic data folder, then the organisation's folder and the application's folder, then the
// file name.
QString SheetStockFile::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
           AppSettings::kOrganisation + QLatin1Char('/') + AppSettings::kApplication + QLatin1Char('/') + kFileName;
}

QString SheetStockFile::message(const QString& path, const SheetStockList::Error& error) {
    using Problem = SheetStockList::Problem;
    // The field holds bytes from the file and is read as UTF-8.
    const QString field = QString::fromUtf8(error.field.data(), qsizetype(error.field.size()));
    QString reason;
    switch (error.problem) {
    // No fault gives an empty message.
    case Problem::None: return {};
    case Problem::UnknownEntry:
        reason = tr("неизвестная запись «%1» (ожидаются kerf, trim, min offcut, sheet, offcut)").arg(field);
        break;
    case Problem::MissingField: reason = tr("в записи «%1» не хватает полей").arg(field); break;
    case Problem::ExtraField: reason = tr("лишнее поле «%1»").arg(field); break;
    case Problem::BadNumber: reason = tr("«%1» — не число (десятичный разделитель — точка)").arg(field); break;
    case Problem::OutOfRange: reason = tr("число «%1» вне допустимых пределов").arg(field); break;
    case Problem::Repeated: reason = tr("запись «%1» повторяется").arg(field); break;
    case Problem::NotText: reason = tr("строка не является текстом в UTF-8"); break;
    }
    // The path, the line number from the parser and the reason, in that order.
    return tr("Файл запаса листов «%1», строка %2: %3.").arg(QDir::toNativeSeparators(path)).arg(error.line).arg(reason);
}

bool SheetStockFile::load(const QString& path, SheetStockList& list, QString* error) {
    // The defaults are set first, so every false return leaves the list holding the defaults.
    list = SheetStockList::defaults();
    // Having no file is not an error; the defaults stand.
    if (!QFileInfo::exists(path)) return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = tr("Не удалось открыть файл запаса листов «%1»: %2.").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > kLargestFile) {
        if (error) *error = tr("Файл запаса листов «%1» слишком велик.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    SheetStockList::Error fault;
    // The file is parsed into a separate list, so a fault cannot leave a half-read list in `list`.
    SheetStockList read;
    if (!SheetStockList::parse(std::string_view(bytes.constData(), size_t(bytes.size())), read, fault)) {
        if (error) *error = message(path, fault);
        return false;
    }
    list = read;
    return true;
}

bool SheetStockFile::writeDefaultsIfMissing(const QString& path, QString* error) {
    // An existing file is left as it is and counts as success.
    if (QFileInfo::exists(path)) return true;
    // Creates the missing folders along the path; a failure there shows up as the save failing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const std::string text = SheetStockList::defaults().text();
    // The text written is the defaults' own text(), so the new file reads back as the defaults.
    return SafeSaveFile::replace(path, QByteArray(text.data(), qsizetype(text.size())), error);
}
