/*
 * Declares the Qt Test slots for settings, the recent list, the data folder, safe writes and
 * file-type registration.
 */
#pragma once
#include <QObject>

class SettingsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    /* Qt Test runs init before each slot, so every test starts from cleared stored settings. */
    void init();

    void storedValuesAreValidated_data();
    void storedValuesAreValidated();
    void recentListRules();
    void dataFolderCarriesTheDeleteList();
    void failedWritesKeepTheEarlierFile_data();
    void failedWritesKeepTheEarlierFile();
    void leftoversOfKilledWritesAreCleared();
    void fileTypeIsRegisteredForTheDesktop();
    void installedProgramLeavesRegistrationToTheSystem_data();
    void installedProgramLeavesRegistrationToTheSystem();
};
