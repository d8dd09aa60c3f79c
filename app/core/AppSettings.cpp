// Settings store.
#include "core/AppSettings.h"

namespace {
const QString kFirstRun = QStringLiteral("FirstRun");
const QString kViewMode = QStringLiteral("ViewMode");
const QString kCurrentUnits = QStringLiteral("CurrentUnits");
const QString kCurrentUnitsVisible = QStringLiteral("CurrentUnitsVisible");
const QString kLanguage = QStringLiteral("Language");
const QString kAutosaveInterval = QStringLiteral("AutosaveInterval");
const QString kRecentFilePrefix = QStringLiteral("RecentFile_");
const QString kCompany = QStringLiteral("Company");
// One day, 86400 seconds; a larger stored interval gives the default rather than being clamped.
constexpr int kLongestAutosaveSeconds = 24 * 60 * 60;
}  // namespace

const QString AppSettings::kOrganisation = QStringLiteral("Quelt Software");
const QString AppSettings::kApplication = QStringLiteral("Morvane");

AppSettings::AppSettings(const QString& application)
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, kOrganisation, application)) {}

// Both conditions are needed: a store that reads without error but cannot be written still counts
// as not open.
bool AppSettings::isOpen() const { return settings_->status() == QSettings::NoError && settings_->isWritable(); }

bool AppSettings::hasFirstRun() const { return settings_->contains(kFirstRun); }

// The stored value is false, but hasFirstRun() only tests whether the key is present, so the value
// itself is never read.
void AppSettings::setFirstRunDone() { settings_->setValue(kFirstRun, false); }

int AppSettings::boundedInt(const QString& key, int minimum, int maximum, int fallback) const {
    bool ok = false;
    const int value = settings_->value(key).toInt(&ok);
    // toInt fails on text that is not an integer, and range is checked after, so a stored "abc" or
    // a ViewMode of 7 (above 3) both give the fallback.
    return ok && value >= minimum && value <= maximum ? value : fallback;
}

int AppSettings::viewMode() const { return boundedInt(kViewMode, 0, 3, kDefaultViewMode); }
void AppSettings::setViewMode(int mode) { settings_->setValue(kViewMode, mode); }

int AppSettings::currentUnits() const { return boundedInt(kCurrentUnits, 0, 2, kDefaultUnits); }
void AppSettings::setCurrentUnits(int units) { settings_->setValue(kCurrentUnits, units); }

bool AppSettings::flag(const QString& key, bool fallback) const {
    const QVariant value = settings_->value(key);
    if (!value.isValid()) return fallback;
    // Trimmed and lowercased first, so " TRUE " reads as true; an absent key is an invalid
    // QVariant and returns the fallback before this.
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
    if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
    return fallback;
}

bool AppSettings::currentUnitsVisible() const { return flag(kCurrentUnitsVisible, true); }
void AppSettings::setCurrentUnitsVisible(bool visible) { settings_->setValue(kCurrentUnitsVisible, visible); }

QString AppSettings::language() const {
    const QString stored = settings_->value(kLanguage).toString();
    // Any other stored value, including another language code, gives an empty string, which means
    // following the desktop's locale.
    return stored == QLatin1String("ru") || stored == QLatin1String("en") ? stored : QString();
}
void AppSettings::setLanguage(const QString& language) { settings_->setValue(kLanguage, language); }

int AppSettings::autosaveSeconds() const {
    // 0 lies in the range, so a stored 0 turns autosave off, while a negative value gives the
    // default 120.
    return boundedInt(kAutosaveInterval, 0, kLongestAutosaveSeconds, kDefaultAutosaveSeconds);
}

// Goes through store() to the same QSettings as settings_; trimmed both on read and on write.
QString AppSettings::company() const { return store().value(kCompany).toString().trimmed(); }

void AppSettings::setCompany(const QString& company) { store().setValue(kCompany, company.trimmed()); }

QStringList AppSettings::recentFiles() const {
    QStringList files;
    // Slots are read 1 to 9 in order; an empty slot, say RecentFile_2, is dropped and the later
    // files move up one place.
    for (int n = 1; n <= kRecentFileCount; ++n) {
        const QString file = settings_->value(kRecentFilePrefix + QString::number(n)).toString();
        if (!file.isEmpty()) files << file;
    }
    return files;
}

void AppSettings::setRecentFiles(const QStringList& files) {
    for (int n = 1; n <= kRecentFileCount; ++n) {
        // Every slot is written: slots past the list's end get an empty string, clearing older
        // entries, and files beyond the ninth are not stored.
        settings_->setValue(kRecentFilePrefix + QString::number(n), n <= files.size() ? files.at(n - 1) : QString());
    }
}

void AppSettings::sync() { settings_->sync(); }
