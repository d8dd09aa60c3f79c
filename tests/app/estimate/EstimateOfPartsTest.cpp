#include "app/estimate/EstimateOfPartsTest.h"

#include "app/cutlist/CsvReadBack.h"
#include "app/cutlist/PdfInfo.h"
#include "app/estimate/EstimateTestData.h"
#include "cutlist/CutList.h"
#include "estimate/CustomerInfo.h"
#include "estimate/Estimate.h"
#include "estimate/LayoutSheetCount.h"
#include "estimate/EstimateCsv.h"
#include "estimate/EstimatePrint.h"
#include "estimate/PriceList.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <iterator>

namespace {

PriceList handWorkedPriceList() {
    QString error;
    const std::optional<PriceList> prices = PriceList::parse(EstimateTestData::handWorkedPrices(), &error);
    if (!prices) qFatal("%s", qPrintable(error));
    return *prices;
}

Estimate handWorkedEstimate() {
    return Estimate::compute(CutList::fromParts(EstimateTestData::handWorkedParts()), handWorkedPriceList());
}

QString pdfText(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

// Every line and total of the hand-worked wardrobe, worked out on paper. The list is the cut-list
// test's: oak 16 mm 9.7896 m², bands of 2 and 0.4 mm 15.656 m each, three doors 2158 x 809.33, the
// white back 2198 x 2398, rails 2368, a rod 1584.
void EstimateOfPartsTest::handWorkedWardrobe() {
    const CutList list = CutList::fromParts(EstimateTestData::handWorkedParts());
    QVERIFY(qAbs(list.summary().boards[0].squareMetres - 9.7896) < 1e-9);
    QVERIFY(qAbs(list.summary().bands[0].metres - 15.656) < 1e-9);
    const Estimate estimate = Estimate::compute(list, handWorkedPriceList());

    using G = EstimateLine::Group;
    struct Row {
        G group;
        const char* name;
        qint64 quantity;  // thousandths
        const char* unit;
        qint64 price, sum;  // kopecks
        bool missing;
    };
    const Row expected[] = {
        // 9.7896 x 1.1 = 10.76856 → 10.769 m²; 10.769 x 1234.56 = 13294.97664
        {G::Materials, "дуб, светлый, 16 мм", 10769, "м²", 123456, 1329498, false},
        // 5.270804 x 1.1 = 5.798 m² is more than one sheet of 5.796 m²
        {G::Materials, "цвет #FFFFFF, 3 мм (лист 2800 × 2070)", 2000, "лист", 99999, 199998, false},
        {G::Edging, "Кромка 2 мм", 15656, "м", 3333, 52181, false},     // 521.81448
        {G::Edging, "Кромка 0,4 мм", 15656, "м", 777, 12165, false},    // 121.64712
        // 3 x 2158 x 809.33 = 5.23960242 → 5.240 m²
        {G::Doors, "Двери-купе, 3 шт., по площади фасада", 5240, "м²", 432100, 2264204, false},
        {G::Doors, "Направляющая верхняя", 2368, "м", 45678, 108166, false},  // 1081.65504
        {G::Doors, "Направляющая нижняя", 2368, "м", 45678, 108166, false},
        {G::Fittings, "Штанга 1584 мм", 1584, "м", 32109, 50861, false},      // 508.60656
        {G::Fittings, "Полкодержатель", 20000, "шт.", 350, 7000, false},      // 5 shelves x 4
        {G::Fittings, "Конфирмат", 12000, "шт.", 0, 0, true},                 // 2 sides and a partition x 4
        {G::Work, "Обработка деталей", 12000, "шт.", 5555, 66660, false},     // every panel but the doors
        // cut perimeters: 2 x 6795.2 + 2 x 5531.2 + 5331.2 + 4163.2 + 2531.2 + 3 x 1963.2 + 9192 + 5136
        {G::Work, "Распил", 56896, "м", 1234, 70210, false},                  // 702.09664
        {G::Work, "Кромкооблицовка", 31312, "м", 999, 31281, false},          // 312.80688
        // 10 % of 15294.96 + 643.46 + 24805.36 + 578.61 = 41322.39 → 4132.239
        {G::Work, "Сборка, 10 % от материалов, кромки, дверей и фурнитуры", 1000, "усл.", 413224, 413224, false},
        {G::Extras, "Доставка", 1000, "усл.", 150000, 150000, false},
    };
    QCOMPARE(estimate.lines().size(), qsizetype(std::size(expected)));
    qint64 printed = 0;
    for (int i = 0; i < estimate.lines().size(); ++i) {
        const EstimateLine& line = estimate.lines()[i];
        const Row& e = expected[i];
        const QByteArray where = QStringLiteral("line %1 (%2)").arg(i + 1).arg(line.name).toUtf8();
        QVERIFY2(line.group == e.group, where);
        QCOMPARE(line.name, QString::fromUtf8(e.name));
        QVERIFY2(line.quantity == e.quantity, where + " quantity " + QByteArray::number(line.quantity));
        QCOMPARE(line.unit, QString::fromUtf8(e.unit));
        QVERIFY2(line.price == e.price, where);
        QVERIFY2(line.sum == e.sum, where + " sum " + QByteArray::number(line.sum));
        QVERIFY2(line.missingPrice == e.missing, where);
        printed += line.sum;
    }
    // 48636.14; markup 12.5 % = 6079.5175 → 6079.52; VAT 20 % of 54715.66 = 10943.132 → 10943.13
    QCOMPARE(estimate.subtotal(), qint64(4863614));
    QCOMPARE(printed, estimate.subtotal());
    QCOMPARE(estimate.markupPercent(), qint64(1250));
    QCOMPARE(estimate.markup(), qint64(607952));
    QCOMPARE(estimate.vatPercent(), qint64(2000));
    QCOMPARE(estimate.vat(), qint64(1094313));
    QCOMPARE(estimate.total(), qint64(6565879));
    QCOMPARE(estimate.currency(), QStringLiteral("₽"));
    QCOMPARE(estimate.missing(), QStringList{QStringLiteral("Конфирмат")});
    QVERIFY(estimate.warning().contains(QStringLiteral("Конфирмат")));
    QVERIFY(estimate.warning().contains(QStringLiteral("как 0")));
}

// A sheet layout's count replaces the estimate from the area for the material sold by the sheet
// and leaves the others alone; a negative answer falls back to the area.
void EstimateOfPartsTest::sheetCountFromALayout() {
    const CutList list = CutList::fromParts(EstimateTestData::handWorkedParts());
    QStringList asked;
    const Estimate laidOut = Estimate::compute(list, handWorkedPriceList(), [&](const QString& material, double thickness) {
        asked << QStringLiteral("%1/%2").arg(material).arg(thickness);
        return material == QStringLiteral("цвет #FFFFFF") ? 1 : -1;
    });
    QCOMPARE(asked, QStringList{QStringLiteral("цвет #FFFFFF/3")});  // only the material sold by the sheet
    QCOMPARE(laidOut.lines()[1].quantity, qint64(1000));
    QCOMPARE(laidOut.lines()[1].sum, qint64(99999));
    QCOMPARE(laidOut.lines()[0].sum, qint64(1329498));
    const Estimate fallback = Estimate::compute(list, handWorkedPriceList(), [](const QString&, double) { return -1; });
    QCOMPARE(fallback.lines()[1].quantity, qint64(2000));
}

// The sheets the sheet layout gives with the stock file: on 3050 x 2070 sheets the oak boards take
// at least as many sheets as their area needs; a board with a panel no sheet holds is counted by
// area (-1): the 2400 x 2200 back on the 2440 x 1220 back-panel sheets, and with the defaults (no
// file) the 2800 mm roof on 2800 x 2070 sheets less their trim. A broken stock file leaves all to
// the area.
void EstimateOfPartsTest::sheetCountOfTheStockFile() {
    QTemporaryDir folder;
    const auto writeFile = [&folder](const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() ? file.fileName() : QString();
    };
    const CutList list = CutList::fromParts(EstimateTestData::handWorkedParts());
    const QString oak = QStringLiteral("дуб, светлый");
    double oakArea = 0;
    for (const CutListSummary::Board& board : list.summary().boards) {
        if (board.material == oak) oakArea = board.squareMetres;
    }
    QVERIFY(oakArea > 0);

    const QString large = writeFile(QStringLiteral("large.txt"), "sheet; *; 0-6; 2440; 1220\nsheet; *; *; 3050; 2070\n");
    const Estimate::SheetCount count = LayoutSheetCount::of(list, large);
    QVERIFY(count);
    const int oakSheets = count(oak, 16);
    QVERIFY2(oakSheets >= int(std::ceil(oakArea / (3.03 * 2.05))) && oakSheets <= 3, qPrintable(QString::number(oakSheets)));
    QCOMPARE(count(QStringLiteral("цвет #FFFFFF"), 3), -1);
    QCOMPARE(count(QStringLiteral("нет такого"), 16), -1);

    const Estimate::SheetCount defaults = LayoutSheetCount::of(list, folder.filePath(QStringLiteral("none.txt")));
    QVERIFY(defaults);
    QCOMPARE(defaults(oak, 16), -1);

    QVERIFY(!LayoutSheetCount::of(list, writeFile(QStringLiteral("broken.txt"), "sheet; *; *; много; 2070\n")));
}

// The customer's quote carries the workshop, the customer, the lines with prices, the warning and
// the totals in roubles; the workshop's copy the quantities without a price. Both A4.
void EstimateOfPartsTest::quoteAndWorkshopPdf() {
    QTemporaryDir folder;
    const Estimate estimate = handWorkedEstimate();
    EstimatePrint::Details details;
    details.company = QStringLiteral("Мастерская «Купе»");
    details.contacts = QStringLiteral("ул. Лесная, 5; +7 900 000-00-00");
    details.date = QDate(2026, 12, 13);
    details.customer = {QStringLiteral("Ирина Петрова"), QStringLiteral("+7 911 123-45-67"), QStringLiteral("К-17"),
                        QStringLiteral("Подъём на 5 этаж без лифта")};
    details.picture = QImage(400, 300, QImage::Format_RGB32);
    details.picture.fill(QColor(190, 150, 100));
    details.dimensions = EstimatePrint::dimensionsText(2800, 2200, 600);
    const QString quote = folder.filePath(QStringLiteral("смета.pdf"));
    QString error;
    QVERIFY2(EstimatePrint::writePdf(quote, estimate, details, EstimatePrint::Copy::Customer, &error), qPrintable(error));
    const PdfInfo info = pdfInfo(quote);
    QCOMPARE(info.pageSize, QStringLiteral("595 x 842 pts (A4)"));
    QVERIFY(info.pages >= 1);
    const QString text = pdfText(quote).simplified();
    for (const QString& expected :
         {QStringLiteral("Мастерская «Купе»"), QStringLiteral("ул. Лесная, 5"), QStringLiteral("13.12.2026"),
          QStringLiteral("заказ № К-17"), QStringLiteral("Заказчик: Ирина Петрова, телефон: +7 911 123-45-67"),
          QStringLiteral("Подъём на 5 этаж"), QStringLiteral("Ш 2 800 × В 2 200 × Г 600 мм"),
          QStringLiteral("дуб, светлый, 16 мм 10,769 м² 1 234,56 13 294,98"), QStringLiteral("Конфирмат 12 шт. нет цены 0,00"),
          QStringLiteral("Нет цены (1, посчитано как 0): Конфирмат"), QStringLiteral("Итого 48 636,14 ₽"),
          QStringLiteral("Наценка 12,5 % 6 079,52 ₽"), QStringLiteral("НДС 20 % 10 943,13 ₽"),
          QStringLiteral("Всего 65 658,79 ₽")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));

    const QString workshop = folder.filePath(QStringLiteral("цех.pdf"));
    QVERIFY2(EstimatePrint::writePdf(workshop, estimate, details, EstimatePrint::Copy::Workshop, &error), qPrintable(error));
    QCOMPARE(pdfInfo(workshop).pageSize, QStringLiteral("595 x 842 pts (A4)"));
    const QString copy = pdfText(workshop).simplified();
    QVERIFY2(copy.contains(QStringLiteral("дуб, светлый, 16 мм 10,769 м²")), qPrintable(copy));
    QVERIFY(copy.contains(QStringLiteral("Конфирмат 12 шт.")));
    QVERIFY(copy.contains(QStringLiteral("заказ № К-17")));
    QVERIFY2(!copy.contains(QStringLiteral("₽")) && !copy.contains(QStringLiteral("13 294,98")) &&
                 !copy.contains(QStringLiteral("Всего")),
             qPrintable(copy));

    // A file that cannot be made is reported and leaves nothing.
    const QString nowhere = folder.filePath(QStringLiteral("нет/смета.pdf"));
    QVERIFY(!EstimatePrint::writePdf(nowhere, estimate, details, EstimatePrint::Copy::Customer, &error));
    QVERIFY(!error.isEmpty());
}

// The lines read back by a spreadsheet reader: numbers with a point, every line's sum, the totals.
void EstimateOfPartsTest::csvReadsBack() {
    QTemporaryDir folder;
    const Estimate estimate = handWorkedEstimate();
    const QString file = folder.filePath(QStringLiteral("смета.csv"));
    QString error;
    QVERIFY2(EstimateCsv::save(estimate, file, &error), qPrintable(error));
    const QVector<QStringList> rows = readCsvBack(file, QLatin1Char(','));
    QCOMPARE(rows.size(), estimate.lines().size() + 5);
    QCOMPARE(rows.first(), (QStringList{"Группа", "Наименование", "Количество", "Единица", "Цена, ₽", "Сумма, ₽", "Нет цены"}));
    QCOMPARE(rows.at(1), (QStringList{"Материалы", "дуб, светлый, 16 мм", "10.769", "м²", "1234.56", "13294.98", ""}));
    QCOMPARE(rows.at(10), (QStringList{"Фурнитура", "Конфирмат", "12", "шт.", "0.00", "0.00", "да"}));
    QCOMPARE(rows.at(rows.size() - 4).mid(1), (QStringList{"Итого", "", "", "", "48636.14", ""}));
    QCOMPARE(rows.at(rows.size() - 3).value(1), QStringLiteral("Наценка 12,5 %"));
    QCOMPARE(rows.last().mid(1), (QStringList{"Всего", "", "", "", "65658.79", ""}));
    // The lines' sums as read add up to the subtotal read.
    qint64 sum = 0;
    for (int i = 1; i <= estimate.lines().size(); ++i) sum += qRound64(rows.at(i).value(5).toDouble() * 100);
    QCOMPARE(sum, qint64(4863614));
}

// The customer is kept in "<project>.customer.json" beside the project; an empty one removes the
// file; a file that is not such a record gives a reason and empty fields.
void EstimateOfPartsTest::customerBesideTheProject() {
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("шкаф.v2.wprj"));
    QCOMPARE(CustomerInfo::fileFor(project), folder.filePath(QStringLiteral("шкаф.v2.customer.json")));
    QVERIFY(CustomerInfo::fileFor(QString()).isEmpty());
    QVERIFY(CustomerInfo::read(project).isEmpty());
    const CustomerInfo customer{QStringLiteral("Ирина \"Петрова\""), QStringLiteral("+7 911"), QStringLiteral("17"),
                                QStringLiteral("строка 1\nстрока 2")};
    QString error;
    QVERIFY2(customer.write(project, &error), qPrintable(error));
    QCOMPARE(CustomerInfo::read(project, &error), customer);
    QVERIFY(CustomerInfo().write(project, &error));
    QVERIFY(!QFile::exists(CustomerInfo::fileFor(project)));
    QVERIFY(!customer.write(QString(), &error));
    QFile broken(CustomerInfo::fileFor(project));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("[1, 2");
    broken.close();
    error.clear();
    QVERIFY(CustomerInfo::read(project, &error).isEmpty());
    QVERIFY2(error.contains(QStringLiteral("не данные заказчика")), qPrintable(error));
}
