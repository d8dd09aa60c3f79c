#pragma once
#include <QLocale>
#include <QObject>

// The unit-aware spin edits on their own: typing, suffixes, clamping, stepping, the unit formats
// and the range message.
class UnitEditsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void typedDecimals_data();
    void typedDecimals();
    void countEditClampsAndKeepsItsSuffix();
    void steppingBelowTheMinimumReturnsExactly();
    void wheelStepsByTheIncrement();
    void unitFormats_data();
    void unitFormats();
    void focusedEditsAreNotOverwritten();
    void rangeMessage();

private:
    QLocale locale_;
};
