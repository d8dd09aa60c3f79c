/*
 * Reads and writes a quote's customer record as a JSON object in a companion file beside the
 * project file. fileFor derives that file's path, read loads it with a size cap and per-field
 * truncation, and write replaces the file or removes it when the record is empty.
 */
#include "estimate/CustomerInfo.h"

#include "core/SafeSaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kName = QStringLiteral("name");
const QString kPhone = QStringLiteral("phone");
const QString kOrder = QStringLiteral("order");
const QString kNote = QStringLiteral("note");
}  // namespace

QString CustomerInfo::fileFor(const QString& projectFile) {
    if (projectFile.isEmpty()) return {};
    const QFileInfo project(projectFile);
    // completeBaseName drops only the last suffix, so "plan.v2.tess" gives "plan.v2.customer.json"
    // in the same folder.
    return project.dir().filePath(project.completeBaseName() + QStringLiteral(".customer.json"));
}

CustomerInfo CustomerInfo::read(const QString& projectFile, QString* error) {
    CustomerInfo info;
    const QString path = fileFor(projectFile);
    // A missing companion file is not an error: the record simply stays empty and error is left
    // untouched.
    if (path.isEmpty() || !QFileInfo::exists(path)) return info;
    QFile file(path);
    const auto fail = [&](const QString& reason) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, reason);
        return CustomerInfo();
    };
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    // Reading one byte past the limit tells an oversized file apart from one of exactly 64 KiB,
    // without loading all of it.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) return fail(QCoreApplication::translate("CustomerInfo", "файл больше %1 байт").arg(kMaxFileBytes));
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parsed);
    if (parsed.error != QJsonParseError::NoError || !document.isObject())
        return fail(QCoreApplication::translate("CustomerInfo", "это не данные заказчика (%1)").arg(parsed.errorString()));
    const QJsonObject object = document.object();
    // A missing or non-string value reads as an empty string, and longer texts are cut to
    // kMaxFieldChars.
    const auto field = [&](const QString& key) { return object.value(key).toString().left(kMaxFieldChars); };
    info.name = field(kName);
    info.phone = field(kPhone);
    info.order = field(kOrder);
    info.note = field(kNote);
    return info;
}

bool CustomerInfo::write(const QString& projectFile, QString* error) const {
    const QString path = fileFor(projectFile);
    if (path.isEmpty()) {
        if (error) *error = QCoreApplication::translate("CustomerInfo", "проект не сохранён в файл");
        return false;
    }
    if (isEmpty()) {
        // With nothing to store, an absent file and a successful removal both count as written.
        if (!QFileInfo::exists(path) || QFile::remove(path)) return true;
        if (error) *error = QCoreApplication::translate("CustomerInfo", "%1: не удалось удалить").arg(path);
        return false;
    }
    QJsonObject object;
    object.insert(kName, name);
    object.insert(kPhone, phone);
    object.insert(kOrder, order);
    object.insert(kNote, note);
    QString reason;
    if (SafeSaveFile::replace(path, QJsonDocument(object).toJson(QJsonDocument::Indented), &reason)) return true;
    if (error) *error = QStringLiteral("%1: %2").arg(path, reason);
    return false;
}
