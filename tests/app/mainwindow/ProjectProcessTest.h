/*
 * Declares a Qt Test class whose two private slots run as test functions.
 */
#pragma once
#include <QObject>

class ProjectProcessTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void settingsAreStoredAndRestoredAtTheNextStart();
    void killedRunOffersTheEditedDesignBack();
};
