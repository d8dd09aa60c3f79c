// Fields a spreadsheet must read back as they were, and numbers that never follow the locale.
#include "app/core/CsvWriterTest.h"

#include "core/CsvWriter.h"

#include <QLocale>
#include <QTest>

// Each row pairs a text and separator with the expected field: the separator in use, a quote, a
// line feed or a carriage return gets the field quoted.
void CsvWriterTest::fields_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "Боковина" << QChar(',') << "Боковина";
    QTest::newRow("separator") << "ЛДСП, 16 мм" << QChar(',') << "\"ЛДСП, 16 мм\"";
    // Under a semicolon separator a comma is plain text, so the field stays unquoted.
    QTest::newRow("comma under semicolon") << "ЛДСП, 16 мм" << QChar(';') << "ЛДСП, 16 мм";
    QTest::newRow("semicolon") << "a;b" << QChar(';') << "\"a;b\"";
    QTest::newRow("tab") << "a\tb" << QChar('\t') << "\"a\tb\"";
    // Each inner quote is doubled and the field wrapped: Полка "Лайт" becomes "Полка ""Лайт""".
    QTest::newRow("quotes doubled") << "Полка \"Лайт\"" << QChar(',') << "\"Полка \"\"Лайт\"\"\"";
    QTest::newRow("line feed") << "a\nb" << QChar(',') << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb" << QChar(',') << "\"a\rb\"";
    QTest::newRow("empty") << QString() << QChar(',') << QString();
}

void CsvWriterTest::fields() {
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(QString, field);
    QCOMPARE(CsvWriter::field(text, separator), field);
}

void CsvWriterTest::numbers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 2800.0 << 1 << "2800";
    QTest::newRow("tenths") << 716.5 << 1 << "716.5";
    QTest::newRow("rounded") << 0.12345 << 3 << "0.123";
    QTest::newRow("trailing zeros") << 1.2 << 3 << "1.2";
    // Trimming trailing zeros stops at the decimal point: 10.000 gives 10, not 1.
    QTest::newRow("ten, not one") << 10.0 << 3 << "10";
    // -0.04 rounds to -0.0 at one decimal and is written as 0, without the sign.
    QTest::newRow("negative zero") << -0.04 << 1 << "0";
    QTest::newRow("negative") << -2.5 << 1 << "-2.5";
    QTest::newRow("no decimals") << 1500.0 << 0 << "1500";
}

void CsvWriterTest::numbers() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    // A decimal comma in the interface's locale never reaches a file.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Russian));
    const QString written = CsvWriter::number(value, decimals);
    // The default is restored before comparing, since a failing QCOMPARE returns at once and would
    // leave Russian as the default for later tests.
    QLocale::setDefault(before);
    QCOMPARE(written, text);
}

void CsvWriterTest::bytesOfRows() {
    CsvWriter empty;
    QCOMPARE(empty.bytes(), QByteArray("\xEF\xBB\xBF"));
    CsvWriter csv(QLatin1Char(';'));
    csv.addRow({QStringLiteral("Деталь"), QStringLiteral("Длина; мм")});
    csv.addRow({QString(), QStringLiteral("1,5")});
    // Rows end in CR LF; an empty first field leaves the row starting with the separator, and 1,5
    // needs no quotes under semicolons.
    QCOMPARE(csv.bytes(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("Деталь;\"Длина; мм\"\r\n;1,5\r\n").toUtf8());
}
