// The application's settings: with its companions in this folder (WindowGeometrySettings,
// PrintSettings, ImageExportSettings, NoticeSettings) the one place that names every stored value,
// its type, its default and its valid range. Stored with QSettings (INI file of the current user,
// organisation "Quelt Software", application "Morvane"); errors of the store are swallowed and
// leave the defaults in force.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

class AppSettings final {
public:
    static const QString kOrganisation;  // "Quelt Software"
    static const QString kApplication;   // "Morvane"

    static constexpr int kDefaultViewMode = 3;  // "Эскиз с материалами"
    static constexpr int kDefaultUnits = 0;     // millimetres
    static constexpr int kDefaultAutosaveSeconds = 120;
    static constexpr int kRecentFileCount = 9;

    // Opens the settings store of application (created when missing). isOpen() tells whether it
    // can be read and written.
    explicit AppSettings(const QString& application = kApplication);

    bool isOpen() const;

    // "FirstRun": absent until the first start has written it.
    bool hasFirstRun() const;
    void setFirstRunDone();

    // "ViewMode" 0 … 3, "CurrentUnits" 0 … 2, "CurrentUnitsVisible": values out of range or of the
    // wrong type give the defaults.
    int viewMode() const;
    void setViewMode(int mode);
    int currentUnits() const;
    void setCurrentUnits(int units);
    bool currentUnitsVisible() const;
    void setCurrentUnitsVisible(bool visible);

    // "Language": "ru", "en", or empty (follow the desktop's locale).
    QString language() const;
    void setLanguage(const QString& language);

    // "AutosaveInterval" in seconds; 0 turns autosave off; negative or unreadable: the default.
    int autosaveSeconds() const;

    // "RecentFile_1" … "RecentFile_9", empty slots dropped.
    QStringList recentFiles() const;
    void setRecentFiles(const QStringList& files);

    // "Company": the workshop's name in the drawings' title block; empty when absent.
    QString company() const;
    void setCompany(const QString& company);

    void sync();

private:
    // The companions read and write their values by name; nothing outside this folder does.
    friend struct ImageExportSettings;
    friend class NoticeSettings;
    friend class WindowGeometrySettings;
    friend struct PrintSettings;
    friend struct QuoteSettings;
    friend struct WarningSettings;

    QSettings& store() { return *settings_; }
    const QSettings& store() const { return *settings_; }
    // An integer value that must lie in minimum … maximum; fallback when absent or invalid.
    int boundedInt(const QString& key, int minimum, int maximum, int fallback) const;
    // "true"/"1" or "false"/"0" in any case; fallback when absent or anything else.
    bool flag(const QString& key, bool fallback) const;

    std::unique_ptr<QSettings> settings_;
};
