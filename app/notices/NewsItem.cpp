// News items.
#include "notices/NewsItem.h"

#include "core/AppSettings.h"

#include <algorithm>

namespace {
// Both markers must match a whole line exactly, because newsBlock finds them with
// QStringList::indexOf, which compares whole lines; a marker with leading spaces or in other case
// is not found.
const QString kBeginBlock = QStringLiteral(">> BEGIN_NEWS_BLOCK");
const QString kEndBlock = QStringLiteral(">> END_NEWS_BLOCK");
// The second field of an IgnoreApp entry must equal this exactly, with case, for the item to be
// skipped.
const QString kAudience = QStringLiteral("full");

// "key=value" lines; the first line with a key wins, keys compared without regard to case.
class KeyValues final {
public:
    // Only a reference to lines is kept, so the list must outlive this object; read uses it only
    // within its own call.
    explicit KeyValues(const QStringList& lines) : lines_(lines) {}

    std::optional<QString> value(const QString& key) const {
        for (const QString& line : lines_) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            // An index of 0 or less skips lines without '=' and lines that start with it, since
            // they have no key; "Title = Hi" gives the key "Title" and the value "Hi".
            if (equals <= 0) continue;
            if (line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
                return line.mid(equals + 1).trimmed();
            }
        }
        return std::nullopt;
    }

    int integer(const QString& key, int fallback) const {
        bool ok = false;
        // A missing key turns into an empty string, whose toInt fails, so fallback is returned; a
        // value such as "12a" fails the same way.
        const int number = value(key).value_or(QString()).toInt(&ok);
        return ok ? number : fallback;
    }

private:
    const QStringList& lines_;
};

QString newsBlock(const QStringList& lines) {
    const qsizetype begin = lines.indexOf(kBeginBlock);
    if (begin < 0) return {};
    // The search starts after the begin marker, so the first end marker below it closes the block:
    // lines [begin, "a", "b", end] give begin 0 and end 3, and mid(1, 2) joins to "a\nb".
    const qsizetype end = lines.indexOf(kEndBlock, begin + 1);
    if (end < 0) return {};
    // A block of only blank lines trims to empty, which read then rejects.
    return lines.mid(begin + 1, end - begin - 1).join(QLatin1Char('\n')).trimmed();
}

// "IgnoreApp1", "IgnoreApp2", … until the first missing one: "application name, audience".
bool ignoredByThisApplication(const KeyValues& values) {
    // The loop stops at the first missing number: with IgnoreApp1 and IgnoreApp3 but no
    // IgnoreApp2, IgnoreApp3 is never read. An entry with fewer than two comma-separated parts is
    // passed over without ending the loop.
    for (int n = 1;; ++n) {
        const std::optional<QString> entry = values.value(QStringLiteral("IgnoreApp%1").arg(n));
        if (!entry) return false;
        const QStringList parts = entry->split(QLatin1Char(','));
        if (parts.size() < 2) continue;
        if (parts.at(0).trimmed().compare(AppSettings::kApplication, Qt::CaseInsensitive) == 0 &&
            parts.at(1).trimmed() == kAudience) {
            return true;
        }
    }
}

int sizeAddition(const KeyValues& values, const QString& key) {
    // FormAddW=-20 gives 0, 900 gives 400, and a missing or non-numeric value gives 0.
    return std::clamp(values.integer(key, 0), 0, NewsItem::kLargestSizeAddition);
}
}  // namespace

std::optional<NewsItem> NewsItem::read(const QStringList& lines, int lastShownId) {
    const KeyValues values(lines);
    // A missing key gives nullopt, which never equals "1"; the trimmed value must be exactly "1".
    if (values.value(QStringLiteral("Active")) != QStringLiteral("1")) return std::nullopt;
    NewsItem item;
    // A missing or non-numeric NewsID falls back to lastShownId, and the next check rejects that,
    // so an id must be present and larger: with lastShownId 7, NewsID=8 passes and 7 does not.
    item.id = values.integer(QStringLiteral("NewsID"), lastShownId);
    if (item.id <= lastShownId) return std::nullopt;
    item.title = values.value(QStringLiteral("Title")).value_or(QString());
    if (item.title.isEmpty()) return std::nullopt;
    item.buttonCaption = values.value(QStringLiteral("ButtonCaption")).value_or(QString());
    if (item.buttonCaption.isEmpty()) return std::nullopt;
    item.text = newsBlock(lines);
    if (item.text.isEmpty()) return std::nullopt;
    // Even a complete item is dropped when any IgnoreApp entry before the first gap names this
    // application with the "full" audience.
    if (ignoredByThisApplication(values)) return std::nullopt;
    item.addWidth = sizeAddition(values, QStringLiteral("FormAddW"));
    item.addHeight = sizeAddition(values, QStringLiteral("FormAddH"));
    return item;
}
