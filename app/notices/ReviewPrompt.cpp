// The review prompt's schedule.
#include "notices/ReviewPrompt.h"

#include "notices/ReviewDialog.h"

#include <utility>

ReviewPrompt::ReviewPrompt(NoticeClock clock) : clock_(std::move(clock)) {}

bool ReviewPrompt::isDue(OnlineSettings& settings) const {
    if (settings.contains(OnlineSettings::kReviewNoShow)) return false;
    const std::optional<QDateTime> last = settings.date(OnlineSettings::kLastReviewDate);
    if (!last) {
        settings.setDate(OnlineSettings::kLastReviewDate, clock_());
        settings.sync();
        return false;
    }
    const qint64 days = wholeDaysBetween(*last, clock_());
    if (!settings.contains(OnlineSettings::kReviewShow5Days)) {
        if (days < kFirstPromptDays) return false;
        settings.setFlag(OnlineSettings::kReviewShow5Days, true);
        return true;
    }
    return days > kLaterPromptDays;
}

bool ReviewPrompt::run(QWidget* parent) {
    OnlineSettings settings;
    if (!isDue(settings)) return false;
    settings.sync();
    ReviewDialog dialog(settings.address(OnlineSettings::Address::SupportPage), parent);
    dialog.exec();
    if (dialog.neverShowAgain()) settings.setFlag(OnlineSettings::kReviewNoShow, true);
    settings.setDate(OnlineSettings::kLastReviewDate, clock_());
    settings.sync();
    return true;
}
