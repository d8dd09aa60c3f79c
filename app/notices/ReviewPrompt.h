// When to ask for a review: first five days after the first start, then at most every fifteen
// days, never again once the user asked so. Shows ReviewDialog modally.
#pragma once

#include "notices/OnlineSettings.h"

class QWidget;

class ReviewPrompt final {
public:
    static constexpr int kFirstPromptDays = 5;
    static constexpr int kLaterPromptDays = 14;  // shown when more days than this have passed

    explicit ReviewPrompt(NoticeClock clock = systemClock());

    // Shows the dialog when it is due and records the answer; returns whether it showed.
    bool run(QWidget* parent);

private:
    bool isDue(NoticeSettings& settings) const;

    NoticeClock clock_;
};
