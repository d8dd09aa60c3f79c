// Catalogue files and rules.
#include "app/catalogue/CatalogueFilesTest.h"

#include "catalogue/MaterialCatalogue.h"
#include "catalogue/NaturalOrder.h"
#include "catalogue/TextureParams.h"
#include "catalogue/WallPreview.h"
#include "app/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {
// Writes the bytes verbatim; true only if the file opened and every byte was written.
bool writeBytes(const QString& file, const QByteArray& bytes) {
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}
// Encodes text in the given encoding, with a byte-order mark only when mark is set.
QByteArray encoded(const QString& text, QStringConverter::Encoding encoding, bool mark) {
    QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(text);
}
}  // namespace

// Each row gives raw file bytes and the expected reading: whether read() yields a value, and the
// Mirror and Scale results. The rows expect UTF-16 in either byte order with or without a mark,
// UTF-8, section and key names of any case, and spaces round values. Mirror=-1 and Mirror=1 count
// as true. A scale of -1 is expected when [Params] has no valid Scale key.
void CatalogueFilesTest::paramsAreReadInEitherEncoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("mirror");
    QTest::addColumn<int>("scale");
    const QString text = QStringLiteral("[Params]\r\nScale=25\r\nMirror=-1\r\n");
    QTest::newRow("UTF-16 with mark") << encoded(text, QStringConverter::Utf16LE, true) << true << true << 25;
    QTest::newRow("UTF-16 big endian") << encoded(text, QStringConverter::Utf16BE, true) << true << true << 25;
    QTest::newRow("UTF-16 without mark") << encoded(text, QStringConverter::Utf16LE, false) << true << true << 25;
    QTest::newRow("UTF-8 with mark") << encoded(text, QStringConverter::Utf8, true) << true << true << 25;
    QTest::newRow("UTF-8, Unix lines, spaces")
        << QByteArray("[params]\nscale = 12 \nmirror=0\n") << true << false << 12;
    // Scale=40 sits under [Other], so it is ignored and the scale stays -1, while Mirror=1 under
    // [Params] counts.
    QTest::newRow("keys of another section") << QByteArray("[Other]\nScale=40\n[Params]\nMirror=1\n") << true << true << -1;
    // Unparsable values, a line without '=' and a key-less '=5' are all skipped without making the
    // file unreadable.
    QTest::newRow("malformed values keep the defaults")
        << QByteArray("[Params]\nScale=big\nMirror=perhaps\nnonsense\n=5\n") << true << false << -1;
    QTest::newRow("empty") << QByteArray() << true << false << -1;
    // Bytes outside ASCII in a comment line do not stop the reading, and Scale=7 is still found.
    QTest::newRow("Windows-1251") << QByteArray("[Params]\r\n; \xc4\xf3\xe1\r\nScale=7\r\n") << true << false << 7;
}

// The row's bytes are written under a Cyrillic file name. For an unreadable file the check ends
// after has_value.
void CatalogueFilesTest::paramsAreReadInEitherEncoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    QFETCH(bool, mirror);
    QFETCH(int, scale);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Дуб.params"));
    QVERIFY(writeBytes(file, bytes));
    const std::optional<TextureParams> params = TextureParams::read(file);
    QCOMPARE(params.has_value(), readable);
    if (!params) return;
    QCOMPARE(params->mirror, mirror);
    QCOMPARE(params->scale, scale);
}

// fileFor replaces only the last extension, keeping the inner dot of 'Орех.тёмный'. write must
// produce exactly UTF-16LE with a mark, CRLF line ends and both keys. A later write replaces the
// file, and a folder path fails with a reason.
void CatalogueFilesTest::paramsAreWrittenAsUtf16WithAMark() {
    QTemporaryDir dir;
    QCOMPARE(TextureParams::fileFor(dir.filePath(QStringLiteral("Орех.тёмный.jpg"))),
             dir.filePath(QStringLiteral("Орех.тёмный.params")));
    const QString file = dir.filePath(QStringLiteral("UserTexture.params"));
    TextureParams params;
    params.scale = 8;
    QVERIFY(params.write(file));
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), encoded(QStringLiteral("[Params]\r\nScale=8\r\nMirror=0\r\n"), QStringConverter::Utf16LE, true));
    params.mirror = true;
    params.scale = 60;
    QVERIFY(params.write(file));
    const std::optional<TextureParams> back = TextureParams::read(file);
    QVERIFY(back && back->mirror && back->scale == 60);
    QString reason;
    QVERIFY(!params.write(dir.path(), &reason));  // a folder is no file
    QVERIFY(!reason.isEmpty());
}

// A failed write (a file-size limit, as a full disk) is reported and keeps the earlier file.
void CatalogueFilesTest::paramsOnAFullDiskKeepTheEarlierFile() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("UserTexture.params"));
    TextureParams params;
    QVERIFY(params.write(file));
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray earlier = in.readAll();
    params.scale = 60;
    bool written = true;
    QString reason;
    // The file size is limited to half the earlier file, so the new content cannot be written in
    // full. The earlier bytes must still be there afterwards.
    QVERIFY(withFileSizeLimit(earlier.size() / 2, [&] { written = params.write(file, &reason); }));
    QVERIFY(!written);
    QVERIFY(!reason.isEmpty());
    // The handle opened before the failed write is rewound and read again to compare the content.
    in.seek(0);
    QCOMPARE(in.readAll(), earlier);
    // Exactly one file, hidden ones included, remains, so the failed write leaves no other file
    // behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The rows expect digit runs compared by numeric value, and a name to sort before the same name
// followed by a number. Digits sort before letters. Runs longer than any machine integer are still
// ordered by value: 23 nines come before a 1 followed by 23 zeros.
void CatalogueFilesTest::groupsAreInNaturalOrder_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("numbered groups") << QStringList{"10. Металл", "2. Камень", "1. Дерево"}
                                     << QStringList{"1. Дерево", "2. Камень", "10. Металл"};
    QTest::newRow("numbers inside names") << QStringList{"Дуб 12", "Дуб 2", "Дуб", "Бук 1"}
                                          << QStringList{"Бук 1", "Дуб", "Дуб 2", "Дуб 12"};
    QTest::newRow("digits against letters") << QStringList{"b", "a1", "a", "1"} << QStringList{"1", "a", "a1", "b"};
    QTest::newRow("longer than any integer") << QStringList{"99999999999999999999999", "100000000000000000000000"}
                                             << QStringList{"99999999999999999999999", "100000000000000000000000"};
}

void CatalogueFilesTest::groupsAreInNaturalOrder() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    std::sort(names.begin(), names.end(), NaturalOrder::less);
    QCOMPARE(names, sorted);
    // Leading and trailing spaces are ignored, so names equal apart from them compare as 0.
    QCOMPARE(NaturalOrder::compare(QStringLiteral(" 2. Камень "), QStringLiteral("2. Камень")), 0);

    // The catalogue lists its group folders the same way, shown without their numbers.
    QTemporaryDir app;
    // Creates the group folders under Textures/Category02 of a scratch application folder;
    // groups(2) must list them in the same natural order.
    for (const QString& name : sorted) QVERIFY(QDir(app.path()).mkpath(QStringLiteral("Textures/Category02/") + name));
    const MaterialCatalogue catalogue(app.path(), app.filePath(QStringLiteral("user")));
    QCOMPARE(catalogue.groups(2), sorted);
    // displayName drops the first part before '. ', whether a number or a word: 'Ткань. Кожа. Мех'
    // gives 'Кожа. Мех'. A name without that separator stays whole, and kUserGroup has a display
    // name of its own.
    QCOMPARE(MaterialCatalogue::displayName(QStringLiteral("10. Металл")), QStringLiteral("Металл"));
    QCOMPARE(MaterialCatalogue::displayName(QStringLiteral("Ткань. Кожа. Мех")), QStringLiteral("Кожа. Мех"));
    QCOMPARE(MaterialCatalogue::displayName(QStringLiteral("Ткань")), QStringLiteral("Ткань"));
    QCOMPARE(MaterialCatalogue::displayName(MaterialCatalogue::kUserGroup), QStringLiteral("Мои материалы"));
}

void CatalogueFilesTest::syncTexturesMapStoredPaths() {
    QTemporaryDir app;
    QVERIFY(QDir(app.path()).mkpath(QStringLiteral("Data")));
    // Each line maps 'stored path == catalogue path', and the file is saved as UTF-16LE with a
    // mark. A line without the separator, an empty pair and a second entry for the oak path sit
    // among the valid lines.
    const QString table = QStringLiteral(
        "<AppPath>/Textures/Category01/wood/oak.jpg == Textures/Category01/1. Дерево/Дуб.jpg\r\n"
        "a line without the separator\r\n"
        "..\\Textures\\Old\\Walnut.JPG == Textures/Category01/1. Дерево/Орех.jpg\r\n"
        " == \r\n"
        "<AppPath>/Textures/Category01/wood/oak.jpg == Textures/second/entry.jpg\r\n");
    QVERIFY(writeBytes(app.filePath(QStringLiteral("Data/SyncTextures.dat")), encoded(table, QStringConverter::Utf16LE, true)));
    const MaterialCatalogue catalogue(app.path(), app.filePath(QStringLiteral("user")));
    // applicationFolder ends with a slash; mapped results are that folder followed by the
    // catalogue path.
    const QString root = catalogue.applicationFolder();
    QCOMPARE(root, app.path() + QLatin1Char('/'));
    // Compared without case and either separator; the first entry wins.
    QCOMPARE(catalogue.remap(app.path() + QStringLiteral("\\TEXTURES\\category01\\Wood\\Oak.jpg")),
             root + QStringLiteral("Textures/Category01/1. Дерево/Дуб.jpg"));
    QCOMPARE(catalogue.remap(QStringLiteral("../textures/old/walnut.jpg")),
             root + QStringLiteral("Textures/Category01/1. Дерево/Орех.jpg"));
    // A path absent from the table comes back unchanged.
    QCOMPARE(catalogue.remap(QStringLiteral("/elsewhere/oak.jpg")), QStringLiteral("/elsewhere/oak.jpg"));
    // The swatch maps only relative paths that climb out of the project's folder.
    QCOMPARE(catalogue.remapRelative(app.path() + QStringLiteral("/Textures/Category01/wood/oak.jpg")),
             app.path() + QStringLiteral("/Textures/Category01/wood/oak.jpg"));
    QCOMPARE(catalogue.remapRelative(QStringLiteral("..\\Textures\\Old\\Walnut.JPG")),
             root + QStringLiteral("Textures/Category01/1. Дерево/Орех.jpg"));

    // Without the table nothing is mapped.
    QTemporaryDir bare;
    // Both folders are an empty directory, so there is no Data/SyncTextures.dat to read.
    const MaterialCatalogue plain(bare.path(), bare.path());
    QCOMPARE(plain.remap(QStringLiteral("../textures/old/walnut.jpg")), QStringLiteral("../textures/old/walnut.jpg"));
}

// A 2x1 picture, red on the left and blue on the right, on a 40x10 wall gives 20x10 tiles. So x=1
// and x=21 fall on red halves, and x=18 and x=38 on blue. With mirroring every second tile is
// flipped horizontally, so the second tile reads blue at x=21 and red at x=38.
void CatalogueFilesTest::wallPreviewTilesAndMirrors() {
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    // Position 8: tiles as high as the wall (10), twice as wide.
    const QImage plain = WallPreview::render(picture, QSize(40, 10), 8, false);
    QCOMPARE(plain.size(), QSize(40, 10));
    const auto red = [](QRgb pixel) { return qRed(pixel) > 200 && qBlue(pixel) < 60; };
    const auto blue = [](QRgb pixel) { return qBlue(pixel) > 200 && qRed(pixel) < 60; };
    QVERIFY(red(plain.pixel(1, 5)) && blue(plain.pixel(18, 5)) && red(plain.pixel(21, 5)) && blue(plain.pixel(38, 5)));
    const QImage flipped = WallPreview::render(picture, QSize(40, 10), 8, true);
    QVERIFY(red(flipped.pixel(1, 5)) && blue(flipped.pixel(18, 5)) && blue(flipped.pixel(21, 5)) && red(flipped.pixel(38, 5)));
    // Position 16: two rows of tiles half as high and wide.
    const QImage smaller = WallPreview::render(picture, QSize(40, 10), 16, false);
    QVERIFY(red(smaller.pixel(1, 2)) && blue(smaller.pixel(8, 2)) && red(smaller.pixel(11, 7)));
}

// Pictures of 1x5000 and 5000x1 at positions 1, 8 and 60, each row named after its size and
// position.
void CatalogueFilesTest::wallPreviewOfExtremeProportionsStaysSmall_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("position");
    for (int position : {1, 8, 60}) {
        QTest::addRow("1 x 5000 at %d", position) << QSize(1, 5000) << position;
        QTest::addRow("5000 x 1 at %d", position) << QSize(5000, 1) << position;
    }
}

void CatalogueFilesTest::wallPreviewOfExtremeProportionsStaysSmall() {
    QFETCH(QSize, picture);
    QFETCH(int, position);
    // The first half red, the second blue, along the long side.
    QImage source(picture, QImage::Format_RGB32);
    source.fill(Qt::blue);
    const bool wide = picture.width() > picture.height();
    // Paints the first half of the long side red: 2500 of the 5000 pixels.
    for (int i = 0; i < (wide ? picture.width() : picture.height()) / 2; ++i) source.setPixel(wide ? i : 0, wide ? 0 : i, qRgb(255, 0, 0));
    // Mirroring is on, so flipped tiles must still fill the requested 400x300 wall.
    const QImage wall = WallPreview::render(source, QSize(400, 300), position, true);
    QCOMPARE(wall.size(), QSize(400, 300));
    // The corner shows the start of the picture; nothing is left white.
    QVERIFY(qRed(wall.pixel(0, 0)) > 200);
    QVERIFY(wall.pixel(399, 299) != qRgb(255, 255, 255));
    if (!wide && position == 8) QVERIFY(qBlue(wall.pixel(0, 299)) > 200);  // a 1-pixel column the wall's height
}
