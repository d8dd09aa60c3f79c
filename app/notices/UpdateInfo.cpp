// The update information file.
#include "notices/UpdateInfo.h"

#include "notices/NoticeText.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace {
constexpr int kFirstChangeLine = 2;  // 0-based: the version, the release date, then the changes
const QString kBullet = QStringLiteral("• ");

std::optional<double> versionNumber(const QString& text) {
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(number)) return std::nullopt;
    return number;
}
}  // namespace

UpdateInfo UpdateInfo::read(const QString& text, const QString& currentVersion) {
    UpdateInfo info;
    const QStringList lines = NoticeText::lines(text);
    if (lines.isEmpty()) return info;
    const QString version = lines.first().trimmed();
    const std::optional<double> offered = versionNumber(version);
    const std::optional<double> running = versionNumber(currentVersion);
    // A file whose version cannot be read tells nothing: not a reason to report "up to date".
    if (!offered || !running) return info;
    info.outcome = Outcome::Latest;
    if (lines.size() >= 3 && version != currentVersion && *offered > *running) {
        info.outcome = Outcome::Newer;
        info.version = version;
        for (int i = kFirstChangeLine; i < lines.size() && info.changes.size() < kChangeLineCount; ++i) {
            info.changes << kBullet + lines.at(i);
        }
    }
    return info;
}
