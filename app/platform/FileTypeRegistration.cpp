// File type registration.
#include "platform/FileTypeRegistration.h"
#include "core/Product.h"
#include "core/SafeSaveFile.h"


#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace FileTypeRegistration {

namespace {
// Applies separately to starting and to finishing, so one tool can hold the caller for up to twice
// this long.
constexpr int kToolTimeoutMs = 20000;
// Must match the icon name inside the MIME package; kAppIconName must match the entry's Icon= key.
// Both name the SVG files written under icons/hicolor.
const QString kIconName = QStringLiteral("application-x-morvane-project");
const QString kAppIconName = QStringLiteral("morvane");

QByteArray mimePackage() {
    // Kept as fixed bytes so that writeIfDifferent can compare it with the installed copy, and
    // skip both the rewrite and the database update when nothing changed.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-morvane-project\">\n"
        "    <comment>Morvane Project</comment>\n"
        "    <comment xml:lang=\"ru\">Проект Morvane</comment>\n"
        "    <sub-class-of type=\"application/xml\"/>\n"
        "    <icon name=\"application-x-morvane-project\"/>\n"
        "    <glob pattern=\"*.wprj\" weight=\"60\"/>\n"
        "    <magic priority=\"60\">\n"
        "      <match type=\"string\" offset=\"0\" value=\"&lt;workspace\"/>\n"
        "    </magic>\n"
        "    <root-XML namespaceURI=\"\" localName=\"workspace\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

// Escapes a desktop-entry string value (backslash is the escape character of the file format).
QString escapeValue(const QString& text) {
    QString escaped = text;
    // Only the backslash is escaped, which doubles the backslashes execLine added: the path /a"b
    // gives "/a\"b" %f, written as "/a\\"b" %f. entryProgram undoes the two steps in reverse
    // order.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return escaped;
}

QByteArray desktopEntry(const QString& executable) {
    // The multi-argument arg fills %1 to %4 in one pass, so a % inside the executable's path is
    // not taken for a placeholder.
    const QString text = QStringLiteral(
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=%1\n"
                             "GenericName=Wardrobe designer\n"
                             "GenericName[ru]=Проектирование шкафов-купе\n"
                             "Exec=%2\n"
                             "Icon=%3\n"
                             "Terminal=false\n"
                             "Categories=Graphics;3DGraphics;\n"
                             "MimeType=%4;\n")
                             .arg(Product::kName, escapeValue(execLine(executable)), kAppIconName, kMimeType);
    return text.toUtf8();
}

QByteArray resource(const QString& name) {
    QFile file(name);
    // A missing or unreadable file, including a resource that is not compiled in, gives an empty
    // array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes content to path unless it already holds exactly that. changed is set when it wrote.
bool writeIfDifferent(const QString& path, const QByteArray& content, bool& changed) {
    QFile existing(path);
    // An identical file is left untouched and does not set changed.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content) return true;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    if (!SafeSaveFile::replace(path, content)) return false;
    // changed is only ever set, never cleared, so one flag can collect several writes.
    changed = true;
    return true;
}

QStringList standardSystemDataDirs() {
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // The user's own data folder is dropped, so a per-user entry written by registerProjectType is
    // never taken for a system-wide one.
    folders.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return folders;
}

// The first word of an Exec= value, with the quoting of execLine() undone.
QString firstWord(const QString& exec) {
    // Unquoted, the word is the text up to the first space. Quoted, it runs to the closing quote,
    // and a backslash makes the next character literal: "\"/opt/a b/x\" %f" gives /opt/a b/x.
    // Without a closing quote, the rest of the value is taken.
    if (!exec.startsWith(QLatin1Char('"'))) return exec.section(QLatin1Char(' '), 0, 0);
    QString word;
    for (qsizetype i = 1; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (c == QLatin1Char('"')) break;
        if (c == QLatin1Char('\\') && i + 1 < exec.size()) ++i;
        word += exec.at(i);
    }
    return word;
}

// The program a desktop entry starts (its main group's Exec=, a bare name looked up on PATH), or
// an empty string.
QString entryProgram(const QByteArray& entry) {
    bool mainGroup = false;
    for (const QByteArray& rawLine : entry.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        // Lines before the first group header and lines in any other group are ignored; the first
        // Exec= in the main group decides.
        if (line.startsWith(QLatin1Char('['))) mainGroup = line == QLatin1String("[Desktop Entry]");
        if (!mainGroup || !line.startsWith(QLatin1String("Exec="))) continue;
        // In a value the format's own escapes come first: "\\" stands for one backslash.
        const QString program = firstWord(QString(line.mid(5)).replace(QLatin1String("\\\\"), QLatin1String("\\")));
        // A bare name is looked up on PATH; when it is not found, the empty result means no
        // program.
        return program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    }
    return {};
}

void runTool(const QString& name, const QString& folder) {
    const QString tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty()) return;
    QProcess process;
    // Its advice about search paths means nothing to the user: the data home is on them.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(tool, {folder});
    // A tool that does not start within the timeout is not waited for further; the outcome of
    // either wait is ignored.
    if (process.waitForStarted(kToolTimeoutMs)) process.waitForFinished(kToolTimeoutMs);
}
}  // namespace

QString execLine(const QString& executable) {
    // Inside quotes the desktop entry format reserves ", `, $ and \, each escaped with a backslash.
    QString quoted;
    // Example: /opt/my$app becomes "/opt/my\$app" %f; the %f field code passes one file to the
    // program.
    for (const QChar c : executable) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1String("\" %f");
}

bool registeredSystemWide(const QString& executable, const QStringList& systemDataDirs) {
    const QString self = QFileInfo(executable).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist. Links are resolved on both sides,
    // so an entry naming a link to this executable still matches.
    if (self.isEmpty()) return false;
    for (const QString& folder : systemDataDirs.isEmpty() ? standardSystemDataDirs() : systemDataDirs) {
        const QString program = entryProgram(resource(QDir(folder).filePath(QStringLiteral("applications/") + kDesktopFile)));
        if (!program.isEmpty() && QFileInfo(program).canonicalFilePath() == self) return true;
    }
    return false;
}

bool registerProjectType(const QString& executable, const QString& dataHome, const QStringList& systemDataDirs) {
    if (registeredSystemWide(executable, systemDataDirs)) return true;
    const QString home = dataHome.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                            : dataHome;
    if (home.isEmpty()) return false;
    const QDir data(home);
    const QByteArray icon = resource(QStringLiteral(":/icons/morvane.svg"));

    bool mimeChanged = false;
    bool desktopChanged = false;
    bool iconsChanged = false;
    // Each write sits to the left of "&& ok", so every file is attempted even after an earlier one
    // failed, and ok ends false if any of them failed.
    bool ok = writeIfDifferent(data.filePath(QStringLiteral("mime/packages/") + kMimePackageFile), mimePackage(),
                               mimeChanged);
    ok = writeIfDifferent(data.filePath(QStringLiteral("applications/") + kDesktopFile), desktopEntry(executable),
                          desktopChanged) && ok;
    // Without the compiled-in icon, neither icon file is written. The same SVG serves for the file
    // type and for the application; they share iconsChanged, which triggers no tool.
    if (!icon.isEmpty()) {
        ok = writeIfDifferent(data.filePath(QStringLiteral("icons/hicolor/scalable/mimetypes/%1.svg").arg(kIconName)),
                              icon, iconsChanged) && ok;
        ok = writeIfDifferent(data.filePath(QStringLiteral("icons/hicolor/scalable/apps/%1.svg").arg(kAppIconName)),
                              icon, iconsChanged) && ok;
    }
    if (mimeChanged) runTool(QStringLiteral("update-mime-database"), data.filePath(QStringLiteral("mime")));
    if (desktopChanged) runTool(QStringLiteral("update-desktop-database"), data.filePath(QStringLiteral("applications")));
    return ok;
}

}  // namespace FileTypeRegistration
