/*
 * Qt Test slots that run the real executable as a child process; one of them is data-driven.
 */
#pragma once
#include <QObject>

class StartupProcessTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutADisplayItSaysSoAndExits();
    void startFailureShowsAMessageAndExitsWithOne_data();
    void startFailureShowsAMessageAndExitsWithOne();
    void startsAndClosesCleanly();
};
