/*
 * Tests the price-list file on its own, with no window or engine: parsing from bytes, reading from
 * a path, writing back, and editing through entries() and setEntries(). The data-driven tests feed
 * byte arrays to PriceList::parse and expect either the same bytes from toBytes() or a refusal
 * whose message contains the given reason. Errors come back through a QString out-parameter, and a
 * refused edit leaves the list's bytes unchanged. The last test also checks how Money displays
 * amounts and quantities.
 */
#include "app/estimate/PriceListTest.h"

#include "estimate/Money.h"
#include "estimate/PriceList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The example list shipped with the program, reached from the test data folder.
const QString kShipped = QStringLiteral(MORVANE_TEST_DATA "/../../resources/Prices.txt");

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The shipped list reads, says it is an example, and prices what the estimate asks for.
void PriceListTest::shippedExampleIsAnExample() {
    QString error;
    const std::optional<PriceList> list = PriceList::read(kShipped, &error);
    QVERIFY2(list, qPrintable(error));
    // The example marker is looked for in the raw file bytes.
    QVERIFY(readAll(kShipped).contains("ПРИМЕР"));
    QCOMPARE(list->currency(), QStringLiteral("₽"));
    QCOMPARE(list->percent(PriceEntry::Kind::Vat), qint64(2000));
    const PriceEntry* thin = list->find(PriceEntry::Kind::Band, {}, 40);
    QVERIFY(thin && thin->value == 1500);
    const PriceEntry* sheet = list->find(PriceEntry::Kind::Board, QStringLiteral("цвет #808080"), 1600);
    QVERIFY(sheet && sheet->unit == PriceEntry::Unit::Sheet && sheet->sheetLength == 2800 && sheet->sheetWidth == 2070);
    // Reading the shipped file and writing it back gives its exact bytes.
    QCOMPARE(list->toBytes(), readAll(kShipped));
}

void PriceListTest::unchangedListWritesTheSameBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("shipped") << readAll(kShipped);
    // A bar with no spaces round it, leading spaces and a trailing space must all survive a round
    // trip, so unchanged values are never reformatted.
    QTest::newRow("numbers as typed, spacing kept") << QByteArray("morvane-prices|1\n  door |4321\nvat | 18.5 \n");
    // CR LF line ends, a leading byte-order mark, a blank line and a comment after the last entry
    // are all kept.
    QTest::newRow("CR LF, byte-order mark, comments last")
        << QByteArray("\xEF\xBB\xBFmorvane-prices | 1\r\n# \xD0\xBA\r\nrail | 1.5\r\n\r\n# end\r\n");
    // The name holds an escaped bar and an escaped backslash, and the file ends without a newline.
    QTest::newRow("no final line end") << QByteArray("morvane-prices | 1\nextra | a \\| b \\\\ c | 10");
    QTest::newRow("CR LF, no final line end") << QByteArray("morvane-prices | 1\r\n# x");
    QTest::newRow("no-break space inside a name")
        << QByteArray("morvane-prices | 1\nfitting | \xD0\x9A\xC2\xA0x | pc | 0\n");
}

void PriceListTest::unchangedListWritesTheSameBytes() {
    QFETCH(QByteArray, bytes);
    QString error;
    const std::optional<PriceList> list = PriceList::parse(bytes, &error);
    QVERIFY2(list, qPrintable(error));
    QCOMPARE(list->toBytes(), bytes);
    // Entries given back unchanged, as the dialog does, keep their text too.
    PriceList copy = *list;
    QVERIFY(copy.setEntries(list->entries(), &error));
    QCOMPARE(copy.toBytes(), bytes);
}

// A changed or new entry is written canonically, with escapes; the others keep their text.
void PriceListTest::editedEntryIsWrittenCanonically() {
    QString error;
    std::optional<PriceList> list =
        PriceList::parse("morvane-prices | 1\n# doors\ndoor|4321\nrail |  2\n", &error);
    QVERIFY2(list, qPrintable(error));
    QVector<PriceEntry> entries = list->entries();
    // Entry 0 is the header and index 1 is the door, so the comment line is not an entry; 432150
    // hundredths is written as 4321.50.
    entries[1].value = 432150;
    PriceEntry extra;
    extra.kind = PriceEntry::Kind::Extra;
    // The bar in the name is escaped as \| when written, and parsing the file again restores it.
    extra.name = QStringLiteral("Подъём | этаж");
    extra.value = 30000;
    entries << extra;
    QVERIFY(list->setEntries(entries, &error));
    // The edited door loses its original spacing, and the new extra is written canonically with
    // 300.00 for 30000; the comment and the untouched rail line keep their bytes.
    QCOMPARE(QString::fromUtf8(list->toBytes()),
             QStringLiteral("morvane-prices | 1\n# doors\ndoor | 4321.50\nrail |  2\nextra | Подъём \\| этаж | 300.00\n"));
    const std::optional<PriceList> again = PriceList::parse(list->toBytes(), &error);
    QVERIFY2(again, qPrintable(error));
    QCOMPARE(again->find(PriceEntry::Kind::Extra, QStringLiteral("Подъём | этаж"))->value, qint64(30000));
    // A second price for the same thing, or no header first, is refused and changes nothing.
    const QByteArray before = list->toBytes();
    // The << appends a second identical extra, which is refused as a duplicate; it also stays in
    // entries for the next call.
    QVERIFY(!list->setEntries(entries << extra, &error));
    QVERIFY(error.contains(QStringLiteral("повтор")));
    // Dropping the header entry is refused too, and neither refusal changes the written bytes.
    QVERIFY(!list->setEntries(entries.mid(1), &error));
    QCOMPARE(list->toBytes(), before);
}

void PriceListTest::brokenFilesAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray head("morvane-prices | 1\n");
    // An empty file and a file of only comments are both reported as not a price list.
    QTest::newRow("empty") << QByteArray() << "не прайс-лист";
    QTest::newRow("only comments") << QByteArray("# x\n\n") << "не прайс-лист";
    QTest::newRow("no header") << QByteArray("door | 10\n") << "строка 1: первая запись";
    QTest::newRow("other version") << QByteArray("morvane-prices | 2\n") << "версия формата «2»";
    QTest::newRow("second header") << head + head << "строка 2: заголовок повторён";
    QTest::newRow("unknown kind") << head + "sofa | 1\n" << "строка 2: неизвестный вид записи «sofa»";
    QTest::newRow("too few fields") << head + "board | дуб | 16 | 100\n" << "строка 2: ожидается «board |";
    QTest::newRow("too many fields") << head + "door | 1 | 2\n" << "ожидается «door | цена»";
    // Numbers take a decimal point only, with no exponent or sign, at most two decimals and at
    // most nine integer digits; a percent of 1000 is refused.
    QTest::newRow("decimal comma") << head + "door | 1,5\n" << "цена «1,5» не число";
    QTest::newRow("exponent") << head + "door | 1e3\n" << "цена «1e3»";
    QTest::newRow("negative") << head + "door | -5\n" << "цена «-5»";
    QTest::newRow("three decimals") << head + "door | 1.005\n" << "цена «1.005»";
    QTest::newRow("price too large") << head + "door | 1000000000\n" << "до 9 цифр";
    QTest::newRow("percent too large") << head + "vat | 1000\n" << "процент «1000»";
    QTest::newRow("empty number") << head + "rail |\n" << "цена «»";
    // A zero band thickness and a zero sheet side are refused; sheet sides go up to 10000.
    QTest::newRow("zero thickness") << head + "band | 0 | 10\n" << "толщина 0";
    QTest::newRow("sheet of zero") << head + "board | a | 16 | sheet 0x2070 | 1\n" << "единица «sheet 0x2070»";
    QTest::newRow("sheet too large") << head + "board | a | 16 | sheet 99999x2070 | 1\n" << "до 10000";
    QTest::newRow("unknown unit") << head + "fitting | a | kg | 1\n" << "единица «kg»";
    QTest::newRow("unknown labour") << head + "labour | paint | 1\n" << "работа «paint»";
    QTest::newRow("empty name") << head + "extra |  | 1\n" << "пустое наименование";
    // An escape sequence inside a name is refused as a control character, and a backslash before a
    // plain letter is refused as well.
    QTest::newRow("control character") << head + "extra | a\x1b[2Jb | 1\n" << "управляющий символ";
    QTest::newRow("stray backslash") << head + "extra | a\\b | 1\n" << "обратная косая черта";
    // Thicknesses 16 and 16.0 are the same value, so the second board line, the file's third, is a
    // duplicate.
    QTest::newRow("duplicate board") << head + "board | a | 16 | m2 | 1\nboard | a | 16.0 | m2 | 2\n"
                                     << "строка 3: повтор цены";
    QTest::newRow("duplicate setting") << head + "vat | 20\nvat | 10\n" << "строка 3: повтор";
    // These bytes are not valid UTF-8, and the whole file is refused.
    QTest::newRow("not UTF-8") << head + "extra | \xC4\xEE\xF1\xF2\xE0\xE2\xEA\xE0 | 1\n" << "не в кодировке UTF-8";
    // The explicit length of 10 keeps the NUL byte; without it the literal would end at that byte.
    QTest::newRow("NUL byte") << head + QByteArray("door | 1\0\n", 10) << "нулевой байт";
    QTest::newRow("mixed line ends") << QByteArray("morvane-prices | 1\r\ndoor | 1\nrail | 1\r\n") << "строка 2: концы строк";
    QTest::newRow("bare CR") << head + "door | 1\rrail | 1\n" << "CR внутри строки";
    // Found by the fuzzer: a CR ending an unterminated last line was dropped.
    QTest::newRow("CR ending the last line") << head + "# x\r" << "строка 2: символ CR";
    QTest::newRow("lone CR") << QByteArray("\r") << "строка 1: символ CR";
    QTest::newRow("second byte-order mark") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF#\n") + head << "строка 1: неизвестный вид";
    // A 2000-character name takes the line past the 1000-character limit.
    QTest::newRow("long line") << head + "extra | " + QByteArray(2000, 'a') + " | 1\n" << "длиннее 1000";
    QByteArray many = head;
    // The loop runs kMaxEntries + 1 times, adding one entry past the limit.
    for (int i = 0; i <= PriceList::kMaxEntries; ++i) many += "extra | " + QByteArray::number(i) + " | 1\n";
    QTest::newRow("too many entries") << many << "записей больше 10000";
    // The header's bytes push the file just past kMaxFileBytes.
    QTest::newRow("too large") << head + QByteArray(PriceList::kMaxFileBytes, '#') << "файл больше";
}

void PriceListTest::brokenFilesAreRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QString error;
    const std::optional<PriceList> list = PriceList::parse(bytes, &error);
    QVERIFY(!list);
    // The reason is matched as a substring of the full error.
    QVERIFY2(error.contains(reason), qPrintable(error));
}

// Written to a file and read back the same; a missing file or a folder is reported with its path.
void PriceListTest::fileRoundTripAndUnreadableFile() {
    QTemporaryDir folder;
    QString error;
    const std::optional<PriceList> shipped = PriceList::read(kShipped, &error);
    QVERIFY2(shipped, qPrintable(error));
    // Writing under kFileName in a temporary folder must give back the shipped bytes.
    const QString path = folder.filePath(PriceList::kFileName);
    QVERIFY2(shipped->write(path, &error), qPrintable(error));
    QCOMPARE(readAll(path), readAll(kShipped));
    // A missing file and a folder both fail to read, and each error starts with the path followed
    // by a colon.
    for (const QString& bad : {folder.filePath(QStringLiteral("нет.txt")), folder.path()}) {
        QVERIFY(!PriceList::read(bad, &error));
        QVERIFY2(error.startsWith(bad + QLatin1Char(':')), qPrintable(error));
    }
    // Writing into a folder that does not exist fails with a message.
    QVERIFY(!shipped->write(folder.filePath(QStringLiteral("нет/Prices.txt")), &error));
    QVERIFY(!error.isEmpty());
    // Amounts are in hundredths: 123456789 shows as 1 234 567,89, with no-break spaces and a
    // decimal comma. Quantities are in thousandths, so 10769 shows as 10,769.
    QCOMPARE(Money::display(123456789), QStringLiteral("1\u00A0234\u00A0567,89"));
    QCOMPARE(Money::displayQuantity(10769), QStringLiteral("10,769"));
}
