/*
 * Declares the tests of ReviewPrompt's schedule and its dialog's buttons; Qt Test runs init before
 * each test slot.
 */
#pragma once
#include <QObject>

class ReviewPromptTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void shownOnDayFiveThenEveryFifteenDays();
    void linkButtonsOpenTheSupportPageAndTheCheckBoxEndsThePrompt_data();
    void linkButtonsOpenTheSupportPageAndTheCheckBoxEndsThePrompt();
};
