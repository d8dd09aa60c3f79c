// Picture helpers on real files.
#include "app/catalogue/ImageUtilitiesTest.h"

#include "catalogue/ImageUtilities.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace ImageUtilities;

namespace {
// Returns true only when the file opened and every byte was written; a short write counts as a
// failure.
bool writeBytes(const QString& file, const QByteArray& bytes) {
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320, the checksum PNG stores after each
// chunk's type and data; it starts from all ones and inverts the result at the end.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is folded in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Builds one chunk: the big-endian length of the data alone, then the four type bytes and the
// data, then the CRC of type plus data. QDataStream writes big-endian by default, which is the
// order PNG uses.
QByteArray pngChunk(const char* type, const QByteArray& data) {
    QByteArray chunk;
    QDataStream out(&chunk, QIODevice::WriteOnly);
    out << quint32(data.size());
    // QByteArray(type, 4) takes exactly four bytes of the type name, so every caller must pass a
    // name of at least four characters.
    const QByteArray typed = QByteArray(type, 4) + data;
    out.writeRawData(typed.constData(), static_cast<int>(typed.size()));
    out << crc32(typed);
    return chunk;
}

// A PNG that announces width x height but carries only a few bytes of pixels.
QByteArray pngHeaderOnly(quint32 width, quint32 height) {
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    // Thirteen header bytes: the two 32-bit sizes followed by five single bytes, in the order the
    // IHDR chunk lays them out.
    out << width << height << quint8(8) << quint8(2) << quint8(0) << quint8(0) << quint8(0);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", QByteArray("\x78\x9c\x03\x00", 4)) +
           pngChunk("IEND", {});
}

// A JPEG with an EXIF orientation tag (6: turned a quarter clockwise) inserted after its start.
QByteArray withOrientation(const QByteArray& jpeg) {
    // The explicit length of 36 is needed because the literal holds NUL bytes; without it the
    // array would end at the first one.
    const QByteArray exif("\xff\xe1\x00\x22"
                          "Exif\0\0"
                          "II\x2a\x00\x08\x00\x00\x00"
                          "\x01\x00"
                          "\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00"
                          "\x00\x00\x00\x00",
                          36);
    // The first two bytes of a JPEG are its start marker, so the new segment comes before every
    // segment the encoder wrote.
    return jpeg.left(2) + exif + jpeg.mid(2);
}

QString svg(int width, int height) {
    // The red fill lets the drawing tests compare the rendered centre pixel with Qt::red.
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2'>"
                          "<rect width='%1' height='%2' fill='#ff0000'/></svg>")
        .arg(width)
        .arg(height);
}
}  // namespace

void ImageUtilitiesTest::loadingFailuresNameTheReason_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");
    // An empty name writes no file, so the loader is pointed at a file that does not exist.
    QTest::newRow("missing file") << "" << QByteArray() << kFileNotFound;
    QTest::newRow("garbage named png") << "broken.png" << QByteArray("not a picture at all") << kInvalidFormat;
    QTest::newRow("truncated png") << "cut.png" << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << kInvalidFormat;
    QTest::newRow("windows metafile") << "drawing.wmf" << QByteArray("\xd7\xcd\xc6\x9a\0\0", 6) << kInvalidFormat;
    QTest::newRow("enhanced metafile") << "drawing.emf" << QByteArray("\x01\0\0\0", 4) << kInvalidFormat;
    QTest::newRow("broken svg") << "broken.svg" << QByteArray("<svg") << kInvalidFormat;
}

void ImageUtilitiesTest::loadingFailuresNameTheReason() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString file = dir.filePath(name.isEmpty() ? QStringLiteral("absent.png") : name);
    if (!name.isEmpty()) QVERIFY(writeBytes(file, content));
    // The bitmap starts as a non-null 4 x 4 image, so the check below proves that a failed load
    // clears it.
    QImage bitmap(4, 4, QImage::Format_ARGB32);
    QCOMPARE(loadPictureToBitmap32(&bitmap, file), error);
    QVERIFY(bitmap.isNull());
    // A null bitmap pointer yields kNoBitmap for every row, even the missing file, so it takes
    // precedence over any file error.
    QCOMPARE(loadPictureToBitmap32(nullptr, file), kNoBitmap);
}

void ImageUtilitiesTest::hugePictureIsRefusedBeforeDecoding() {
    QTemporaryDir dir;
    // Only the header: a decoder that tried would allocate 1.2 GB before finding the pixels missing.
    const QString file = dir.filePath(QStringLiteral("huge.png"));
    QVERIFY(writeBytes(file, pngHeaderOnly(20000, 20000)));
    // The reader reports the announced size from the header alone, so the refusal below concerns
    // the size and not an unreadable file.
    QCOMPARE(QImageReader(file).size(), QSize(20000, 20000));
    QImage bitmap;
    QCOMPARE(loadPictureToBitmap32(&bitmap, file), kFailurePrefix + kTooLarge);
    // Hints of 200 x 200 do not help: the announced size is refused even when a reduced decode is
    // asked for.
    QCOMPARE(loadPictureToBitmap32(&bitmap, file, 200, 200), kFailurePrefix + kTooLarge);
    QVERIFY(bitmap.isNull());
    QFile device(file);
    QVERIFY(device.open(QIODevice::ReadOnly));
    // In the device form the third argument is a byte cap; 1 << 20 is far above this file's few
    // dozen bytes, so the refusal again comes from the announced size.
    QCOMPARE(loadPictureToBitmap32(&bitmap, &device, 1 << 20), kFailurePrefix + kTooLarge);
}

void ImageUtilitiesTest::loadingKeepsAlphaAndAppliesTheOrientation() {
    QTemporaryDir dir;
    QImage source(30, 10, QImage::Format_ARGB32);
    source.fill(qRgba(10, 200, 30, 128));
    const QString png = dir.filePath(QStringLiteral("half.png"));
    QVERIFY(source.save(png));
    QImage bitmap;
    QCOMPARE(loadPictureToBitmap32(&bitmap, png), QString());
    QCOMPARE(bitmap.format(), QImage::Format_ARGB32);
    QCOMPARE(qAlpha(bitmap.pixel(5, 5)), 128);

    // A JPEG whose orientation tag turns it a quarter: 30 x 10 stored, 10 x 30 shown.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    // JPEG carries no alpha, so the source is converted to an opaque format before saving.
    QVERIFY(source.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG"));
    const QString turned = dir.filePath(QStringLiteral("turned.jpg"));
    QVERIFY(writeBytes(turned, withOrientation(jpeg)));
    QImageReader raw(turned);
    // With auto-transform off the reader gives the stored 30 x 10, which proves that the loader's
    // 10 x 30 comes from applying the tag.
    raw.setAutoTransform(false);
    QCOMPARE(raw.read().size(), QSize(30, 10));
    QCOMPARE(loadPictureToBitmap32(&bitmap, turned), QString());
    QCOMPARE(bitmap.size(), QSize(10, 30));
    // Hints name the picture as shown.
    QCOMPARE(loadPictureToBitmap32(&bitmap, turned, 5, 15), QString());
    QCOMPARE(bitmap.size(), QSize(5, 15));
}

void ImageUtilitiesTest::sizeHintsDecodeReduced() {
    QTemporaryDir dir;
    QImage source(3000, 1000, QImage::Format_RGB32);
    source.fill(Qt::darkYellow);
    const QString jpeg = dir.filePath(QStringLiteral("wide.jpg"));
    QVERIFY(source.save(jpeg));
    QImage bitmap;
    // Hints act as a box that the picture fits into: the factor is min(300/3000, 300/1000) = 0.1,
    // giving 300 x 100.
    QCOMPARE(loadPictureToBitmap32(&bitmap, jpeg, 300, 300), QString());
    QCOMPARE(bitmap.size(), QSize(300, 100));
    // A smaller picture is never enlarged; without hints it keeps its size.
    QCOMPARE(loadPictureToBitmap32(&bitmap, jpeg, 4000, 4000), QString());
    QCOMPARE(bitmap.size(), QSize(3000, 1000));
    QCOMPARE(loadPictureToBitmap32(&bitmap, jpeg), QString());
    QCOMPARE(bitmap.size(), QSize(3000, 1000));
}

void ImageUtilitiesTest::drawingsAreRenderedAtTheHint_data() {
    QTest::addColumn<int>("widthHint");
    QTest::addColumn<int>("heightHint");
    QTest::addColumn<QSize>("size");
    // The drawing is 100 x 50. The larger hint sets the factor and the other side follows the
    // proportion, with the height used on a tie: 200 gives factor 2 (200 x 100), 80 gives 1.6 (160
    // x 80), 40 gives 0.8 (80 x 40).
    QTest::newRow("own size") << -1 << -1 << QSize(100, 50);
    QTest::newRow("width hint larger") << 200 << 100 << QSize(200, 100);
    QTest::newRow("height hint larger") << 50 << 80 << QSize(160, 80);
    QTest::newRow("equal hints take the height") << 40 << 40 << QSize(80, 40);
}

void ImageUtilitiesTest::drawingsAreRenderedAtTheHint() {
    QFETCH(int, widthHint);
    QFETCH(int, heightHint);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("drawing.svg"));
    QVERIFY(writeBytes(file, svg(100, 50).toUtf8()));
    QImage bitmap;
    QCOMPARE(loadPictureToBitmap32(&bitmap, file, widthHint, heightHint), QString());
    QCOMPARE(bitmap.size(), size);
    QCOMPARE(bitmap.pixelColor(size.width() / 2, size.height() / 2), QColor(Qt::red));
}

void ImageUtilitiesTest::deviceLoadingIsCapped() {
    QImage source(64, 32, QImage::Format_RGB32);
    source.fill(Qt::blue);
    QByteArray png;
    QBuffer out(&png);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY(source.save(&out, "PNG"));
    QImage bitmap;
    QBuffer in(&png);
    QVERIFY(in.open(QIODevice::ReadOnly));
    // A cap equal to the data's size is accepted and one byte less is refused, so the cap is
    // inclusive.
    QCOMPARE(loadPictureToBitmap32(&bitmap, &in, png.size()), QString());
    QCOMPARE(bitmap.size(), QSize(64, 32));
    // Each load gets its own buffer, opened at the start of the same bytes.
    QBuffer capped(&png);
    QVERIFY(capped.open(QIODevice::ReadOnly));
    QCOMPARE(loadPictureToBitmap32(&bitmap, &capped, png.size() - 1), kFailurePrefix + kTooLarge);
    QVERIFY(bitmap.isNull());
    QByteArray drawing = svg(10, 20).toUtf8();
    QBuffer vector(&drawing);
    QVERIFY(vector.open(QIODevice::ReadOnly));
    // For the 10 x 20 drawing, hints 100 x 40 take the width hint at factor 10, so 100 x 200 comes
    // out; the drawing's bytes stay under the 4096-byte cap.
    QCOMPARE(loadPictureToBitmap32(&bitmap, &vector, 4096, 100, 40), QString());
    QCOMPARE(bitmap.size(), QSize(100, 200));
}

void ImageUtilitiesTest::resizeKeepsProportionsInEvenSizes_data() {
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QSize>("result");
    // 4000 x 3000 into 710 x 105 uses factor min(0.1775, 0.035) = 0.035, giving 140 x 105; the odd
    // height is then rounded down to the even 104.
    QTest::newRow("texture on a 142 x 21 swatch") << QSize(4000, 3000) << QSize(710, 105) << true << QSize(140, 104);
    // A side that would scale below one pixel is kept at one, and a size of one is not evened down
    // to zero.
    QTest::newRow("thread-thin picture stays a pixel wide") << QSize(1, 5000) << QSize(710, 105) << true << QSize(1, 104);
    QTest::newRow("line picture stays a pixel high") << QSize(5000, 1) << QSize(710, 105) << true << QSize(710, 1);
    // With proportions dropped, the picture is stretched to exactly the target size.
    QTest::newRow("proportions dropped") << QSize(3000, 1000) << QSize(1024, 1024) << false << QSize(1024, 1024);
    QTest::newRow("same size untouched") << QSize(64, 32) << QSize(64, 32) << false << QSize(64, 32);
    // A target with a zero side leaves the picture as it was instead of making it empty.
    QTest::newRow("no room keeps the picture") << QSize(64, 32) << QSize(0, 10) << true << QSize(64, 32);
}

void ImageUtilitiesTest::resizeKeepsProportionsInEvenSizes() {
    QFETCH(QSize, source);
    QFETCH(QSize, target);
    QFETCH(bool, keep);
    QFETCH(QSize, result);
    QImage bitmap(source, QImage::Format_ARGB32);
    bitmap.fill(Qt::green);
    resizeBitmap32(bitmap, target.width(), target.height(), keep);
    QCOMPARE(bitmap.size(), result);
}

void ImageUtilitiesTest::fitRectAligns_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("image");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<QRect>("result");
    const QRect area(10, 20, 200, 100);
    // The area is 200 x 100 at (10, 20), and a 400 x 100 image fits at factor min(0.5, 1) = 0.5 as
    // 200 x 50. The alignment columns place it: 0 at the start (y 20), 1 at the end (y 20 + 100 -
    // 50 = 70), 2 in the middle (y 45).
    QTest::newRow("wide image, top") << area << QSize(400, 100) << 2 << 0 << QRect(10, 20, 200, 50);
    QTest::newRow("wide image, bottom") << area << QSize(400, 100) << 2 << 1 << QRect(10, 70, 200, 50);
    QTest::newRow("wide image, centred") << area << QSize(400, 100) << 2 << 2 << QRect(10, 45, 200, 50);
    QTest::newRow("tall image, left") << area << QSize(50, 100) << 0 << 2 << QRect(10, 20, 50, 100);
    QTest::newRow("tall image, right") << area << QSize(50, 100) << 1 << 2 << QRect(160, 20, 50, 100);
    // Fitting also enlarges: 2 x 1 grows by a factor of 100 to fill the whole area.
    QTest::newRow("small image grows") << area << QSize(2, 1) << 2 << 2 << QRect(10, 20, 200, 100);
    // An image with a zero side gives an empty rectangle at the area's corner.
    QTest::newRow("empty image") << area << QSize(0, 10) << 2 << 2 << QRect(10, 20, 0, 0);
}

void ImageUtilitiesTest::fitRectAligns() {
    QFETCH(QRect, area);
    QFETCH(QSize, image);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(QRect, result);
    QCOMPARE(fitRect(area, image.width(), image.height(), horizontal, vertical), result);
}

void ImageUtilitiesTest::saveWritesAlphaOrNothing() {
    QTemporaryDir dir;
    QImage bitmap(16, 8, QImage::Format_ARGB32);
    bitmap.fill(qRgba(255, 0, 0, 64));
    const QString png = dir.filePath(QStringLiteral("alpha.png"));
    // The third argument is the resolution in dots per inch; it is read back from dots per metre,
    // at 0.0254 metres to the inch.
    QVERIFY(saveBitmap32(bitmap, png, 300));
    const QImage back(png);
    QCOMPARE(qAlpha(back.pixel(3, 3)), 64);
    QCOMPARE(qRound(back.dotsPerMeterX() * 0.0254), 300);
    // A folder where the file should be: false with a reason, and nothing half-written beside it.
    const QString blocked = dir.filePath(QStringLiteral("blocked.png"));
    // mkpath makes a folder under the target's name, so opening the file for writing has to fail.
    QVERIFY(QDir().mkpath(blocked));
    QString reason;
    QVERIFY(!saveBitmap32(bitmap, blocked, -1, &reason));
    QVERIFY(!reason.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("alpha.png")});
    // A suffix that names no known format also makes saving fail.
    QVERIFY(!saveBitmap32(bitmap, dir.filePath(QStringLiteral("picture.unknownformat"))));
}
