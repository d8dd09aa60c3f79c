// Cut lists of made-up parts: the rules that need no wardrobe and the printed pages.
#include "app/cutlist/CutListOfPartsTest.h"

#include "app/cutlist/PdfInfo.h"
#include "cutlist/CutList.h"
#include "cutlist/CutListPrint.h"
#include "tessarine.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A made-up list of many panels for the page breaks: `count` shelves of distinct lengths.
CutList manyShelves(int count, int copiesEach) {
    QVector<CutListPart> parts;
    for (int i = 0; i < count; ++i) {
        for (int copy = 0; copy < copiesEach; ++copy) {
            CutListPart item;
            item.part.kind = TESS_KIND_SHELF;
            item.part.width = 300 + i;
            item.part.height = 16;
            item.part.depth = 500;
            item.part.thickness = 16;
            item.material = QStringLiteral("бук");
            parts << item;
        }
    }
    return CutList::fromParts(parts);
}

}  // namespace

// Hangers and shoe holders are bought whole: a row each in the fittings (identical ones counted
// together), no panel, and the shoe holders' pairs in the summary.
void CutListOfPartsTest::libraryModelsAreFittingsOnly() {
    QVector<CutListPart> parts;
    for (const int kind : {TESS_KIND_HANGER, TESS_KIND_SHOE_HOLDER, TESS_KIND_SHOE_HOLDER}) {
        CutListPart item;
        item.part.kind = kind;
        item.part.width = 450;
        item.part.height = 120;
        item.part.depth = 500;
        item.material = QStringLiteral("цвет #C0C0C0");
        parts << item;
    }
    const CutList list = CutList::fromParts(parts);
    QVERIFY(list.panels().isEmpty());
    QCOMPARE(list.fittings().size(), 2);
    QCOMPARE(list.fittings()[0].name, QStringLiteral("Выдвижная вешалка"));
    QCOMPARE(list.fittings()[0].quantity, 1);
    QCOMPARE(list.fittings()[1].name, QStringLiteral("Обувница"));
    QCOMPARE(list.fittings()[1].quantity, 2);
    QCOMPARE(list.summary().shoeHolders, 2);
    QCOMPARE(list.summary().shoePairs, 8);
    QVERIFY(list.footnote().contains(QStringLiteral("вмещает 4 пары")));
    QCOMPARE(list.summary().shelfSquareMetres, 0.0);
    QVERIFY(list.summary().boards.isEmpty());
}

void CutListOfPartsTest::pdfOnA4AndLetter_data() {
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("content");
    QTest::addColumn<int>("panels");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("pageSize");
    QTest::addColumn<int>("pages");
    const QString a4 = QStringLiteral("595 x 842 pts (A4)");  // Qt gives A4 in whole points
    const QString letter = QStringLiteral("612 x 792 pts (letter)");
    using C = CutListPrint::Content;
    // Labels 63.5 x 38.1 mm, three by seven on either paper: 50 pieces take three pages.
    QTest::newRow("labels, A4") << int(QPageSize::A4) << int(C::Labels) << 10 << 5 << a4 << 3;
    QTest::newRow("labels, Letter") << int(QPageSize::Letter) << int(C::Labels) << 10 << 5 << letter << 3;
    QTest::newRow("labels, one page") << int(QPageSize::A4) << int(C::Labels) << 3 << 7 << a4 << 1;
    // Rows of 5 mm: a short list fits one page, 120 panels do not.
    QTest::newRow("list, A4") << int(QPageSize::A4) << int(C::List) << 5 << 1 << a4 << 1;
    QTest::newRow("list, Letter, long") << int(QPageSize::Letter) << int(C::List) << 120 << 1 << letter << 3;
}

void CutListOfPartsTest::pdfOnA4AndLetter() {
    QFETCH(int, paper);
    QFETCH(int, content);
    QFETCH(int, panels);
    QFETCH(int, copies);
    QFETCH(QString, pageSize);
    QFETCH(int, pages);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("детали.pdf"));
    QVERIFY(CutListPrint::writePdf(file, static_cast<QPageSize::PageSizeId>(paper), manyShelves(panels, copies),
                                   static_cast<CutListPrint::Content>(content), QStringLiteral("Список деталей")));
    const PdfInfo info = pdfInfo(file);
    QCOMPARE(info.pageSize, pageSize);
    QCOMPARE(info.pages, pages);
}

