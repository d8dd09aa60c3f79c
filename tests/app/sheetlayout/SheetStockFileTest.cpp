// The stock file read from real files.
#include "app/sheetlayout/SheetStockFileTest.h"

#include "sheetlayout/SheetStockFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The full file read by the tests below: spaces around ";" are optional, "#" starts a comment even
// after a value, the first line ends in "\r\n", "*" matches any material or thickness, "0-6" is a
// thickness range, and an offcut line adds a count.
const char* const kFull =
    "\xEF\xBB\xBF# stock\r\n"
    "kerf; 3.2\n"
    "trim ;12  # both edges\n"
    "min offcut; 400; 200\n"
    "sheet; *; *; 2800; 2070\n"
    "sheet; *; 0-6; 2440; 1220\n"
    "sheet; ЛДСП белый; 16; 2750; 1830\n"
    "offcut; ЛДСП белый; 16; 1200; 600; 3\n"
    "offcut; *; 18; 900; 450; 1\n";

// True only when the file opens and every byte is written; a short write counts as failure.
bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// Settings, sheets and offcuts as written; a board takes its own sheet before a general one, and
// its offcuts first only when asked; the written text reads back the same.
void SheetStockFileTest::readsAndWritesBack() {
    QTemporaryDir folder;
    const QString path = folder.filePath(SheetStockFile::kFileName);
    SheetStockList list;
    QString error;
    QVERIFY(SheetStockFile::load(path, list, &error));  // no file: the defaults
    QCOMPARE(list.stockFor("бук", 16, true).front().length, 2800.0);
    QCOMPARE(list.stockFor("ДВП", 3, true).front().width, 1220.0);
    QVERIFY(write(path, kFull));
    QVERIFY2(SheetStockFile::load(path, list, &error), qPrintable(error));
    QCOMPARE(list.kerf, 3.2);
    QCOMPARE(list.trim, 12.0);
    QCOMPARE(list.minOffcutLength, 400.0);
    QCOMPARE(list.minOffcutWidth, 200.0);
    // Three sheet lines and two offcut lines make five entries; kerf, trim and min offcut are
    // settings, not entries.
    QCOMPARE(int(list.entries.size()), 5);
    const std::vector<SheetStockEntry> white = list.stockFor("ЛДСП белый", 16, true);
    // The offcut and the board's own sheet, without the "*; *" sheet: an own sheet replaces the
    // general ones.
    QCOMPARE(int(white.size()), 2);
    QVERIFY(white[0].offcut && white[0].count == 3);
    QCOMPARE(white[1].length, 2750.0);
    // Without offcuts only the own sheet of 2750 is left.
    QCOMPARE(int(list.stockFor("ЛДСП белый", 16, false).size()), 1);
    // "бук" has no lines of its own, so thickness 18 gets the "*; 18" offcut of 900 first and the
    // "*; *" sheet of 2800 last.
    QCOMPARE(list.stockFor("бук", 18, true).front().length, 900.0);
    QCOMPARE(list.stockFor("бук", 18, true).back().length, 2800.0);
    // Thickness 4 falls inside "0-6", so the 2440 sheet comes before the "*; *" one.
    QCOMPARE(list.stockFor("ДВП", 4, false).front().length, 2440.0);
    const std::string text = list.text();
    SheetStockList again;
    SheetStockList::Error fault;
    // The written text parses again and writes out the same, so text() is stable over a round
    // trip.
    QVERIFY(SheetStockList::parse(text, again, fault));
    QCOMPARE(again.text(), text);
    // Returns true with a file present; the reload below still shows kerf 3.2, so the file was not
    // replaced.
    QVERIFY(SheetStockFile::writeDefaultsIfMissing(path));  // a file is there: left alone
    QVERIFY2(SheetStockFile::load(path, list, &error), qPrintable(error));
    QCOMPARE(list.kerf, 3.2);
}

// Each row holds raw file bytes and a fragment the error must contain; some rows give only the
// tail of the message.
void SheetStockFileTest::badFilesAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown entry") << QByteArray("kerf; 4\nblade; 3\n") << "строка 2: неизвестная запись «blade»";
    QTest::newRow("comma decimal") << QByteArray("kerf; 3,2\n") << "строка 1: «3,2» — не число";
    // A negative value is reported as not a number, like text, while 50 below is a number outside
    // the limits.
    QTest::newRow("negative") << QByteArray("trim; -1\n") << "строка 1: «-1» — не число";
    QTest::newRow("huge kerf") << QByteArray("kerf; 50\n") << "строка 1: число «50» вне допустимых пределов";
    QTest::newRow("missing width") << QByteArray("\n\nsheet; *; 16; 2800\n") << "строка 3: в записи «sheet» не хватает полей";
    QTest::newRow("extra field") << QByteArray("sheet; *; 16; 2800; 2070; 5\n") << "строка 1: лишнее поле «5»";
    QTest::newRow("no count") << QByteArray("offcut; *; 16; 800; 600; many\n") << "строка 1: «many» — не число";
    QTest::newRow("zero offcuts") << QByteArray("offcut; *; 16; 800; 600; 0\n") << "вне допустимых пределов";
    // A range whose start exceeds its end is out of limits, as is thickness 0 below.
    QTest::newRow("reversed range") << QByteArray("sheet; *; 19-16; 2800; 2070\n") << "«19-16» вне допустимых";
    QTest::newRow("zero thickness") << QByteArray("sheet; *; 0; 2800; 2070\n") << "«0» вне допустимых";
    QTest::newRow("no material") << QByteArray("sheet; ; 16; 2800; 2070\n") << "не хватает полей";
    QTest::newRow("twice") << QByteArray("kerf; 4\nkerf; 3\n") << "строка 2: запись «kerf» повторяется";
    QTest::newRow("not UTF-8") << QByteArray("sheet; \xC0\xC1; 16; 2800; 2070\n") << "строка 1: строка не является текстом";
    QTest::newRow("binary") << QByteArray("kerf; 4\n\x01\x02\n", 11) << "строка 2: строка не является текстом";
    QTest::newRow("infinite") << QByteArray("sheet; *; *; inf; 2070\n") << "«inf» — не число";
}

// A bad file is refused with a message naming the file, the line and the fault; the list stays
// the defaults.
void SheetStockFileTest::badFilesAreRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString path = folder.filePath(SheetStockFile::kFileName);
    QVERIFY(write(path, bytes));
    SheetStockList list;
    // Set away from the default so the check below proves a failed load resets the list: kerf
    // comes back as 4.0, not 99.
    list.kerf = 99;
    QString error;
    QVERIFY(!SheetStockFile::load(path, list, &error));
    // The message must name both the fault and the stock file.
    QVERIFY2(error.contains(message) && error.contains(SheetStockFile::kFileName), qPrintable(error));
    QCOMPARE(list.kerf, 4.0);
}
