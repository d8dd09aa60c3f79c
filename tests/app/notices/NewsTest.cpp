// The news check against a real HTTP server on the loopback interface, the dialog answered the
// way a user would (the rules of the news file are in NoticeTextTest).
#include "app/notices/NewsTest.h"

#include "app/notices/LoopbackHttpServer.h"
#include "app/support/ModalAnswer.h"
#include "app/notices/NoticeTestSupport.h"
#include "notices/NewsCheck.h"
#include "notices/NewsDialog.h"
#include "notices/NewsItem.h"
#include "notices/NoticePicture.h"
#include "notices/NoticeText.h"
#include "notices/ReviewDialog.h"
#include "notices/UpdateDialog.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <cstdint>

using namespace NoticeTestSupport;

namespace {
constexpr int kNetworkTimeoutMs = 30000;  // never reached when all is well
// Paths where the tests serve the news text and its picture; requests() is counted against them.
const QString kTextPath = QStringLiteral("/news/news.txt");
const QString kPicturePath = QStringLiteral("/news/news.png");

QByteArray pngPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // The top-left quarter is yellow, so the picture is not a single colour; it is encoded to PNG
    // in memory through a QBuffer.
    QPainter(&image).fillRect(0, 0, width / 2, height / 2, Qt::yellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Reflected CRC-32, as PNG chunks use, computed bit by bit: 0u - (crc & 1u) is all ones when the
// low bit is set and zero otherwise, so the polynomial is XORed in only in the first case.
std::uint32_t crc32(QByteArrayView bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(QByteArray& bytes, qsizetype at, std::uint32_t value) {
    // Writes value most significant byte first, as PNG stores its integers; bytes at through at +
    // 3 must already exist.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// A well-formed PNG header (checksum included) that claims 5000 × 5000 pixels, more than a news
// picture may have, with almost no pixel data behind it.
QByteArray pngClaimingHugeSize() {
    QByteArray bytes = pngPicture(2, 2);
    // PNG layout: 8 signature bytes, then the IHDR chunk's length at 8, its type at 12, width at
    // 16 and height at 20; its 13 data bytes end at 29, where its CRC begins.
    constexpr qsizetype kWidthAt = 16, kHeightAt = 20, kChunkTypeAt = 12, kCrcAt = 29;
    putBigEndian(bytes, kWidthAt, 5000);
    putBigEndian(bytes, kHeightAt, 5000);
    // The CRC covers the chunk type and data, 4 + 13 bytes from offset 12, so it is recomputed
    // after the size changes; a stale CRC would let a decoder reject the file for its checksum
    // instead of for its size.
    putBigEndian(bytes, kCrcAt, crc32(QByteArrayView(bytes).sliced(kChunkTypeAt, 4 + 13)));
    return bytes;
}

// Outcome of one runCheck: whether start() began a check, whether finished arrived, the value that
// signal carried, and how many news dialogs were answered.
struct NewsRun {
    bool started = false;
    bool completed = false;  // a started check reported its end
    bool shown = false;
    int dialogs = 0;
};

// Starts a check at the clock's time; answer runs with the dialog when one shows.
NewsRun runCheck(const TestClock& clock, const std::function<void(NewsDialog*)>& answer = {}) {
    QNetworkAccessManager network;
    NewsCheck check(network, nullptr, clock.clock());
    QSignalSpy finished(&check, &NewsCheck::finished);
    // The next NewsDialog to appear runs answer, if one was given, and is then rejected.
    const auto watcher = ModalAnswer::next<NewsDialog>([answer](NewsDialog* dialog) {
        if (answer) answer(dialog);
        dialog->reject();
    });
    NewsRun run;
    run.started = check.start();
    // A check that did not start returns at once; finished may already have fired inside start(),
    // so the spy is looked at before waiting, and a timeout leaves completed false.
    if (!run.started || (finished.isEmpty() && !finished.wait(kNetworkTimeoutMs))) return run;
    run.completed = true;
    // The first argument of the first finished signal tells whether the news was shown.
    run.shown = finished.first().first().toBool();
    run.dialogs = watcher->answered();
    return run;
}
}  // namespace

NewsTest::NewsTest() = default;
NewsTest::~NewsTest() = default;

void NewsTest::init() {
    // Each test gets a new server on a new port, with the stored settings cleared and pointed at
    // it.
    server_ = startServer();
    QVERIFY(server_->isListening());
}

void NewsTest::cleanup() { server_.reset(); }

void NewsTest::newsFromTheServerIsShownOnceAsPlainText() {
    // A block with bold text and a link: the dialog must show these characters unchanged as plain
    // text, so nothing in them is rendered or followed.
    const QString markup = QStringLiteral("<b>Только</b> до <a href=\"file:///etc\">конца</a> месяца.");
    // FormAddH=40 in the news keys is expected to make the dialog 40 pixels taller than its design
    // size, as checked below.
    server_->serve(kTextPath, utf16File(newsText(7, QStringLiteral("FormAddH=40\r\n"), markup)));
    server_->serve(kPicturePath, pngPicture(600, 400));
    OpenedPages opened;
    TestClock clock;

    const NewsRun first = runCheck(clock, [&](NewsDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Новости Quelt Software"));
        QCOMPARE(dialog->height(), NewsDialog::kDesignSize.height() + 40);
        auto* title = dialog->findChild<QLabel*>(QStringLiteral("LabelTitle"));
        auto* text = dialog->findChild<QLabel*>(QStringLiteral("LabelText"));
        QCOMPARE(title->text(), QStringLiteral("Скидки на фасады"));
        QCOMPARE(text->text(), markup);
        QCOMPARE(text->textFormat(), Qt::PlainText);
        QCOMPARE(title->textFormat(), Qt::PlainText);
        auto* picture = dialog->findChild<QLabel*>(QStringLiteral("Image32"));
        QVERIFY(picture->isVisible());
        const QSize shown = picture->pixmap().size();
        QCOMPARE(shown.height(), NewsDialog::kPictureMaxHeight);  // 600 × 400 at the dialog's width would be taller
        // Aspect ratio compared by cross-multiplying: |w·400 − h·600| ≤ 600 allows an error of one
        // pixel in width; for example h = 200 with w = 301 gives 400, which passes, while w = 302
        // gives 800, which fails.
        QVERIFY(qAbs(shown.width() * 400 - shown.height() * 600) <= 600);
        QVERIFY(shown.width() <= picture->width());
        auto* watch = dialog->findChild<QCheckBox*>(QStringLiteral("CheckBoxWatch"));
        QCOMPARE(watch->text(), QStringLiteral("Следить за новыми продуктами и акциями"));
        QVERIFY(watch->isChecked());
        auto* details = dialog->findChild<QPushButton*>(QStringLiteral("ButtonURL"));
        QCOMPARE(details->text(), QStringLiteral("Подробнее"));
        QVERIFY(details->font().bold());
        QCOMPARE(details->width(), details->fontMetrics().horizontalAdvance(details->text()) + NewsDialog::kButtonExtraWidth);
        // Clicking the details button is what puts the one page into opened.
        details->click();
    });
    QVERIFY(first.completed);
    QVERIFY(first.shown);
    QCOMPARE(first.dialogs, 1);
    QCOMPARE(opened.pages.size(), 1);
    const QUrl details = opened.pages.first();
    // The details link is news/<NewsID>.php on the served base, with three utm query items; once
    // the item is shown, its id 7 is stored as the last one.
    QCOMPARE(details.adjusted(QUrl::RemoveQuery), QUrl(server_->base() + QStringLiteral("news/7.php")));
    const QUrlQuery query(details);
    QCOMPARE(query.queryItemValue(QStringLiteral("utm_source")), QStringLiteral("softnews"));
    QCOMPARE(query.queryItemValue(QStringLiteral("utm_medium")), QStringLiteral("morvane"));
    QCOMPARE(query.queryItemValue(QStringLiteral("utm_campaign")), QStringLiteral("full"));
    QCOMPARE(StoredSettings().value(QStringLiteral("QueltNewsLastId")).toInt(), 7);

    // A day later nothing is fetched; two days later the same item is fetched but not shown.
    clock.advanceDays(1);
    // A day after the first check, start() declines and the text is not requested again.
    QVERIFY(!runCheck(clock).started);
    QCOMPARE(server_->requests(kTextPath), 1);
    clock.advanceDays(1);
    // Two days after the first check the text is fetched a second time, but id 7 is already
    // stored, so no dialog appears.
    const NewsRun again = runCheck(clock);
    QVERIFY(again.completed);
    QVERIFY(!again.shown);
    QCOMPARE(again.dialogs, 0);
    QCOMPARE(server_->requests(kTextPath), 2);
}

void NewsTest::servedNewsThatShowsNothing_data() {
    QTest::addColumn<QByteArray>("body");  // empty: nothing served at the address
    QTest::addColumn<int>("storedLastId");  // -1: none stored
    QTest::addColumn<QString>("redirectTo");  // path on another host name of the same server

    QTest::newRow("Active 0") << utf16File(newsText(9).replace(QStringLiteral("Active=1"), QStringLiteral("Active=0")))
                              << -1 << QString();
    QTest::newRow("NewsID already shown") << utf16File(newsText(9)) << 9 << QString();
    QTest::newRow("not found") << QByteArray() << -1 << QString();
    QTest::newRow("one byte") << QByteArray("A") << -1 << QString();
    // 40 × 1024 characters take 81 920 bytes in UTF-16, above the 65 536 that the row's name
    // gives.
    QTest::newRow("more than 64 KiB")
        << utf16File(newsText(9, {}, QString(40 * 1024, QLatin1Char('x')))) << -1 << QString();
    // The text is served only at the redirect's target path, so showing it would mean the redirect
    // had been followed.
    QTest::newRow("redirect to another host") << utf16File(newsText(9)) << -1 << QStringLiteral("/moved/news.txt");
}

void NewsTest::servedNewsThatShowsNothing() {
    QFETCH(QByteArray, body);
    QFETCH(int, storedLastId);
    QFETCH(QString, redirectTo);
    if (redirectTo.isEmpty()) {
        // An empty body serves nothing, so the server answers 404.
        if (!body.isEmpty()) server_->serve(kTextPath, body);
    } else {
        server_->serve(redirectTo, body);
        server_->redirect(kTextPath, QUrl(server_->base()).toString().replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost")) +
                                         redirectTo.mid(1));
    }
    // A valid picture is always served, so only the text decides whether anything is shown.
    server_->serve(kPicturePath, pngPicture(40, 30));
    if (storedLastId >= 0) setValue(QStringLiteral("QueltNewsLastId"), storedLastId);
    TestClock clock;
    const NewsRun run = runCheck(clock);
    QVERIFY(run.completed);
    QVERIFY(!run.shown);
    QCOMPARE(run.dialogs, 0);
    QCOMPARE(server_->requests(kTextPath), 1);
    if (!redirectTo.isEmpty()) QCOMPARE(server_->requests(redirectTo), 0);
    // The stored last id must be untouched: still absent (read as -1) or still the row's value.
    QCOMPARE(StoredSettings().value(QStringLiteral("QueltNewsLastId"), -1).toInt(), storedLastId);
}

void NewsTest::pictureThatCannotBeDecodedIsLeftOut_data() {
    QTest::addColumn<QByteArray>("picture");  // empty: nothing served
    QTest::newRow("not found") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("GIF89a but not really a picture at all");
    QTest::newRow("header claims 5000 × 5000") << pngClaimingHugeSize();
    QTest::newRow("more pixels than allowed") << pngPicture(3000, 1500);
    QTest::newRow("more than 2 MiB") << QByteArray(NoticePicture::kByteCap + 1, '\x89');
}

void NewsTest::pictureThatCannotBeDecodedIsLeftOut() {
    QFETCH(QByteArray, picture);
    server_->serve(kTextPath, utf16File(newsText(3)));
    if (!picture.isEmpty()) server_->serve(kPicturePath, picture);
    // The same bytes must fail to decode on their own as well; an empty row serves nothing, and
    // the server answers 404.
    QVERIFY(NoticePicture::decode(picture).isNull());
    TestClock clock;
    // Starts true, so a dialog that never reports back cannot make the last check pass.
    bool pictureShown = true;
    const NewsRun run = runCheck(clock, [&](NewsDialog* dialog) {
        pictureShown = dialog->findChild<QLabel*>(QStringLiteral("Image32"))->isVisible();
    });
    QVERIFY(run.completed);
    QVERIFY(run.shown);
    QVERIFY(!pictureShown);
}

void NewsTest::uncheckingWatchStopsLaterDownloads() {
    server_->serve(kTextPath, utf16File(newsText(1)));
    TestClock clock;
    const NewsRun run = runCheck(clock, [](NewsDialog* dialog) {
        dialog->findChild<QCheckBox*>(QStringLiteral("CheckBoxWatch"))->setChecked(false);
    });
    QVERIFY(run.shown);
    QCOMPARE(StoredSettings().value(QStringLiteral("QueltNewsCheck")).toBool(), false);
    // The advances add up to 2, 32 and 432 days after the first check, and none of these checks
    // starts.
    for (int days : {2, 30, 400}) {
        clock.advanceDays(days);
        QVERIFY(!runCheck(clock).started);
    }
    // Only the first run reached the server, with one request for the text and one for the
    // picture.
    QCOMPARE(server_->requests(), 2);  // the text and the picture, once
}

void NewsTest::screenshotsOfTheDialogs() {
    // MORVANE_NOTICE_SCREENSHOTS=docs/screenshots renews the pictures in the README.
    const QString folder = qEnvironmentVariable("MORVANE_NOTICE_SCREENSHOTS");
    // When set, each dialog is shown, grabbed to a PNG in that folder, and hidden again.
    if (folder.isEmpty()) QSKIP("MORVANE_NOTICE_SCREENSHOTS is not set");
    const auto save = [&folder](QWidget& dialog, const QString& name) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.grab().save(folder + QLatin1Char('/') + name));
        dialog.hide();
    };
    // The news dialog is filled directly from a news text and a 900 × 300 picture, with no check
    // run; its link builder returns an empty URL.
    NewsDialog news([](int) { return QUrl(); }, nullptr);
    QVERIFY(news.fill(NoticeText::lines(newsText(5)), QImage::fromData(pngPicture(900, 300))));
    save(news, QStringLiteral("news.png"));

    ReviewDialog review(QUrl(), nullptr);
    save(review, QStringLiteral("review.png"));

    // A version text is served at the update path, and the grab waits for the dialog's
    // checkFinished signal, so it shows the finished check.
    server_->serve(QStringLiteral("/update/morvane.txt"),
                   utf16File(QStringLiteral("1.3\r\n01.03.2026\r\nДвери с зеркалами\r\nЭкспорт в PDF\r\nБыстрее на 20 %\r\n")));
    QNetworkAccessManager network;
    UpdateDialog update(network, UpdateDialog::Mode::Automatic, nullptr);
    QSignalSpy finished(&update, &UpdateDialog::checkFinished);
    update.startCheck();
    QVERIFY(finished.wait(kNetworkTimeoutMs));
    save(update, QStringLiteral("update.png"));
}
