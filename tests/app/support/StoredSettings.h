// The application's settings file opened directly, by the names of its values, as an earlier
// version or a hand edit leaves it: tests write and check stored values through it.
#pragma once

#include "core/AppSettings.h"

#include <QSettings>

class StoredSettings final : public QSettings {
public:
    StoredSettings()
        : QSettings(QSettings::IniFormat, QSettings::UserScope, AppSettings::kOrganisation, AppSettings::kApplication) {}
};
