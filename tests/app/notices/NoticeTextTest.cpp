// The rules of the news file and of the update information file.
#include "app/notices/NoticeTextTest.h"

#include "app/notices/NewsText.h"
#include "notices/NewsItem.h"
#include "notices/NoticeText.h"
#include "notices/UpdateInfo.h"

#include <QSize>
#include <QTest>

using NoticeTestSupport::newsText;

// Each row gives the raw news text, the id last shown, whether NewsItem::read must yield an item,
// and the expected size addition. An invalid QSize() stands for no addition and is compared as 0
// by 0. Most failing rows change the complete newsText(8) by one replace or remove, so each breaks
// exactly one rule.
void NoticeTextTest::newsItemRules_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lastShownId");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QSize>("addition");

    // Id 8 is above the last shown id 7, so the complete block shows.
    QTest::newRow("complete") << newsText(8) << 7 << true << QSize();
    // A last shown id of -1 lets even id 0 count as new.
    QTest::newRow("never shown before") << newsText(0) << -1 << true << QSize();
    QTest::newRow("Active 0") << newsText(8).replace(QStringLiteral("Active=1"), QStringLiteral("Active=0")) << 7 << false << QSize();
    QTest::newRow("no Active") << newsText(8).remove(QStringLiteral("Active=1\r\n")) << 7 << false << QSize();
    // The id must be strictly greater than the last shown one: 7 against 7 and 3 against 7 both
    // hide the item.
    QTest::newRow("same NewsID") << newsText(7) << 7 << false << QSize();
    QTest::newRow("older NewsID") << newsText(3) << 7 << false << QSize();
    QTest::newRow("no NewsID") << newsText(8).remove(QStringLiteral("NewsID=8\r\n")) << 7 << false << QSize();
    QTest::newRow("empty Title") << newsText(8).replace(QStringLiteral("Title=Скидки на фасады"), QStringLiteral("Title=")) << 7 << false << QSize();
    QTest::newRow("no ButtonCaption") << newsText(8).remove(QStringLiteral("ButtonCaption=Подробнее\r\n")) << 7 << false << QSize();
    QTest::newRow("no end marker") << newsText(8).remove(QStringLiteral(">> END_NEWS_BLOCK")) << 7 << false << QSize();
    // Both markers are present but in the wrong order, so no block is found between them.
    QTest::newRow("markers reversed")
        << QStringLiteral("Active=1\nNewsID=8\nTitle=T\nButtonCaption=B\n>> END_NEWS_BLOCK\ntext\n>> BEGIN_NEWS_BLOCK\n")
        << 7 << false << QSize();
    // A block holding only blanks, CR, LF and tab counts as empty.
    QTest::newRow("blank news block") << newsText(8, {}, QStringLiteral("  \r\n\t")) << 7 << false << QSize();
    // The application name matches without regard to case, and a blank after the comma is allowed.
    QTest::newRow("ignored by this application") << newsText(8, QStringLiteral("IgnoreApp1=MORVANE, full\r\n")) << 7 << false << QSize();
    QTest::newRow("ignored in the second entry")
        << newsText(8, QStringLiteral("IgnoreApp1=Other,full\r\nIgnoreApp2=morvane,full\r\n")) << 7 << false << QSize();
    // An ignore entry hides the item only when its second part also matches; "trial" does not, so
    // the item shows.
    QTest::newRow("ignored for another audience") << newsText(8, QStringLiteral("IgnoreApp1=Morvane,trial\r\n")) << 7 << true << QSize();
    // Ignore entries are read from IgnoreApp1 upward and stop at the first missing number, so a
    // lone IgnoreApp2 is never seen.
    QTest::newRow("entries end at the first gap") << newsText(8, QStringLiteral("IgnoreApp2=Morvane,full\r\n")) << 7 << true << QSize();
    QTest::newRow("size additions") << newsText(8, QStringLiteral("FormAddW=120\r\nFormAddH=35\r\n")) << 7 << true << QSize(120, 35);
    // The width is limited to 400 and the height to no less than 0: 100000 becomes 400 and -300
    // becomes 0.
    QTest::newRow("size additions clamped")
        << newsText(8, QStringLiteral("FormAddW=100000\r\nFormAddH=-300\r\n")) << 7 << true << QSize(400, 0);
    // An addition that is not a number counts as no addition, and the item still shows.
    QTest::newRow("size additions not numbers") << newsText(8, QStringLiteral("FormAddW=wide\r\n")) << 7 << true << QSize();
}

void NoticeTextTest::newsItemRules() {
    QFETCH(QString, text);
    QFETCH(int, lastShownId);
    QFETCH(bool, shown);
    QFETCH(QSize, addition);
    // The text goes through NoticeText::lines first, so the CRLF blocks and the LF-only row take
    // the same path.
    const std::optional<NewsItem> item = NewsItem::read(NoticeText::lines(text), lastShownId);
    QCOMPARE(item.has_value(), shown);
    if (!item) return;
    QCOMPARE(item->title, QStringLiteral("Скидки на фасады"));
    QCOMPARE(item->buttonCaption, QStringLiteral("Подробнее"));
    QCOMPARE(item->text, QStringLiteral("Новая коллекция фасадов."));
    // QSize() is invalid, so rows without an addition expect 0 by 0.
    QCOMPARE(QSize(item->addWidth, item->addHeight), addition.isValid() ? addition : QSize(0, 0));
}

// The running version passed to UpdateInfo::read in updateInfoRules is 1.5; each row's first line
// is compared against it.
void NoticeTextTest::updateInfoRules_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("changes");
    using O = UpdateInfo::Outcome;
    // The first line is the version and the second is skipped; every later line becomes a change
    // with a bullet in front.
    QTest::newRow("newer") << QStringLiteral("2.0\r\n01.03.2026\r\nНовые двери\r\nБыстрее\r\n") << int(O::Newer)
                           << QStringList{QStringLiteral("• Новые двери"), QStringLiteral("• Быстрее")};
    // Six change lines after the skipped second line, yet only the first five are kept.
    QTest::newRow("at most five changes") << QStringLiteral("2.0\n-\n1\n2\n3\n4\n5\n6\n") << int(O::Newer)
                                          << QStringList{"• 1", "• 2", "• 3", "• 4", "• 5"};
    QTest::newRow("this version") << QStringLiteral("1.5\r\n01.03.2026\r\nНовые двери\r\n") << int(O::Latest)
                                  << QStringList();
    // The comparison is numeric: 1.25 is below 1.5, so it counts as Latest, not Newer.
    QTest::newRow("older") << QStringLiteral("1.25\r\n01.03.2026\r\nНовые двери\r\n") << int(O::Latest)
                           << QStringList();
    QTest::newRow("no version") << QStringLiteral("версия два\r\n01.03.2026\r\nНовые двери\r\n") << int(O::Failed)
                                << QStringList();
    // Only a dot separates the decimals; "2,0" is not read as a version, so the outcome is Failed
    // rather than Newer.
    QTest::newRow("decimal comma is no version") << QStringLiteral("2,0\r\n-\r\nx\r\n") << int(O::Failed)
                                                 << QStringList();
    QTest::newRow("empty") << QString() << int(O::Failed) << QStringList();
}

void NoticeTextTest::updateInfoRules() {
    QFETCH(QString, text);
    QFETCH(int, outcome);
    QFETCH(QStringList, changes);
    const UpdateInfo info = UpdateInfo::read(text, QStringLiteral("1.5"));
    QCOMPARE(int(info.outcome), outcome);
    QCOMPARE(info.changes, changes);
    // The version field is checked only for Newer rows, where it must be the file's first line.
    if (info.outcome == UpdateInfo::Outcome::Newer) QCOMPARE(info.version, QStringLiteral("2.0"));
}
