/*
 * Checks shell file-name helpers, Russian Qt button texts and the URL the desktop opener receives.
 */
#pragma once
#include <QObject>

class ShellTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileNameWithoutExtension_data();
    void fileNameWithoutExtension();
    void uniqueFileNameSkipsTakenNames();
    void qtDialogsSpeakRussian();
    void openInShellHandsTheDesktopACleanUrl_data();
    void openInShellHandsTheDesktopACleanUrl();
};
