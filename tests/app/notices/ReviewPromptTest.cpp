// The review prompt's schedule over simulated days, and its dialog's buttons, with the clock
// injected and the dialog answered the way a user would.
#include "app/notices/ReviewPromptTest.h"

#include "app/support/ModalAnswer.h"
#include "app/notices/NoticeTestSupport.h"
#include "notices/ReviewDialog.h"
#include "notices/ReviewPrompt.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace NoticeTestSupport;

namespace {
// init passes this base to resetSettings, and the link buttons must open this base followed by
// "support".
const QString kBase = QStringLiteral("https://reviews.test/app/");

// A missing button makes QVERIFY2 record a failure and return from this helper only; the caller
// goes on.
void clickButton(QWidget* dialog, const QString& name) {
    auto* button = dialog->findChild<QAbstractButton*>(name);
    QVERIFY2(button, qPrintable(name));
    button->click();
}
}  // namespace

// Settings are reset before each test, so no stored date or opt-out carries over from another
// test.
void ReviewPromptTest::init() { resetSettings(kBase); }

// Simulates 41 daily starts; the first only records its date, and the prompt then shows on day 5
// and again every 15 days, on days 20 and 35.
void ReviewPromptTest::shownOnDayFiveThenEveryFifteenDays() {
    TestClock clock;
    QList<int> shownOn;
    for (int day = 0; day <= 40; ++day) {
        // The handler answers the next ReviewDialog; answered() counts its runs, so it must be 1
        // exactly on the days run returned true.
        const auto answer = ModalAnswer::next<ReviewDialog>([](ReviewDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Оставьте ваш отзыв о программе"));
            QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("LabelTitle"))->text(), QStringLiteral("Вам нравится Morvane?"));
            clickButton(dialog, QStringLiteral("ButtonClose"));
        });
        // A new ReviewPrompt is built for each day, so whatever carries over from one day to the
        // next is kept outside the object.
        const bool shown = ReviewPrompt(clock.clock()).run(nullptr);
        QCOMPARE(answer->answered(), shown ? 1 : 0);
        if (shown) shownOn << day;
        clock.advanceDays(1);
    }
    QCOMPARE(shownOn, (QList<int>{5, 20, 35}));
}

void ReviewPromptTest::linkButtonsOpenTheSupportPageAndTheCheckBoxEndsThePrompt_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("neverShow");
    QTest::newRow("review, never again") << QStringLiteral("ButtonAddReview") << true;
    QTest::newRow("feature, ask again") << QStringLiteral("ButtonNewFeature") << false;
}

void ReviewPromptTest::linkButtonsOpenTheSupportPageAndTheCheckBoxEndsThePrompt() {
    QFETCH(QString, button);
    QFETCH(bool, neverShow);
    TestClock clock;
    OpenedPages opened;
    QVERIFY(!ReviewPrompt(clock.clock()).run(nullptr));  // the first start only records the date
    clock.advanceDays(6);
    // Set by the finished signal; both link buttons must end the dialog as accepted.
    int result = -1;
    const auto answer = ModalAnswer::next<ReviewDialog>([&](ReviewDialog* dialog) {
        dialog->findChild<QCheckBox*>(QStringLiteral("CheckBoxNoShow"))->setChecked(neverShow);
        connect(dialog, &QDialog::finished, dialog, [&result](int code) { result = code; });
        clickButton(dialog, button);
    });
    QVERIFY(ReviewPrompt(clock.clock()).run(nullptr));
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(opened.pages, (QList<QUrl>{QUrl(kBase + QStringLiteral("support"))}));
    // The opt-out is stored only when the check box was checked as the button was clicked.
    QCOMPARE(contains(QStringLiteral("ReviewNoShow")), neverShow);

    // Years later: only the check box keeps it away.
    clock.advanceDays(1000);
    // The handler rejects the dialog if it comes; with the check box left unchecked the prompt
    // still shows after 1000 days.
    const auto later = ModalAnswer::next<ReviewDialog>([](ReviewDialog* dialog) { dialog->reject(); });
    QCOMPARE(ReviewPrompt(clock.clock()).run(nullptr), !neverShow);
    QCOMPARE(later->answered(), neverShow ? 0 : 1);
}
