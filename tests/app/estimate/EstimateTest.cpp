/*
 * Drives the estimate through the running program, with the engine loaded once for the whole test
 * case. The window's "Файл" menu opens the estimate dialog, the price editor is opened from an
 * estimate dialog built directly, and the morvane binary runs as a child process with no display.
 * Modal dialogs are answered by handlers registered with ModalAnswer before the click that opens
 * them; each handler passes what it saw back to the test through captured variables. Each test
 * first writes the hand-worked price list, either as the user's list or into a temporary folder.
 * The project is copied to a temporary folder whenever something is written beside it, and output
 * is checked through pdfinfo, pdftotext and readCsvBack.
 */
#include "app/estimate/EstimateTest.h"

#include "app/cutlist/CsvReadBack.h"
#include "app/cutlist/PdfInfo.h"
#include "app/estimate/EstimateTestData.h"
#include "app/support/ModalAnswer.h"
#include "app/support/StoredSettings.h"
#include "app/support/TestEnvironment.h"
#include "core/AppSettings.h"
#include "estimate/CustomerInfo.h"
#include "estimate/EstimateDialog.h"
#include "estimate/PriceList.h"
#include "estimate/PriceListDialog.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ProjectActions.h"
#include "print/PrintCommand.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The project every test prices; it is copied before anything is written beside it, so the test
// data itself stays as it is.
const QString kProject = QStringLiteral(MORVANE_TEST_DATA "/projects/furnished_cp1251.wprj");

// Returns the whole file, or an empty array when it cannot be opened, so a missing file never
// equals a non-empty expectation.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folder first, since the user's price folder may not exist yet; succeeds only
// when every byte was written.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs pdftotext with -layout, writing to stdout; a 60 s timeout or a non-zero exit gives an empty
// string, so every later contains() check fails. simplified() collapses the layout's column
// spacing into single spaces, which lets multi-word phrases match.
QString pdfText(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// Types the name into the dialog's own file-name field when it has one, otherwise selects the file
// through the dialog, so both kinds of dialog end with the same name.
void typeFileName(QFileDialog* dialog, const QString& file) {
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(file);
    else dialog->selectFile(file);
}

// The user's price list: the test's hand-worked prices, which have none for this project's boards.
QString writeUserPrices() {
    // Overwrites the list in the user's folder, which the estimate dialog and the price editor
    // read; an empty result means the write failed.
    const QString file = PriceList::userListFile(PrintCommand::userFolder());
    return writeFile(file, EstimateTestData::handWorkedPrices()) ? file : QString();
}

}  // namespace

// Loads the engine once for all tests from the run folder; on failure the test case stops with the
// binding's message.
void EstimateTest::initTestCase() {
    engine_ = std::make_unique<EngineBinding>();
    QVERIFY2(engine_->load(TestEnvironment::runDir()), qPrintable(engine_->failureMessage()));
}

void EstimateTest::cleanupTestCase() { engine_.reset(); }

// "Смета..." in the "Файл" menu: the lines of the opened project priced by the user's list, the
// boards without a price in red and named in the warning; the customer typed in is written beside
// the project when the dialog closes and shown again next time; the quote PDF carries it.
void EstimateTest::dialogFromTheMenu() {
    StoredSettings().clear();
    AppSettings().setFirstRunDone();
    QVERIFY(!writeUserPrices().isEmpty());
    QTemporaryDir folder;
    // The copy gets a Cyrillic name and lives in a temporary folder, because the customer file is
    // written beside it.
    const QString project = folder.filePath(QStringLiteral("шкаф.wprj"));
    QVERIFY(QFile::copy(kProject, project));
    MainWindow window(*engine_, project);
    QVERIFY2(window.startupError().isEmpty(), qPrintable(window.startupError()));
    // The spy is attached before show(): the signal fires on the first activation, when the
    // project is opened, and a spy made later would miss it.
    QSignalSpy opened(&window, &MainWindow::firstActivationHandled);  // the project opens then
    window.move(0, 0);
    window.show();
    window.activateWindow();
    QVERIFY(opened.wait(60000));
    QCOMPARE(window.projectActions().projectName(), project);
    // Where the quote PDF goes; the save-dialog handler below types this path.
    const QString pdf = folder.filePath(QStringLiteral("смета.pdf"));
    const QString screenshots = qEnvironmentVariable("MORVANE_PAGE_SCREENSHOTS");
    int rows = 0;
    QString warning, totals, status, redLine;
    // Registered before the menu click: the estimate dialog runs modally, so it is read and filled
    // in from inside this handler, and its rows, labels and status reach the test through the
    // captured variables.
    auto answer = ModalAnswer::next<EstimateDialog>([&](EstimateDialog* dialog) {
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("LinesTable"));
        rows = table->rowCount();
        for (int row = 0; row < rows; ++row) {
            QTableWidgetItem* item = table->item(row, 0);
            // Keeps the text of the first row drawn in the missing-price red, (200, 0, 0); the
            // warning must name that row.
            if (item && item->foreground().color() == QColor(200, 0, 0) && redLine.isEmpty()) redLine = item->text();
        }
        warning = dialog->findChild<QLabel*>(QStringLiteral("WarningLabel"))->text();
        totals = dialog->findChild<QLabel*>(QStringLiteral("TotalsLabel"))->text();
        // Key clicks take Latin text only: the Russian names are set as an input method would.
        dialog->findChild<QLineEdit*>(QStringLiteral("CustomerNameEdit"))->setText(QStringLiteral("Ирина Петрова"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("CustomerPhoneEdit")), QStringLiteral("+7 911 123-45-67"));
        dialog->findChild<QLineEdit*>(QStringLiteral("OrderNumberEdit"))->setText(QStringLiteral("К-17"));
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("CustomerNoteEdit"))->setPlainText(QStringLiteral("Этаж 5"));
        dialog->findChild<QLineEdit*>(QStringLiteral("CompanyEdit"))->setText(QStringLiteral("Мастерская «Купе»"));
        if (!screenshots.isEmpty()) dialog->grab().save(QDir(screenshots).filePath(QStringLiteral("estimate.png")));
        // A nested handler for the save dialog that the PDF button opens; it has to exist before
        // the button is clicked.
        auto file = ModalAnswer::next<QFileDialog>([&](QFileDialog* save) {
            typeFileName(save, pdf);
            static_cast<QDialog*>(save)->accept();
        });
        // The status is read straight after the click, so the PDF must already be written by the
        // time click() returns.
        dialog->findChild<QPushButton*>(QStringLiteral("QuotePdfButton"))->click();
        status = dialog->findChild<QLabel*>(QStringLiteral("StatusLabel"))->text();
        // Closing with reject still stores the customer, as the read-back after the handler
        // checks.
        dialog->reject();
    });
    // The action is reached through the real menu: the menu is popped up, waited on until exposed,
    // then clicked at the centre of the action's own rectangle.
    QAction* item = window.findChild<QAction*>(QStringLiteral("ItemEstimate"));
    auto* fileMenu = window.findChild<QMenu*>(QStringLiteral("MenuFile"));
    QVERIFY(item && fileMenu && fileMenu->actions().contains(item));
    fileMenu->popup(window.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(fileMenu));
    QTest::mouseClick(fileMenu, Qt::LeftButton, {}, fileMenu->actionGeometry(item).center());
    // Waits up to 60 s for the handler to have run once; the checks below rely on what it
    // captured.
    QTRY_COMPARE_WITH_TIMEOUT(answer->answered(), 1, 60000);
    QVERIFY(rows > 10);
    // The warning must start with the missing-price text and name the red row. redLine is also
    // required to be non-empty, because an empty string would make contains() pass trivially.
    QVERIFY2(warning.startsWith(QStringLiteral("Нет цены")) && warning.contains(redLine) && !redLine.isEmpty(),
             qPrintable(warning + QStringLiteral(" / ") + redLine));
    QVERIFY2(totals.contains(QStringLiteral("Всего")) && totals.contains(QStringLiteral("₽")), qPrintable(totals));
    QVERIFY2(status.contains(pdf), qPrintable(status));

    // Reading the customer back from beside the project shows that the dialog wrote it when it
    // closed.
    const CustomerInfo stored = CustomerInfo::read(project);
    QCOMPARE(stored.name, QStringLiteral("Ирина Петрова"));
    QCOMPARE(stored.order, QStringLiteral("К-17"));
    QCOMPARE(stored.note, QStringLiteral("Этаж 5"));
    QCOMPARE(PrintCommand::userFolder().isEmpty(), false);

    // pdfinfo reports the page size in points; 595 x 842 is A4.
    QCOMPARE(pdfInfo(pdf).pageSize, QStringLiteral("595 x 842 pts (A4)"));
    const QString text = pdfText(pdf);
    for (const QString& expected : {QStringLiteral("Мастерская «Купе»"), QStringLiteral("Заказчик: Ирина Петрова"),
                                    QStringLiteral("заказ № К-17"), QStringLiteral("Всего"), QStringLiteral("₽"),
                                    QStringLiteral("Размеры: Ш")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    // With the screenshot variable set, the quote's first page is rendered at 70 dpi to quote.png,
    // and pdftoppm must exit with 0.
    if (!screenshots.isEmpty()) {
        QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                                   {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-f"),
                                    QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                    pdf, QDir(screenshots).filePath(QStringLiteral("quote"))}),
                 0);
    }

    // Opened again, the dialog shows the customer stored beside the project.
    EstimateDialog again(*engine_, window.handles().project, project, PrintCommand::userFolder(),
                         PrintCommand::applicationFolder(*engine_));
    // The phone and the company were entered in the first dialog and not read back above; seeing
    // them in a new dialog shows the stored file reaches it.
    QCOMPARE(again.findChild<QLineEdit*>(QStringLiteral("CustomerPhoneEdit"))->text(), QStringLiteral("+7 911 123-45-67"));
    QCOMPARE(again.findChild<QLineEdit*>(QStringLiteral("CompanyEdit"))->text(), QStringLiteral("Мастерская «Купе»"));
}

// The editor saves an unchanged list byte for byte; an edited price is saved canonically, the
// estimate follows it; a row that does not read keeps the editor open with its reason.
void EstimateTest::priceEditorChangesTheEstimate() {
    StoredSettings().clear();
    const QString prices = writeUserPrices();
    QVERIFY(!prices.isEmpty());
    const QByteArray before = readAll(prices);
    // The engine project is created and loaded from the test file directly, with no window, and
    // the dialog is given no project path.
    const tess_project project = (*engine_)->workspace_create_project();
    QVERIFY(project != 0);
    (*engine_)->project_load_wardrobe(project, EngineBinding::utf16(kProject));
    EstimateDialog dialog(*engine_, project, QString(), PrintCommand::userFolder(), PrintCommand::applicationFolder(*engine_));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Finds the door line priced per square metre in the current estimate, or returns a default
    // line when there is none. It is called again after the edit, so it sees the recomputed
    // estimate.
    const auto doorLine = [&]() -> EstimateLine {
        for (const EstimateLine& line : dialog.estimate().lines())
            if (line.group == EstimateLine::Group::Doors && line.unit == QStringLiteral("м²")) return line;
        return {};
    };
    // Prices are held in hundredths: the list's door price of 4321 gives 432100.
    QCOMPARE(doorLine().price, qint64(432100));
    auto* pricesButton = dialog.findChild<QPushButton*>(QStringLiteral("PricesButton"));
    const QString screenshots = qEnvironmentVariable("MORVANE_PAGE_SCREENSHOTS");

    // Unchanged: OK writes the same bytes.
    auto unchanged = ModalAnswer::next<PriceListDialog>([&](PriceListDialog* editor) {
        if (!screenshots.isEmpty()) editor->grab().save(QDir(screenshots).filePath(QStringLiteral("prices.png")));
        editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // OK on the untouched editor must leave the file's bytes exactly as they were.
    pricesButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(unchanged->answered(), 1, 30000);
    QCOMPARE(readAll(prices), before);

    // The door's price edited; first a value the reader refuses.
    QString refusal;
    // The door row is found by its first column, and column 4 holds its price. The first OK, with
    // a space and a decimal comma, is refused and leaves the editor open while the status is read;
    // the second OK, with a decimal point, is accepted.
    auto edited = ModalAnswer::next<PriceListDialog>([&](PriceListDialog* editor) {
        auto* table = editor->findChild<QTableWidget*>(QStringLiteral("PricesTable"));
        int door = -1;
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == QStringLiteral("door")) door = row;
        table->item(door, 4)->setText(QStringLiteral("4 500,5"));
        QPushButton* ok = editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ok->click();
        refusal = editor->findChild<QLabel*>(QStringLiteral("PricesStatusLabel"))->text();
        table->item(door, 4)->setText(QStringLiteral("4500.5"));
        ok->click();
    });
    pricesButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(edited->answered(), 1, 30000);
    QVERIFY2(refusal.contains(QStringLiteral("цена «4 500,5»")), qPrintable(refusal));
    QByteArray expected = before;
    // Only the door line is rewritten, in canonical form with two decimals; every other line keeps
    // its bytes.
    expected.replace("door | 4321\n", "door | 4500.50\n");
    QCOMPARE(readAll(prices), expected);
    // 4500.5 becomes 450050 hundredths in the recomputed estimate.
    QCOMPARE(doorLine().price, qint64(450050));
    dialog.reject();

    // A user's file that does not read is shown with its reason and cannot be overwritten empty.
    QVERIFY(writeFile(prices, "morvane-prices | 1\nboard | дуб | 16 | m3 | 1\n"));
    PriceListDialog broken(prices, prices);
    QVERIFY2(broken.findChild<QLabel*>(QStringLiteral("PricesStatusLabel"))->text().contains(QStringLiteral("строка 2")),
             qPrintable(broken.findChild<QLabel*>(QStringLiteral("PricesStatusLabel"))->text()));
    QVERIFY(!broken.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    QCOMPARE(broken.findChild<QTableWidget*>(QStringLiteral("PricesTable"))->rowCount(), 0);
}

// morvane --quote without a display (it starts its own X server): the PDF with the total and the
// currency, the CSV read back; a broken price list and a wrong output type are refused.
void EstimateTest::commandLineWithoutDisplay() {
    QTemporaryDir folder;
    const QString prices = folder.filePath(QStringLiteral("цены.txt"));
    QVERIFY(writeFile(prices, EstimateTestData::handWorkedPrices()));
    const QString project = folder.filePath(QStringLiteral("шкаф.wprj"));
    QVERIFY(QFile::copy(kProject, project));
    // A customer with only a name and an order number, written beside the copy so the quote picks
    // it up.
    QVERIFY((CustomerInfo{QStringLiteral("Олег Смирнов"), {}, QStringLiteral("42"), {}}).write(project));
    // The program built beside the tests runs as a child process; DISPLAY and WAYLAND_DISPLAY are
    // removed, so it cannot reach a display.
    const QString program = QDir(TestEnvironment::runDir()).filePath(QStringLiteral("morvane"));
    // Returns the exit code, or -1 after a 180 s timeout or a crash. stderr is stored only once
    // the process has finished, so after a timeout errors still holds the previous run's text.
    const auto run = [&](const QStringList& arguments, QString* errors) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        if (!process.waitForFinished(180000)) return -1;
        *errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    QString errors;
    const QString pdf = folder.filePath(QStringLiteral("смета.pdf"));
    // Missing board prices only produce a warning on stderr; the quote is still written and the
    // exit code is 0.
    QCOMPARE(run({QStringLiteral("--quote"), project, pdf, QStringLiteral("--prices"), prices}, &errors), 0);
    QVERIFY2(errors.contains(QStringLiteral("morvane: Нет цены")), qPrintable(errors));  // the boards of this project
    QCOMPARE(pdfInfo(pdf).pageSize, QStringLiteral("595 x 842 pts (A4)"));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Заказчик: Олег Смирнов")) && text.contains(QStringLiteral("заказ № 42")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Всего")) && text.contains(QStringLiteral("₽")));

    const QString csv = folder.filePath(QStringLiteral("смета.csv"));
    // The same command with a .csv target writes the estimate as comma-separated rows.
    QCOMPARE(run({QStringLiteral("--quote"), project, csv, QStringLiteral("--prices"), prices}, &errors), 0);
    const QVector<QStringList> rows = readCsvBack(csv, QLatin1Char(','));
    QVERIFY(rows.size() > 5);
    QCOMPARE(rows.last().value(1), QStringLiteral("Всего"));
    qint64 lines = 0;
    // Row 0 is the header and the last four rows are totals. The line amounts in column 5 are
    // summed in hundredths, using qRound64 to avoid floating-point drift, and must equal the first
    // totals row. With 20 rows, rows 1 to 15 are summed and compared with row 16.
    for (int i = 1; i < rows.size() - 4; ++i) lines += qRound64(rows[i].value(5).toDouble() * 100);
    QCOMPARE(lines, qRound64(rows.at(rows.size() - 4).value(5).toDouble() * 100));
    const QStringList door = [&] {
        for (const QStringList& row : rows)
            if (row.value(1).startsWith(QStringLiteral("Двери-купе"))) return row;
        return QStringList();
    }();
    // The door's unit price is the list's 4321, written with two decimals.
    QCOMPARE(door.value(4), QStringLiteral("4321.00"));

    // A decimal comma on the file's second line fails the run with exit code 1 and that line's
    // reason.
    QVERIFY(writeFile(prices, "morvane-prices | 1\ndoor | 1,5\n"));
    QCOMPARE(run({QStringLiteral("--quote"), project, csv, QStringLiteral("--prices"), prices}, &errors), 1);
    QVERIFY2(errors.contains(QStringLiteral("morvane: не удалось записать смету")) && errors.contains(QStringLiteral("строка 2")),
             qPrintable(errors));
    // A .txt target is refused even without --prices; only .pdf and .csv are accepted.
    QCOMPARE(run({QStringLiteral("--quote"), project, folder.filePath(QStringLiteral("смета.txt"))}, &errors), 1);
    QVERIFY2(errors.contains(QStringLiteral(".pdf или .csv")), qPrintable(errors));
    // --prices given with a cut list is refused rather than ignored.
    QCOMPARE(run({QStringLiteral("--cut-list"), project, csv, QStringLiteral("--prices"), prices}, &errors), 1);
    QVERIFY2(errors.contains(QStringLiteral("--prices относится только к --quote")), qPrintable(errors));
}
