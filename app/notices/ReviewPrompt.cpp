// The review prompt's schedule.
#include "notices/ReviewPrompt.h"

#include "notices/ReviewDialog.h"

#include <utility>

ReviewPrompt::ReviewPrompt(NoticeClock clock) : clock_(std::move(clock)) {}

// isDue may write to settings: the first time no date is stored it records now as the starting
// point and returns false, so the first prompt is counted from that call.
bool ReviewPrompt::isDue(NoticeSettings& settings) const {
    if (settings.reviewRefused()) return false;
    const std::optional<QDateTime> last = settings.lastReviewDate();
    if (!last) {
        settings.setLastReviewDate(clock_());
        settings.sync();
        return false;
    }
    const qint64 days = wholeDaysBetween(*last, clock_());
    if (!settings.firstReviewShown()) {
        // With the start stored on day 0, day 4 is too early and day 5 shows the prompt; the flag
        // is set before the dialog appears.
        if (days < kFirstPromptDays) return false;
        settings.setFirstReviewShown();
        return true;
    }
    // More than 14 days are needed: 14 days gives false and 15 gives true, counted from the date
    // run stores after each showing.
    return days > kLaterPromptDays;
}

bool ReviewPrompt::run(QWidget* parent) {
    NoticeSettings settings;
    if (!isDue(settings)) return false;
    // The flag set by isDue is written before the modal dialog runs.
    settings.sync();
    ReviewDialog dialog(OnlineSettings().address(OnlineSettings::Address::SupportPage), parent);
    dialog.exec();
    if (dialog.neverShowAgain()) settings.setReviewRefused();
    // The date is reset whatever the answer, so the next prompt waits more than 14 days from now.
    settings.setLastReviewDate(clock_());
    settings.sync();
    return true;
}
