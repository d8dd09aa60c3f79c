/*
 * Checks how paper formats are read from, saved to and edited in an INI file. Most cases write INI
 * text into a temporary directory and load it with PageFormatsManager or PageFormatsEditor. They
 * then compare the result, flattened by describe, against an expected string. Several cases run
 * under a German locale to show that decimal points in the file do not follow the locale. Dialog
 * questions are answered by ModalAnswer handlers, which are set up before the action that raises
 * them.
 */
#include "app/print/PageFormatsTest.h"

#include "app/support/ModalAnswer.h"
#include "app/support/FileSizeLimit.h"
#include "app/support/TestEnvironment.h"
#include "app/print/TestFiles.h"
#include "print/PageFormatsEditor.h"
#include "print/PageFormatsManager.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Sets a decimal-comma locale for the scope.
class CommaLocale final {
public:
    // Remembers the current default locale before replacing it, so the destructor restores it even
    // when a failed check returns early from the test.
    CommaLocale() : old_(QLocale()) { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~CommaLocale() { QLocale::setDefault(old_); }

private:
    QLocale old_;
};

// Flattens formats, in their stored order, into one string so a whole list can be compared at
// once. Units appear as their integer value, and an empty list gives an empty string, which the
// no-count row relies on.
QString describe(const std::vector<PageFormat>& formats) {
    QStringList rows;
    for (const PageFormat& f : formats) {
        rows << QStringLiteral("%1:%2:%3:%4x%5@%6").arg(f.group).arg(f.name).arg(static_cast<int>(f.units)).arg(f.width).arg(f.height).arg(f.dpi);
    }
    return rows.join(QLatin1Char(';'));
}

// A single complete format in a section named Format1. Rows that need it under another name cut
// off its first line with mid(indexOf('\n') + 1) and prepend a new section header.
const QByteArray kA4 = "[Format1]\nGroup=6\nName=A4\nUnits=1\nW=210\nH=297\nDPI=300\n";
}  // namespace

void PageFormatsTest::readsFormats_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("expected");  // group:name:units:WxH@dpi, ';' between formats
    QTest::newRow("point under a comma locale")
        << QByteArray("[Formats]\nCount=1\n[Format1]\nGroup=6\nName=Фото\nUnits=1\nW=210.5\nH=297\nDPI=300\n") << 6
        << "6:Фото:1:210.5x297@300";
    // Commas are also accepted as decimal separators, and a missing DPI comes back as 300.
    QTest::newRow("comma") << QByteArray("[Formats]\nCount=1\n[Format1]\nGroup=6\nName=X\nUnits=0\nW=21,5\nH=29,7\n") << 6
                           << "6:X:0:21.5x29.7@300";
    // With only a name given, the expected string shows the values used for every missing key:
    // group 6, units 2, 1600x1200 and 300 dpi.
    QTest::newRow("defaults") << QByteArray("[Formats]\nCount=1\n[Format1]\nName=D\n") << 6 << "6:D:2:1600x1200@300";
    // Format1 is in group 2, so asking for group 6 keeps only the A4 entry, which now sits in
    // section Format2.
    QTest::newRow("other groups skipped, all with -1")
        << QByteArray("[Formats]\nCount=2\n[Format1]\nGroup=2\nName=B\nUnits=1\nW=1\nH=2\n") + kA4.mid(kA4.indexOf('\n') + 1).prepend("[Format2]\n")
        << 6 << "6:A4:1:210x297@300";
    // The same file read with group -1 returns both entries in section order.
    QTest::newRow("every group")
        << QByteArray("[Formats]\nCount=2\n[Format1]\nGroup=2\nName=B\nUnits=1\nW=1\nH=2\n") + kA4.mid(kA4.indexOf('\n') + 1).prepend("[Format2]\n")
        << -1 << "2:B:1:1x2@300;6:A4:1:210x297@300";
    // Zero width, negative height and zero DPI each drop their own entry, while the fourth section
    // is still read.
    QTest::newRow("sizes and resolutions that are not positive are ignored")
        << QByteArray("[Formats]\nCount=4\n[Format1]\nName=Z\nW=0\n[Format2]\nName=N\nH=-3\n[Format3]\nName=R\nDPI=0\n") +
               kA4.mid(kA4.indexOf('\n') + 1).prepend("[Format4]\n")
        << 6 << "6:A4:1:210x297@300";
    // A width that is not a number and a units value of 9 each drop only their own entry.
    QTest::newRow("a bad entry is skipped, not the rest")
        << QByteArray("[Formats]\nCount=3\n[Format1]\nName=Bad\nW=abc\n[Format2]\nName=BadUnits\nUnits=9\n") +
               kA4.mid(kA4.indexOf('\n') + 1).prepend("[Format3]\n")
        << 6 << "6:A4:1:210x297@300";
    // Count promises a million sections but only Format1 exists, so exactly one format comes back.
    QTest::newRow("a large count invents nothing") << QByteArray("[Formats]\nCount=1000000\n") + kA4 << 6
                                                   << "6:A4:1:210x297@300";
    // Format2 is missing, so Format3 is never read even though Count is 3.
    QTest::newRow("reading ends at the first missing section")
        << QByteArray("[Formats]\nCount=3\n") + kA4 + QByteArray("[Format3]\nName=Late\n") << 6 << "6:A4:1:210x297@300";
    // Without a [Formats] count no section is read, yet readFromIni must still return true, as
    // checked for every row.
    QTest::newRow("no count") << kA4 << 6 << "";
}

void PageFormatsTest::readsFormats() {
    QFETCH(QByteArray, ini);
    QFETCH(int, group);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("PrintFormats.ini"));
    TestFiles::write(file, ini);
    // The locale is switched after the file is written and before it is read, so only reading runs
    // under the decimal comma.
    CommaLocale comma;
    PageFormatsManager manager;
    manager.add(PageFormat{});  // reading replaces what was there
    QVERIFY(manager.readFromIni(file, group));
    QCOMPARE(describe(manager.formats()), expected);
}

void PageFormatsTest::savesPortraitSizesWithPoint() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("PrintFormats.ini"));
    CommaLocale comma;
    PageFormatsManager manager;
    // Entered landscape, 297.5 wide by 210.25 high, to check that saving swaps the sides into
    // portrait order.
    manager.add(PageFormat{6, QStringLiteral("Альбом, широкий"), PageUnits::Mm, 297.5, 210.25, 300});
    manager.add(PageFormat{6, QStringLiteral("Фото"), PageUnits::Cm, 10, 15, 600});
    QVERIFY(manager.saveToIni(file));
    const QByteArray text = TestFiles::read(file);
    // The file must hold the smaller side as W and write it with a point despite the comma locale.
    QVERIFY2(text.contains("W=210.25\nH=297.5\n"), text.constData());
    PageFormatsManager back;
    QVERIFY(back.readFromIni(file, 6));
    QCOMPARE(describe(back.formats()), QStringLiteral("6:Альбом, широкий:1:210.25x297.5@300;6:Фото:0:10x15@600"));
    // An unwritable place fails and leaves nothing.
    QVERIFY(!manager.saveToIni(dir.filePath(QStringLiteral("missing/PrintFormats.ini"))));
    // A full disk (a file-size limit) fails with its reason and keeps the earlier file.
    manager.add(PageFormat{6, QStringLiteral("Плакат"), PageUnits::Mm, 594, 841, 150});
    // Starts true, so the later check proves that saveToIni ran and returned false.
    bool saved = true;
    QString reason;
    // The limit is half the size of the earlier file, and the rewrite now carries three formats,
    // so it cannot finish. The earlier bytes must survive unchanged.
    QVERIFY(withFileSizeLimit(static_cast<rlim_t>(text.size() / 2), [&] { saved = manager.saveToIni(file, &reason); }));
    QVERIFY(!saved);
    QVERIFY(!reason.isEmpty());
    QCOMPARE(TestFiles::read(file), text);
}

void PageFormatsTest::userFileTakesPrecedence() {
    QTemporaryDir user;
    // Before any user file exists, the expected path is the application directory plus
    // /Resources/PrintFormats.ini.
    const QString shipped = QStringLiteral("/app/Resources/PrintFormats.ini");
    QCOMPARE(PageFormatsManager::formatsFile(user.path(), QStringLiteral("/app")), shipped);
    TestFiles::write(user.filePath(QStringLiteral("PrintFormats.ini")), kA4);
    QCOMPARE(PageFormatsManager::formatsFile(user.path(), QStringLiteral("/app")), user.filePath(QStringLiteral("PrintFormats.ini")));
    // userFormatsFile names the file inside the user directory.
    QCOMPARE(PageFormatsManager::userFormatsFile(user.path()), user.filePath(QStringLiteral("PrintFormats.ini")));
}

void PageFormatsTest::shippedFormats() {
    PageFormatsManager manager;
    QVERIFY(manager.readFromIni(TestEnvironment::runDir() + QStringLiteral("/Resources/PrintFormats.ini"), 6));
    QStringList names;
    for (const PageFormat& format : manager.formats()) {
        names << format.name;
        // For A4 the expected 2480x3508 matches 210 by 297 mm at 300 dpi, since 210 / 25.4 * 300
        // is about 2480.3 and 297 / 25.4 * 300 is about 3507.9.
        const QSize px = format.sizeInPx(300);
        // Every shipped format must have a positive width and be portrait.
        QVERIFY2(px.width() > 0 && px.width() <= px.height(), qPrintable(format.name));
        if (format.name == QLatin1String("A4")) QCOMPARE(px, QSize(2480, 3508));
        if (format.name == QLatin1String("Letter")) QCOMPARE(px, QSize(2550, 3300));
        // Every shipped size can be shown by the editor (at most 450 in its unit).
        QVERIFY2(format.width <= 450 && format.height <= 450, qPrintable(format.name));
    }
    for (const char* name : {"A5", "A4", "A3", "A2", "A1", "A0", "Letter", "Legal", "Tabloid"}) {
        QVERIFY2(names.contains(QLatin1String(name)), name);
    }
    // Exactly two shipped names must contain Фото.
    QCOMPARE(names.filter(QStringLiteral("Фото")).size(), 2);
}

void PageFormatsTest::editorSavesPortraitSizesAndKeepsOtherGroups() {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("shipped.ini"));
    const QString target = dir.filePath(QStringLiteral("PrintFormats.ini"));
    const QByteArray original = QByteArray("[Formats]\nCount=2\n") + kA4 + "[Format2]\nGroup=3\nName=Other\nUnits=1\nW=10\nH=20\n";
    TestFiles::write(source, original);
    // The source holds one group-6 format and one group-3 format. The editor opens on group 6 and
    // so lists only A4.
    PageFormatsEditor editor(source, target, 6, 0, nullptr);
    QCOMPARE(editor.list()->count(), 1);
    // Entering 297 wide by 210 high makes the entry landscape, and the saved file must store it as
    // W=210, H=297.
    editor.findChild<QDoubleSpinBox*>(QStringLiteral("EditW"))->setValue(297);
    editor.findChild<QDoubleSpinBox*>(QStringLiteral("EditH"))->setValue(210);
    QVERIFY(editor.isModified());
    QVERIFY(editor.save());
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    const QByteArray text = TestFiles::read(target);
    // The saved name is quoted, unlike the unquoted names in the hand-written INI text.
    QVERIFY2(text.contains("Name=\"A4\"\nUnits=1\nW=210\nH=297\n"), text.constData());
    PageFormatsManager back;
    // Reading every group shows that the group-3 entry survived the save and still comes first.
    QVERIFY(back.readFromIni(target, -1));
    QCOMPARE(describe(back.formats()), QStringLiteral("3:Other:1:10x20@300;6:A4:1:210x297@300"));
    QCOMPARE(TestFiles::read(source), original);  // the source is never written
}

void PageFormatsTest::editorAddsAndDeletes() {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("PrintFormats.ini"));
    TestFiles::write(source, QByteArray("[Formats]\nCount=1\n") + kA4);
    // Reads and writes the same file.
    PageFormatsEditor editor(source, source, 6, 0, nullptr);
    auto* remove = editor.findChild<QPushButton*>(QStringLiteral("ButtonDelete"));
    // With a single format, deleting is disabled.
    QVERIFY(!remove->isEnabled());
    // The new entry goes after A4 and is selected. It takes A4's size and units under a default
    // name.
    editor.addFormat();
    QCOMPARE(editor.currentIndex(), 1);
    QCOMPARE(editor.list()->item(1)->text(), QStringLiteral("Новый формат"));
    QCOMPARE(describe(editor.formats().formats()), QStringLiteral("6:A4:1:210x297@300;6:Новый формат:1:210x297@300"));
    QVERIFY(remove->isEnabled());

    // No keeps it; Yes removes it and the last position stays selected.
    QString question;
    // The handler must be registered before the key press that raises the question. It records the
    // question's text and answers No.
    auto no = ModalAnswer::next<QMessageBox>([&question](QMessageBox* box) {
        question = box->text();
        box->button(QMessageBox::No)->click();
    });
    QTest::keyClick(editor.list(), Qt::Key_Delete);
    QCOMPARE(no->answered(), 1);
    QCOMPARE(question, QStringLiteral("Удалить выбранный формат бумаги?"));
    QCOMPARE(editor.list()->count(), 2);
    auto yes = ModalAnswer::next<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    // The button asks the same question as the Delete key. Yes removes the selected second entry,
    // and selection falls back to index 0, now the last position.
    remove->click();
    QCOMPARE(yes->answered(), 1);
    QCOMPARE(editor.list()->count(), 1);
    QCOMPARE(editor.currentIndex(), 0);
    QVERIFY(!remove->isEnabled());
}

void PageFormatsTest::editorRefusesDeletingTheLastFormat() {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("PrintFormats.ini"));
    TestFiles::write(source, QByteArray("[Formats]\nCount=1\n") + kA4);
    PageFormatsEditor editor(source, source, 6, 0, nullptr);
    auto asked = ModalAnswer::next<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    // Neither the direct call nor the Delete key may ask or remove anything while A4 is the only
    // format.
    editor.deleteSelected();
    QTest::keyClick(editor.list(), Qt::Key_Delete);
    QCOMPARE(asked->answered(), 0);
    QCOMPARE(editor.list()->count(), 1);
    QCOMPARE(editor.formats().formats().size(), std::size_t(1));
}

void PageFormatsTest::editorAsksBeforeDroppingChanges() {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("PrintFormats.ini"));
    const QByteArray original = QByteArray("[Formats]\nCount=1\n") + kA4;
    TestFiles::write(source, original);
    PageFormatsEditor editor(source, source, 6, 0, nullptr);
    // Shown so that close() acts on a real window and isVisible() reports the result.
    editor.show();
    // Adding a format leaves unsaved changes, which makes close() ask first.
    editor.addFormat();
    // Cancel in the question stays; No closes without saving.
    auto cancel = ModalAnswer::next<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); });
    // Cancel aborts the close and keeps the editor open.
    editor.close();
    QCOMPARE(cancel->answered(), 1);
    QVERIFY(editor.isVisible());
    auto no = ModalAnswer::next<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    // No closes the editor without saving, so the source must still match its original bytes.
    editor.close();
    QCOMPARE(no->answered(), 1);
    QVERIFY(!editor.isVisible());
    QCOMPARE(TestFiles::read(source), original);
}
