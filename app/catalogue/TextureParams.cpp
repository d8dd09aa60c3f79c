// Picture presets.
#include "catalogue/TextureParams.h"

#include "catalogue/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Parses a yes/no text after trimming and lowercasing: "0" and "false" give false, "-1", "1" and
// "true" give true. Anything else, such as "yes" or an empty value, gives nullopt, so the caller
// can keep the value it already had.
std::optional<bool> booleanText(const QString& value) {
    const QString text = value.trimmed().toLower();
    if (text == QLatin1String("0") || text == QLatin1String("false")) return false;
    if (text == QLatin1String("-1") || text == QLatin1String("1") || text == QLatin1String("true")) return true;
    return std::nullopt;
}
}  // namespace

QString TextureParams::fileFor(const QString& picture) {
    const QFileInfo info(picture);
    // completeBaseName drops only the last suffix, so "a.b.jpg" maps to "a.b.params" in the
    // picture's own folder.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".params"));
}

std::optional<TextureParams> TextureParams::read(const QString& fileName) {
    const std::optional<QString> text = TextFile::read(fileName, QLatin1Char('['));
    // An unreadable file gives nullopt rather than a default TextureParams, so callers can tell
    // "no presets" from "presets at their defaults".
    if (!text) return std::nullopt;
    TextureParams params;
    // Keys count only after a "[Params]" header. Every header line sets this flag again, so keys
    // under any other section are skipped, and a later [Params] section is read again.
    bool inParams = false;
    for (const QString& rawLine : text->split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // The section name is trimmed and compared case-insensitively, so "[ params ]" also
            // qualifies.
            inParams = line.mid(1, line.size() - 2).trimmed().compare(QLatin1String("Params"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals <= 0 skips lines with no '=' and lines that start with '=' (an empty key).
        if (!inParams || equals <= 0) continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1);
        if (key.compare(QLatin1String("Scale"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int scale = value.trimmed().toInt(&ok);
            // A value that is not an integer, such as "Scale=abc", keeps the previous scale. If
            // the key appears twice, the last valid value wins.
            if (ok) params.scale = scale;
        } else if (key.compare(QLatin1String("Mirror"), Qt::CaseInsensitive) == 0) {
            params.mirror = booleanText(value).value_or(params.mirror);
        }
    }
    return params;
}

QString TextureParams::text() const {
    // Mirror is written as "-1" or "0", which booleanText reads back. Lines end in CRLF.
    return QStringLiteral("[Params]\r\nScale=%1\r\nMirror=%2\r\n").arg(scale).arg(mirror ? QStringLiteral("-1") : QStringLiteral("0"));
}

bool TextureParams::write(const QString& fileName, QString* error) const { return TextFile::writeUtf16(fileName, text(), error); }
