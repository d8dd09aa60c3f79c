/*
 * Builds the list of door systems, with the shipped ones first and then any parsed from the user's
 * text file appended after them. load() checks in turn whether the file exists, whether it opens,
 * and whether it fits a size limit, and only then hands its bytes to DoorSystemList::parse. On any
 * failure the list holds only the shipped systems, and the optional error string is filled through
 * message(). message() turns a parse Error's problem kind, field and line into a translated
 * sentence that names the file.
 */
#include "core/DoorSystemsFile.h"

#include "core/AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

const QString DoorSystemsFile::kFileName = QStringLiteral("DoorSystems.txt");

namespace {

// Files larger than 1 << 20 = 1,048,576 bytes are refused before being read, which caps how much
// readAll() can pull into memory.
constexpr qint64 kLargestFile = 1 << 20;

// Local tr() gives these texts the translation context "DoorSystemsFile", since the class has no
// QObject base to supply one.
QString tr(const char* text) {
    return QCoreApplication::translate("DoorSystemsFile", text);
}

}  // namespace

QString DoorSystemsFile::defaultPath() {
    // GenericDataLocation, then the organisation and application folders from AppSettings, then
    // the file name; nothing is created on disk here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
           AppSettings::kOrganisation + QLatin1Char('/') + AppSettings::kApplication + QLatin1Char('/') + kFileName;
}

QString DoorSystemsFile::message(const QString& path, const DoorSystemList::Error& error) {
    using Problem = DoorSystemList::Problem;
    // The field comes with an explicit length, so it is converted by size and needs no terminating
    // zero.
    const QString field = QString::fromUtf8(error.field.data(), qsizetype(error.field.size()));
    QString reason;
    switch (error.problem) {
    // A fault-free Error yields an empty string instead of a sentence.
    case Problem::None: return {};
    case Problem::UnknownEntry:
        reason = tr("неизвестная запись «%1» (ожидаются system, overlap, handle width, top height, bottom height, "
                    "divider height, handle cut, rail cut, divider cut, board, glass)")
                     .arg(field);
        break;
    case Problem::MissingField: reason = tr("в записи «%1» не хватает полей").arg(field); break;
    case Problem::ExtraField: reason = tr("лишнее поле «%1»").arg(field); break;
    case Problem::BadNumber: reason = tr("«%1» — не число (десятичный разделитель — точка)").arg(field); break;
    case Problem::OutOfRange: reason = tr("число «%1» вне допустимых пределов").arg(field); break;
    case Problem::Repeated: reason = tr("«%1» повторяется").arg(field); break;
    case Problem::OutsideSystem: reason = tr("запись «%1» стоит до первой записи system").arg(field); break;
    case Problem::Incomplete: reason = tr("в системе не хватает записи «%1»").arg(field); break;
    case Problem::BadName:
        reason = tr("имя системы «%1» пусто или длиннее %2 знаков").arg(field).arg(DoorSystemList::kLongestName);
        break;
    case Problem::NotText: reason = tr("строка не является текстом в UTF-8"); break;
    }
    // The line number is the one the parser recorded; native separators show the path the way the
    // platform writes it.
    return tr("Файл систем дверей «%1», строка %2: %3.").arg(QDir::toNativeSeparators(path)).arg(error.line).arg(reason);
}

bool DoorSystemsFile::load(const QString& path, std::vector<DoorSystem>& systems, QString* error) {
    // Filled before any check, so every return, failures included, leaves at least the shipped
    // systems.
    systems = DoorSystem::shipped();
    // A missing file is not an error: the result is the shipped list alone.
    if (!QFileInfo::exists(path)) return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = tr("Не удалось открыть файл систем дверей «%1»: %2.").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    if (file.size() > kLargestFile) {
        if (error) *error = tr("Файл систем дверей «%1» слишком велик.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    DoorSystemList::Error fault;
    // Parsed into a separate vector, so a fault partway through the file adds none of its systems.
    std::vector<DoorSystem> own;
    if (!DoorSystemList::parse(std::string_view(bytes.constData(), size_t(bytes.size())), own, fault)) {
        if (error) *error = message(path, fault);
        return false;
    }
    // User systems are appended after the shipped ones; no check against shipped names is made
    // here.
    systems.insert(systems.end(), own.begin(), own.end());
    return true;
}
