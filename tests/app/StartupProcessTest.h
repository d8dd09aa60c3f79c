/*
 * QtTest runs each private slot as a test, and the _data slot feeds rows to the slot of the same
 * name.
 */
#pragma once
#include <QObject>

class StartupProcessTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutADisplayItSaysSoAndExits();
    void engineThatCannotBeBoundEndsTheStart_data();
    void engineThatCannotBeBoundEndsTheStart();
    void startsAndClosesCleanly();
};
