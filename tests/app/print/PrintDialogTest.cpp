/*
 * Drives the print dialog through its real widgets, found by object name. makeDialog writes a
 * paper-formats file into a fresh user folder and prepares a PrintDialog on a 384 x 216 picture.
 * ModalAnswer::next queues the answer for the next modal window of a given type, so calls that
 * open prompts return and the prompts can be counted. Saved files land in dir_ and are inspected
 * with QImageReader, tiffinfo and pdfinfo. Menu-driven tests first call createWindow, and the two
 * printer tests need their own CUPS scheduler.
 */
#include "app/print/PrintDialogTest.h"

#include "core/AppSettings.h"
#include "app/support/StoredSettings.h"
#include "core/EngineBinding.h"
#include "core/PrintSettings.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MenuActions.h"
#include "app/support/ModalAnswer.h"
#include "mainwindow/ProjectActions.h"
#include "app/support/TestEnvironment.h"
#include "app/print/TestFiles.h"
#include "picture/FinalSaveDialog.h"
#include "print/PageFormatsEditor.h"
#include "print/PagePreview.h"
#include "print/PrintCommand.h"
#include "print/PrintDialog.h"
#include "print/PrintProgress.h"
#include "print/PrinterOptionsDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <pwd.h>
#include <unistd.h>

namespace {
// 40 x 60 mm: 472 x 709 pixels at 300 dpi; a 384 x 216 picture fits once on a landscape page.
const QByteArray kSmallFormat = "[Formats]\nCount=1\n[Format1]\nGroup=6\nName=Тест\nUnits=1\nW=40\nH=60\nDPI=300\n";
const QSize kPicture(384, 216);
const QSize kSmallLandscapePage(709, 472);

// One flat colour, so a pixel inside the copy reads back exactly (40, 90, 200) after a lossless
// save.
QImage picture() {
    QImage image(kPicture, QImage::Format_ARGB32);
    image.fill(QColor(40, 90, 200));
    return image;
}

// Output and error text are joined so that a failing check can show both. A program that does not
// start, or does not end within 60 s, yields an empty string, which pdfFacts reads as no facts.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// Hidden files are listed too, so a temporary or half-written file left in the folder makes the
// comparisons with fixed lists fail.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// "Pages:" and "Page size:" of pdfinfo.
struct PdfFacts {
    // Zero pages and an empty size remain when pdfinfo printed no such line, including when it
    // could not read the file.
    int pages = 0;
    QSizeF pointSize;
};
// Only the first match of each pattern is used, so with several "Page size" lines the first one
// counts.
PdfFacts pdfFacts(const QString& file) {
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    PdfFacts facts;
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    if (pages.hasMatch()) facts.pages = pages.captured(1).toInt();
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    if (size.hasMatch()) facts.pointSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return facts;
}

// The widget-based file dialog's name field is filled in as a user would type it; where that field
// is not found, selectFile is used instead.
void typeFileName(QFileDialog* dialog, const QString& file) {
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->setText(file);
    } else {
        dialog->selectFile(file);
    }
}
}  // namespace

PrintDialogTest::PrintDialogTest() = default;
PrintDialogTest::~PrintDialogTest() = default;

// Each test starts from emptied stored settings with FirstRun stored as false. It gets its own
// output folder dir_ and user folder userDir_, which cleanup removes together with their files.
void PrintDialogTest::init() {
    StoredSettings settings;
    settings.clear();
    settings.setValue(QStringLiteral("FirstRun"), false);
    settings.sync();
    dir_ = std::make_unique<QTemporaryDir>();
    userDir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid() && userDir_->isValid());
}

void PrintDialogTest::cleanup() {
    // The project is marked unmodified before the window is destroyed, and the window goes before
    // the engine it was built on.
    if (window_) window_->projectActions().setModified(false);
    window_.reset();
    engine_.reset();
    dir_.reset();
    userDir_.reset();
}

// A null formats array writes kSmallFormat, while any other array, even one with no formats, is
// written as given. nullptr comes back when prepare refuses the picture, and the copy count is set
// through "CalendarsEdit" only afterwards.
std::unique_ptr<PrintDialog> PrintDialogTest::makeDialog(int copies, const QByteArray& formats) {
    TestFiles::write(userDir_->filePath(QStringLiteral("PrintFormats.ini")), formats.isNull() ? kSmallFormat : formats);
    auto dialog = std::make_unique<PrintDialog>(userDir_->path(), TestEnvironment::runDir(), nullptr);
    if (!dialog->prepare(kPicture, picture, picture)) return nullptr;
    dialog->findChild<QSpinBox*>(QStringLiteral("CalendarsEdit"))->setValue(copies);
    return dialog;
}

void PrintDialogTest::savesNumberedPictures() {
    // Five copies at one per page make five pages. PNG writes one file per page: the first under
    // the given name, the rest with _2 to _5 added before the extension.
    auto dialog = makeDialog(5);
    QVERIFY(dialog);
    // The picture is wider than tall and no orientation is stored yet, so landscape is chosen.
    QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("OrientationBox"))->currentText(), QStringLiteral("Альбомная"));
    QString prompt;
    auto saved = ModalAnswer::next<FinalSaveDialog>([&prompt](FinalSaveDialog* box) {
        prompt = box->text();
        box->reject();
    });
    const QString file = dir_->filePath(QStringLiteral("Печать.png"));
    dialog->saveAs(file, PrintDialog::Png, -1);
    // One saved prompt follows the whole save, not one per page file.
    QCOMPARE(saved->answered(), 1);
    QCOMPARE(prompt, QStringLiteral("Файл успешно сохранен. Хотите открыть его для просмотра?"));
    QCOMPARE(filesIn(dir_->path()), (QStringList{"Печать.png", "Печать_2.png", "Печать_3.png", "Печать_4.png", "Печать_5.png"}));
    for (const QString& name : filesIn(dir_->path())) {
        QImageReader reader(dir_->filePath(name));
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage page = reader.read();
        QCOMPARE(page.size(), kSmallLandscapePage);
        QCOMPARE(page.pixel(10, 10), QColor(40, 90, 200).rgb());              // the copy at the top-left
        QCOMPARE(page.pixel(700, 460), QColor(Qt::white).rgb());               // white paper beyond it
    }

    // JPEG pages at the chosen quality: a lower quality gives smaller files of the same pages.
    auto again = ModalAnswer::next<FinalSaveDialog>([](FinalSaveDialog* box) { box->reject(); });
    dialog->findChild<QSpinBox*>(QStringLiteral("CalendarsEdit"))->setValue(2);
    // Varying colours give the JPEG quality setting something to discard, so the two saves below
    // can differ in size.
    QImage noisy(kPicture, QImage::Format_ARGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x) noisy.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
    // prepare is called again on the same dialog, with the noisy picture for both sources, and the
    // copy count is set again after it.
    QVERIFY(dialog->prepare(kPicture, [noisy] { return noisy; }, [noisy] { return noisy; }));
    dialog->findChild<QSpinBox*>(QStringLiteral("CalendarsEdit"))->setValue(2);
    dialog->saveAs(dir_->filePath(QStringLiteral("best.jpg")), PrintDialog::Jpeg, 100);
    // Each save shows its own saved prompt, so a separate answer is queued before the second save.
    auto third = ModalAnswer::next<FinalSaveDialog>([](FinalSaveDialog* box) { box->reject(); });
    dialog->saveAs(dir_->filePath(QStringLiteral("low.jpg")), PrintDialog::Jpeg, 65);
    QCOMPARE(again->answered() + third->answered(), 2);
    // Two copies give two pages, and so a _2 file next to each name.
    for (const char* name : {"best.jpg", "best_2.jpg", "low.jpg", "low_2.jpg"}) {
        QCOMPARE(QImageReader(dir_->filePath(QString::fromLatin1(name))).format(), QByteArray("jpeg"));
    }
    QVERIFY(QFileInfo(dir_->filePath(QStringLiteral("low.jpg"))).size() < QFileInfo(dir_->filePath(QStringLiteral("best.jpg"))).size());
}

// Saves three one-copy pages as name and checks that the saved prompt came and only the file is left.
QString PrintDialogTest::saveThreePages(PrintDialog::SaveKind kind, const QString& name) {
    auto dialog = makeDialog(3);
    if (!dialog) return {};
    auto saved = ModalAnswer::next<FinalSaveDialog>([](FinalSaveDialog* box) { box->reject(); });
    const QString file = dir_->filePath(name);
    dialog->saveAs(file, kind, -1);
    // An empty result tells the caller that the prompt count or the folder's contents were wrong;
    // multi-page formats must leave exactly the one named file.
    if (saved->answered() != 1 || filesIn(dir_->path()) != QStringList{name}) return {};
    return file;
}

void PrintDialogTest::savesOneMultiPageTiff() {
    const QString file = saveThreePages(PrintDialog::Tiff, QStringLiteral("Печать.tif"));
    QVERIFY(!file.isEmpty());
    const QString info = run(QStringLiteral("tiffinfo"), {file});
    // Three TIFF directories mean three pages in one file. Each is LZW-compressed and 709 x 472
    // pixels, with 300 dpi recorded.
    QCOMPARE(info.count(QStringLiteral("TIFF Directory at offset")), 3);
    QCOMPARE(info.count(QStringLiteral("Compression Scheme: LZW")), 3);
    QCOMPARE(info.count(QStringLiteral("Image Width: 709 Image Length: 472")), 3);
    QVERIFY2(info.contains(QStringLiteral("Resolution: 300, 300 pixels/inch")), qPrintable(info));
}

void PrintDialogTest::savesPdfPagesOfThePictureSize() {
    const QString file = saveThreePages(PrintDialog::Pdf, QStringLiteral("Печать.pdf"));
    QVERIFY(!file.isEmpty());
    const PdfFacts facts = pdfFacts(file);
    QCOMPARE(facts.pages, 3);
    QCOMPARE(facts.pointSize, QSizeF(170, 113));  // 709 x 472 pixels at 300 dpi, rounded to points
}

void PrintDialogTest::cancelLeavesNothingAndNoPrompt_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("pdf") << int(PrintDialog::Pdf) << "Печать.pdf";
    QTest::newRow("tiff") << int(PrintDialog::Tiff) << "Печать.tif";
    QTest::newRow("png") << int(PrintDialog::Png) << "Печать.png";
}

// The user agreed to replace an old file, then pressed "Отмена" half-way: the old file stays as it
// was, nothing half-written is left, and no "saved" prompt follows.
void PrintDialogTest::cancelLeavesNothingAndNoPrompt() {
    QFETCH(int, kind);
    QFETCH(QString, name);
    // Twenty copies at one per page give twenty pages, so the cancel at progress 4 comes well
    // before the end.
    auto dialog = makeDialog(20);
    QVERIFY(dialog);
    const QString file = dir_->filePath(name);
    TestFiles::write(file, "old file");
    int cancelledAt = -1;
    // The dialog is the connection's context, so the handler goes away with it. The cancelledAt
    // check makes the click happen once, when progress first reaches 4, while the progress window
    // is visible.
    connect(dialog->progress(), &PrintProgress::advanced, dialog.get(), [&](int value) {
        if (value != 4 || cancelledAt >= 0) return;
        cancelledAt = value;
        QVERIFY(dialog->progress()->isVisible());
        dialog->progress()->findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click();
    });
    // Both answers are queued so that a wrongly shown saved prompt or error box is answered
    // instead of blocking the test; both are expected to stay unanswered.
    auto saved = ModalAnswer::next<FinalSaveDialog>([](FinalSaveDialog* box) { box->reject(); });
    auto error = ModalAnswer::next<QMessageBox>([](QMessageBox* box) { box->reject(); });
    dialog->saveAs(file, static_cast<PrintDialog::SaveKind>(kind), -1);
    QCOMPARE(cancelledAt, 4);
    QCOMPARE(saved->answered(), 0);
    QCOMPARE(error->answered(), 0);
    // The old file keeps its contents and is the only file left, so neither page files nor partial
    // output remain beside it.
    QCOMPARE(TestFiles::read(file), QByteArray("old file"));
    QCOMPARE(filesIn(dir_->path()), QStringList{name});
    // The progress window is closed again after the cancel.
    QVERIFY(!dialog->progress()->isVisible());
}

void PrintDialogTest::existingPageFilesAreAskedAboutOnce() {
    // Four copies would write Печать.png and Печать_2 to Печать_4, and two of those already exist.
    auto dialog = makeDialog(4);
    QVERIFY(dialog);
    const QString file = dir_->filePath(QStringLiteral("Печать.png"));
    TestFiles::write(dir_->filePath(QStringLiteral("Печать_3.png")), "old page");
    TestFiles::write(dir_->filePath(QStringLiteral("Печать_4.png")), "old page");
    QString question;
    // A single question naming both existing files is expected. Answering No writes nothing and
    // leaves the old pages as they were.
    auto no = ModalAnswer::next<QMessageBox>([&question](QMessageBox* box) {
        question = box->text();
        box->button(QMessageBox::No)->click();
    });
    dialog->saveAs(file, PrintDialog::Png, -1);
    QCOMPARE(no->answered(), 1);
    QVERIFY2(question.contains(QStringLiteral("Печать_3.png")) && question.contains(QStringLiteral("Печать_4.png")), qPrintable(question));
    QCOMPARE(filesIn(dir_->path()), (QStringList{"Печать_3.png", "Печать_4.png"}));
    QCOMPARE(TestFiles::read(dir_->filePath(QStringLiteral("Печать_3.png"))), QByteArray("old page"));

    // Answering Yes writes all four pages, and the old _4 file is replaced by a page of the
    // landscape size.
    auto yes = ModalAnswer::next<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    auto saved = ModalAnswer::next<FinalSaveDialog>([](FinalSaveDialog* box) { box->reject(); });
    dialog->saveAs(file, PrintDialog::Png, -1);
    QCOMPARE(yes->answered(), 1);
    QCOMPARE(saved->answered(), 1);
    QCOMPARE(filesIn(dir_->path()), (QStringList{"Печать.png", "Печать_2.png", "Печать_3.png", "Печать_4.png"}));
    QCOMPARE(QImage(dir_->filePath(QStringLiteral("Печать_4.png"))).size(), kSmallLandscapePage);
}

void PrintDialogTest::failedWriteIsReported() {
    auto dialog = makeDialog(2);
    QVERIFY(dialog);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    auto error = ModalAnswer::next<QMessageBox>([&icon](QMessageBox* box) {
        icon = box->icon();
        box->accept();
    });
    auto saved = ModalAnswer::next<FinalSaveDialog>([](FinalSaveDialog* box) { box->reject(); });
    // There is no "gone" folder in dir_, so the PDF cannot be written. The test expects a critical
    // box, no saved prompt, and a message kept in lastError.
    dialog->saveAs(dir_->filePath(QStringLiteral("gone/Печать.pdf")), PrintDialog::Pdf, -1);
    QCOMPARE(error->answered(), 1);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(saved->answered(), 0);
    QVERIFY(!dialog->lastError().isEmpty());
}

void PrintDialogTest::marginsWithoutRoomAreRefused() {
    auto dialog = makeDialog(1);
    QVERIFY(dialog);
    // A landscape page 60 mm wide.
    dialog->findChild<QSpinBox*>(QStringLiteral("FieldLeft"))->setValue(31);
    // 31 + 30 = 61 mm of margins on a page 60 mm wide leave no room, so the save is refused with
    // the message below and nothing is written.
    dialog->findChild<QSpinBox*>(QStringLiteral("FieldRight"))->setValue(30);
    QString message;
    auto refused = ModalAnswer::next<QMessageBox>([&message](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    dialog->saveAs(dir_->filePath(QStringLiteral("Печать.pdf")), PrintDialog::Pdf, -1);
    QCOMPARE(refused->answered(), 1);
    QCOMPARE(message, QStringLiteral("Поля не оставляют на странице места для печати. Уменьшите поля."));
    QVERIFY(filesIn(dir_->path()).isEmpty());
    // Building the preview still reports Done, only with zero pages.
    QCOMPARE(int(dialog->buildPages(PageBuilder::Mode::Preview)), int(PageBuilder::Result::Done));
    QCOMPARE(dialog->pageCount(), 0);
}

void PrintDialogTest::withoutFormatsNothingCanBeOutput() {
    // A formats file with Count=0 leaves the dialog without any format.
    auto dialog = makeDialog(3, QByteArray("[Formats]\nCount=0\n"));
    QVERIFY(dialog);
    // A missing picture source: Cancel without a dialog.
    QCOMPARE(dialog->showModalEx(kPicture, {}, picture), int(QDialog::Rejected));
    QCOMPARE(dialog->showModalEx(kPicture, picture, {}), int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
    // Without a format, neither printing nor saving is offered. buildPages in Save mode fails, and
    // a direct saveAs writes no file.
    QVERIFY(!dialog->hasFormat());
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("PrintButton"))->isEnabled());
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("SaveAsButton"))->isEnabled());
    QCOMPARE(int(dialog->buildPages(PageBuilder::Mode::Save, dir_->filePath(QStringLiteral("x.pdf")))),
             int(PageBuilder::Result::Failed));
    dialog->saveAs(dir_->filePath(QStringLiteral("x.pdf")), PrintDialog::Pdf, -1);
    QVERIFY(filesIn(dir_->path()).isEmpty());
    // Page navigation without pages touches nothing.
    dialog->goToPage(2);
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("PageNumberEdit"));
    edit->setText(QStringLiteral("5"));
    emit edit->editingFinished();
    // -1 is the current page while there are no pages.
    QCOMPARE(dialog->currentPage(), -1);
}

void PrintDialogTest::previewNavigation() {
    // Three copies at one per page give three preview pages, the first of them shown.
    auto dialog = makeDialog(3);
    QVERIFY(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QCOMPARE(int(dialog->buildPages(PageBuilder::Mode::Preview)), int(PageBuilder::Result::Done));
    QCOMPARE(dialog->pageCount(), 3);
    QCOMPARE(dialog->currentPage(), 0);
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("PageNumberLabel"));
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("PageNumberEdit"));
    auto* back = dialog->findChild<QToolButton*>(QStringLiteral("BackPageButton"));
    auto* next = dialog->findChild<QToolButton*>(QStringLiteral("NextPageButton"));
    QCOMPARE(label->text(), QStringLiteral("из 3"));
    QVERIFY(!back->isEnabled());
    QVERIFY(next->isEnabled());
    next->click();
    QCOMPARE(dialog->currentPage(), 1);
    auto* preview = dialog->findChild<PagePreview*>(QStringLiteral("Image32"));
    QVERIFY(preview->isSliding());  // the push transition runs, then ends on the new page
    QTRY_VERIFY(!preview->isSliding());
    QCOMPARE(preview->page(), dialog->previewPage(1));
    QVERIFY(back->isEnabled());
    // An unreadable number goes to the last page, a number beyond the range to its end.
    for (const auto& [typed, page] : {std::pair{"abc", 2}, std::pair{"1", 0}, std::pair{"-4", 0}, std::pair{"", 2}, std::pair{"99", 2}}) {
        edit->setText(QString::fromLatin1(typed));
        emit edit->editingFinished();
        QCOMPARE(dialog->currentPage(), page);
        // After each entry the field shows the page actually chosen, counted from 1: "abc" and ""
        // go to page 3, and "-4" goes to page 1.
        QCOMPARE(edit->text(), QString::number(page + 1));
    }
    // The loop ends on the last page, where "next" is disabled.
    QVERIFY(!next->isEnabled());
    // The preview pages are screen-wide copies of the printed pages.
    QCOMPARE(dialog->previewPage(0).width(), dialog->screen()->geometry().width());
    // Index 3 is past the three pages, so no image comes back.
    QVERIFY(dialog->previewPage(3).isNull());
    // Fewer copies: one page, still within range.
    dialog->findChild<QSpinBox*>(QStringLiteral("CalendarsEdit"))->setValue(1);
    // The spy is connected before the wait. The settle timer starts the rebuild, so the test waits
    // up to 10 s for previewBuilt instead of calling buildPages.
    QSignalSpy built(dialog.get(), &PrintDialog::previewBuilt);
    QVERIFY(built.wait(10000));  // the settle timer rebuilds
    // With one page left, the current page is brought back from 2 to 0.
    QCOMPARE(dialog->currentPage(), 0);
    QCOMPARE(label->text(), QStringLiteral("из 1"));
    dialog->reject();
}

// "Настройка": the formats saved in the editor are read again and its selection is taken over; the
// edited formats go to the user's file.
void PrintDialogTest::editedFormatsAreOffered() {
    auto dialog = makeDialog(1);
    QVERIFY(dialog);
    auto* formats = dialog->findChild<QComboBox*>(QStringLiteral("FormatsBox"));
    QCOMPARE(formats->count(), 1);
    const auto editorAnswer = ModalAnswer::next<PageFormatsEditor>([](PageFormatsEditor* editor) {
        // The new format is entered as 100 wide and 50 high, which the dialog then holds as 50 x
        // 100.
        editor->addFormat();
        editor->findChild<QDoubleSpinBox*>(QStringLiteral("EditW"))->setValue(100);
        editor->findChild<QDoubleSpinBox*>(QStringLiteral("EditH"))->setValue(50);
        editor->findChild<QPushButton*>(QStringLiteral("ButtonSave"))->click();
    });
    dialog->findChild<QPushButton*>(QStringLiteral("ButtonFormatsEditor"))->click();
    QCOMPARE(editorAnswer->answered(), 1);
    QCOMPARE(formats->count(), 2);
    QCOMPARE(formats->currentText(), QStringLiteral("Новый формат"));
    QCOMPARE(dialog->pageSettings().format.width, 50.0);  // stored as the portrait size
    QCOMPARE(dialog->pageSettings().format.height, 100.0);
    QVERIFY(TestFiles::read(userDir_->filePath(QStringLiteral("PrintFormats.ini"))).contains("Name=\"Новый формат\""));
    // The preview is rebuilt on the new format.
    QCOMPARE(dialog->pageCount(), 1);
}

void PrintDialogTest::settingsAreStoredAndRestored() {
    auto dialog = makeDialog(1);
    QVERIFY(dialog);
    // Markers index 2 comes back as CropMarks::Crosses, and orientation index 1 gives the portrait
    // PDF checked below.
    dialog->findChild<QComboBox*>(QStringLiteral("MarkersBox"))->setCurrentIndex(2);
    dialog->findChild<QComboBox*>(QStringLiteral("OrientationBox"))->setCurrentIndex(1);
    // Five different values, so that fields mixed up in their stored keys would show.
    const std::array<std::pair<const char*, int>, 5> fields{{{"FieldTop", 1}, {"FieldBottom", 2}, {"FieldLeft", 3}, {"FieldRight", 4}, {"FieldOffset", 7}}};
    for (const auto& [name, value] : fields) dialog->findChild<QSpinBox*>(QString::fromLatin1(name))->setValue(value);
    // The user moves and enlarges the dialog; the save closes it.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // The frame is set to known numbers so that the stored size and position can be compared with
    // them.
    const QRect frame(30, 20, 1000, 720);
    dialog->move(frame.topLeft());
    dialog->resize(frame.size());
    auto saved = ModalAnswer::next<FinalSaveDialog>([](FinalSaveDialog* box) { box->reject(); });
    dialog->saveAs(dir_->filePath(QStringLiteral("Печать.pdf")), PrintDialog::Pdf, -1);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(saved->answered(), 1);
    QCOMPARE(pdfFacts(dir_->filePath(QStringLiteral("Печать.pdf"))).pointSize, QSizeF(113, 170));  // portrait
    dialog.reset();
    {
        StoredSettings store;
        QCOMPARE(store.value(QStringLiteral("PrintDlg_Markers")).toInt(), 2);
        QCOMPARE(store.value(QStringLiteral("PrintDlg_Orientation")).toInt(), 1);
        QCOMPARE(store.value(QStringLiteral("PrintDlg_FieldTop")).toInt(), 1);
        QCOMPARE(store.value(QStringLiteral("PrintDlg_FieldBottom")).toInt(), 2);
        QCOMPARE(store.value(QStringLiteral("PrintDlg_FieldLeft")).toInt(), 3);
        QCOMPARE(store.value(QStringLiteral("PrintDlg_FieldRight")).toInt(), 4);
        QCOMPARE(store.value(QStringLiteral("PrintDlg_FieldOffset")).toInt(), 7);
        QCOMPARE(store.value(QStringLiteral("PrintDlg_Format")).toString(), QStringLiteral("Тест"));
        // The window under the names it always had, now with its place.
        QCOMPARE(store.value(QStringLiteral("PrintDlg_WS")).toInt(), 0);
        QCOMPARE(store.value(QStringLiteral("PrintDlg_W")).toInt(), frame.width());
        QCOMPARE(store.value(QStringLiteral("PrintDlg_H")).toInt(), frame.height());
        QCOMPARE(store.value(QStringLiteral("PrintDlg_L")).toInt(), frame.left());
    }
    auto restored = makeDialog(1);
    QVERIFY(restored);
    QCOMPARE(restored->findChild<QComboBox*>(QStringLiteral("MarkersBox"))->currentIndex(), 2);
    // The stored orientation wins over the picture's.
    QCOMPARE(restored->findChild<QComboBox*>(QStringLiteral("OrientationBox"))->currentIndex(), 1);
    for (const auto& [name, value] : fields) QCOMPARE(restored->findChild<QSpinBox*>(QString::fromLatin1(name))->value(), value);
    const PageSettings page = restored->pageSettings();
    // QMargins takes left, top, right, bottom, so these are FieldLeft 3, FieldTop 1, FieldRight 4
    // and FieldBottom 2.
    QCOMPARE(page.marginsMm, QMargins(3, 1, 4, 2));
    QCOMPARE(page.marks, CropMarks::Crosses);
    restored->show();
    QVERIFY(QTest::qWaitForWindowExposed(restored.get()));
    // The restored dialog also takes the stored position and size.
    QCOMPARE(QRect(restored->pos(), restored->size()), frame);
}

void PrintDialogTest::noPrinterIsReported() {
    // Runs only where no printer is installed.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) QSKIP("this machine has printers");
    auto dialog = makeDialog(1);
    QVERIFY(dialog);
    // The print button is disabled, so print is called directly to reach the message.
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("PrintButton"))->isEnabled());
    QString message;
    auto box = ModalAnswer::next<QMessageBox>([&message](QMessageBox* shown) {
        message = shown->text();
        shown->accept();
    });
    dialog->print();
    QCOMPARE(box->answered(), 1);
    QCOMPARE(message, QStringLiteral("Принтеры не найдены. Печать невозможна."));
}

// A real CUPS queue with the PDF printer driver: three copies that fit twice on an A4 page give a
// two-page A4 document. "Свойства" offers the driver's own options without the paper (the dialog's
// own control), and the PDF version chosen there is the printed file's.
void PrintDialogTest::printsToARealPrinter() {
    if (qEnvironmentVariableIsEmpty("MORVANE_TEST_CUPS")) QSKIP("needs the tests' own CUPS scheduler (tests/app/print/with_private_cupsd.sh)");
    const QString queue = QStringLiteral("MorvaneTestPDF");
    // The queue uses the cups-pdf backend and its driver file and is enabled with -E; lpadmin's
    // output is shown if the queue does not appear.
    const QString added = run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue, QStringLiteral("-v"),
                                                         QStringLiteral("cups-pdf:/") + queue, QStringLiteral("-P"),
                                                         QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"),
                                                         QStringLiteral("-E")});
    QVERIFY2(QPrinterInfo::availablePrinterNames().contains(queue), qPrintable(added));
    // Without a configuration of its own the queue writes to the spool folder of the job's user.
    const passwd* user = ::getpwuid(::getuid());
    QVERIFY(user);
    const QString outFolder = QStringLiteral("/var/spool/cups-pdf/") + QString::fromLocal8Bit(user->pw_name);
    // The process id in the document name lets the test find its own output among other files in
    // the spool folder.
    const QString title = QStringLiteral("morvane_print_test_%1").arg(QCoreApplication::applicationPid());

    // No formats file is written here, unlike in makeDialog, and A4 is expected as the selected
    // format.
    auto dialog = std::make_unique<PrintDialog>(userDir_->path(), TestEnvironment::runDir(), nullptr);
    // Three copies of a 2000 x 1500 picture on a portrait A4 page fit two per page, as in
    // PageLayoutTest, so two pages are expected.
    QImage large(2000, 1500, QImage::Format_ARGB32);
    large.fill(Qt::darkGreen);
    QVERIFY(dialog->prepare(large.size(), [large] { return large; }, [large] { return large; }));
    QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("FormatsBox"))->currentText(), QStringLiteral("A4"));
    QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("PrintersBox"))->currentText(), queue);
    dialog->findChild<QComboBox*>(QStringLiteral("OrientationBox"))->setCurrentIndex(1);
    dialog->findChild<QSpinBox*>(QStringLiteral("CalendarsEdit"))->setValue(3);
    dialog->printer().setDocName(title);
    QString defaultVersion;
    bool paperOffered = true;
    const auto properties = ModalAnswer::next<PrinterOptionsDialog>([&](PrinterOptionsDialog* options) {
        // list() gives null for an option the driver does not offer. Without PDFVer the options
        // dialog is rejected, and the checks below then fail.
        QComboBox* version = options->list(QStringLiteral("PDFVer"));
        paperOffered = options->list(QStringLiteral("PageSize")) != nullptr;
        if (!version) return options->reject();
        defaultVersion = version->currentText();
        version->setCurrentIndex(version->findText(QStringLiteral("1.5")));
        options->accept();
    });
    dialog->findChild<QPushButton*>(QStringLiteral("PrinterSettingsButton"))->click();
    QCOMPARE(properties->answered(), 1);
    QCOMPARE(defaultVersion, QStringLiteral("1.2"));
    QVERIFY(!paperOffered);
    // The chosen option comes back as a key and value pair for the job.
    QCOMPARE(dialog->printerOptions(queue).jobOptions(), (QStringList{QStringLiteral("PDFVer"), QStringLiteral("1.5")}));
    // An answered box here would mean the print failed. None is expected, and the dialog closes as
    // accepted.
    auto error = ModalAnswer::next<QMessageBox>([](QMessageBox* box) { box->accept(); });
    dialog->print();
    QCOMPARE(error->answered(), 0);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));

    // The printer's output appears once the job has gone through the scheduler and its filters.
    QString printed;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QString& name : QDir(outFolder).entryList({title + QStringLiteral("*.pdf")}, QDir::Files)) {
                const QString candidate = QDir(outFolder).filePath(name);
                // A file counts only when pdfinfo finds pages in it and lpstat lists no job left
                // on the queue. This keeps a file still being written from being taken; the wait
                // lasts up to 120 s.
                if (pdfFacts(candidate).pages > 0 && run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}).trimmed().isEmpty()) {
                    printed = candidate;
                }
            }
            return !printed.isEmpty();
        }(),
        120000);
    const PdfFacts facts = pdfFacts(printed);
    const QString info = run(QStringLiteral("pdfinfo"), {printed});
    // The output file and the queue are removed before the checks, so a failed check does not
    // leave them behind.
    QFile::remove(printed);
    run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
    QCOMPARE(facts.pages, 2);
    // A4 is 595 x 842 points, and 2 points of slack allow for the size the driver writes.
    QVERIFY2(qAbs(facts.pointSize.width() - 595) < 2 && qAbs(facts.pointSize.height() - 842) < 2,
             qPrintable(QStringLiteral("%1 x %2").arg(facts.pointSize.width()).arg(facts.pointSize.height())));
    QVERIFY2(QRegularExpression(QStringLiteral("PDF version:\\s+1\\.5")).match(info).hasMatch(), qPrintable(info));
}

// A queue that refuses jobs: the user is told, nothing claims success.
void PrintDialogTest::refusedPrintJobIsReported() {
    if (qEnvironmentVariableIsEmpty("MORVANE_TEST_CUPS")) QSKIP("needs the tests' own CUPS scheduler (tests/app/print/with_private_cupsd.sh)");
    const QString queue = QStringLiteral("MorvaneRefusing");
    run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue, QStringLiteral("-v"), QStringLiteral("cups-pdf:/") + queue,
                                    QStringLiteral("-P"), QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"),
                                    QStringLiteral("-E")});
    // cupsreject makes the queue refuse new jobs while it still appears as a printer.
    run(QStringLiteral("cupsreject"), {queue});
    QVERIFY(QPrinterInfo::availablePrinterNames().contains(queue));
    auto dialog = makeDialog(1);
    QVERIFY(dialog);
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("PrintersBox"));
    // The refusing queue is chosen by its name in the printers box.
    printers->setCurrentIndex(printers->findText(queue));
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    auto error = ModalAnswer::next<QMessageBox>([&icon](QMessageBox* box) {
        icon = box->icon();
        box->accept();
    });
    dialog->print();
    // The queue is removed before the checks, so a failure does not leave it in place.
    run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
    QCOMPARE(error->answered(), 1);
    QCOMPARE(icon, QMessageBox::Critical);
}

// From the menu: the doors page's scene at 3840 x 2160, laid out on a landscape A4 page and saved as
// PDF through the save dialog.
void PrintDialogTest::createWindow() {
    // cleanup destroys window_ before engine_, which the window is built on.
    engine_ = std::make_unique<EngineBinding>();
    QVERIFY2(engine_->load(TestEnvironment::runDir()), qPrintable(engine_->failureMessage()));
    window_ = std::make_unique<MainWindow>(*engine_, QString());
    QVERIFY2(window_->startupError().isEmpty(), qPrintable(window_->startupError()));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->showPage(PageIndex::Doors);
}

void PrintDialogTest::printCommandSavesTheShownPage() {
    createWindow();

    const QString file = dir_->filePath(QStringLiteral("шкаф.pdf"));
    QString format;
    QString orientation;
    std::shared_ptr<ModalAnswer> fileAnswer;
    std::shared_ptr<ModalAnswer> savedAnswer;
    // Everything happens inside the PrintDialog's answer. The file-dialog and saved-prompt answers
    // are queued there, just before the PDF entry of the save menu opens them.
    const auto dialogAnswer = ModalAnswer::next<PrintDialog>([&](PrintDialog* dialog) {
        format = dialog->findChild<QComboBox*>(QStringLiteral("FormatsBox"))->currentText();
        orientation = dialog->findChild<QComboBox*>(QStringLiteral("OrientationBox"))->currentText();
        // If accepting leaves the file dialog open, rejecting it ends its modal loop so the test
        // can go on.
        fileAnswer = ModalAnswer::next<QFileDialog>([file](QFileDialog* files) {
            typeFileName(files, file);
            static_cast<QDialog*>(files)->accept();
            if (files->isVisible()) files->reject();
        });
        savedAnswer = ModalAnswer::next<FinalSaveDialog>([](FinalSaveDialog* box) { box->reject(); });
        // The save menu's actions are indexed by PrintDialog's save kinds, so Pdf picks the PDF
        // entry.
        dialog->saveAsMenu()->actions().at(PrintDialog::Pdf)->trigger();
        // If the save did not close the print dialog, it is rejected so that the menu command
        // returns.
        if (dialog->isVisible()) dialog->reject();
    });
    window_->menuActions().print->trigger();
    QCOMPARE(dialogAnswer->answered(), 1);
    QCOMPARE(fileAnswer->answered(), 1);
    QCOMPARE(savedAnswer->answered(), 1);
    QCOMPARE(format, QStringLiteral("A4"));
    QCOMPARE(orientation, QStringLiteral("Альбомная"));
    // The command keeps the captured picture: the scene at 3840 x 2160, opaque at its corner.
    QCOMPARE(PrintCommand::picture().size(), QSize(3840, 2160));
    QCOMPARE(qAlpha(PrintCommand::picture().pixel(0, 0)), 255);
    const PdfFacts facts = pdfFacts(file);
    QCOMPARE(facts.pages, 1);
    // One landscape A4 page, 842 x 595 points.
    QCOMPARE(facts.pointSize, QSizeF(842, 595));
}

// The picture to print is taken on white at first; a click on "Белый фон" takes it again on the
// scene's background, and that choice is what the next print starts with.
void PrintDialogTest::printedPictureIsOnWhiteUntilTheUserSaysOtherwise() {
    createWindow();
    const QRgb white = qRgb(255, 255, 255);
    struct Seen {
        bool shown = false;
        bool checked = false;
        QRgb corner = 0;
        QRgb cornerAfterClick = 0;
    };
    // Opens the dialog from the menu and records what the white-background box shows and the
    // picture's corner pixel. It clicks the box if asked, then rejects the dialog.
    const auto printOnce = [&](bool click) {
        Seen seen;
        const auto answer = ModalAnswer::next<PrintDialog>([&](PrintDialog* dialog) {
            QCheckBox* box = dialog->whiteBackgroundBox();
            seen.shown = box->isVisible();
            seen.checked = box->isChecked();
            seen.corner = PrintCommand::picture().pixel(0, 0);
            if (click) {
                // A real mouse click 8 pixels in from the box's left, vertically centred, rather
                // than a call to setChecked.
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
                seen.cornerAfterClick = PrintCommand::picture().pixel(0, 0);
            }
            dialog->reject();
        });
        window_->menuActions().print->trigger();
        // A dialog that never appeared yields a default Seen, whose false shown flag fails the
        // check below.
        return answer->answered() == 1 ? seen : Seen{};
    };
    const Seen first = printOnce(true);
    QVERIFY(first.shown);
    QVERIFY(first.checked);
    QCOMPARE(first.corner, white);
    QVERIFY(first.cornerAfterClick != white);
    // The click is stored: the setting now reads false.
    QCOMPARE(PrintSettings::read(AppSettings()).whiteBackground, false);

    const Seen second = printOnce(false);
    QVERIFY(!second.checked);
    // The second print starts unchecked, with the picture already on the scene's background.
    QCOMPARE(second.corner, first.cornerAfterClick);
}

// MORVANE_PAGE_SCREENSHOTS=docs/screenshots renews the pictures of the print dialog and the paper
// formats editor.
void PrintDialogTest::screenshotsOfThePrintDialogs() {
    const QString output = qEnvironmentVariable("MORVANE_PAGE_SCREENSHOTS");
    // Nothing is written unless the variable names a folder.
    if (output.isEmpty()) QSKIP("MORVANE_PAGE_SCREENSHOTS names no folder");
    createWindow();
    bool printSaved = false;
    bool formatsSaved = false;
    std::shared_ptr<ModalAnswer> editorAnswer;
    const auto dialogAnswer = ModalAnswer::next<PrintDialog>([&](PrintDialog* dialog) {
        dialog->findChild<QSpinBox*>(QStringLiteral("CalendarsEdit"))->setValue(3);
        dialog->findChild<QComboBox*>(QStringLiteral("OrientationBox"))->setCurrentIndex(1);
        dialog->findChild<QComboBox*>(QStringLiteral("MarkersBox"))->setCurrentIndex(1);
        for (const char* field : {"FieldTop", "FieldBottom", "FieldLeft", "FieldRight"}) {
            dialog->findChild<QSpinBox*>(QString::fromLatin1(field))->setValue(10);
        }
        // The preview is built directly, so the grab shows pages for the settings just made.
        dialog->buildPages(PageBuilder::Mode::Preview);
        QTest::qWait(PagePreview::kTransitionMs);  // nothing slides any more
        printSaved = dialog->grab().save(QDir(output).filePath(QStringLiteral("print.png")));
        // The editor's answer is queued inside the dialog's answer, just before the button that
        // opens the editor is clicked.
        editorAnswer = ModalAnswer::next<PageFormatsEditor>([&](PageFormatsEditor* editor) {
            formatsSaved = editor->grab().save(QDir(output).filePath(QStringLiteral("print_formats.png")));
            editor->findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("ButtonFormatsEditor"))->click();
        dialog->reject();
    });
    window_->menuActions().print->trigger();
    QCOMPARE(dialogAnswer->answered(), 1);
    QCOMPARE(editorAnswer->answered(), 1);
    QVERIFY(printSaved);
    QVERIFY(formatsSaved);
}

// Enter in a field confirms the field: it neither prints nor closes the dialog (without printers a
// print would say so in a message box). Alt+П is the button's own key.
void PrintDialogTest::enterInAFieldDoesNotPrint() {
    auto dialog = makeDialog(1);
    QVERIFY(dialog);
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    int boxes = 0;
    const auto watch = ModalAnswer::next<QMessageBox>([&boxes](QMessageBox* box) {
        ++boxes;
        box->accept();
    });
    // Each field gets Return and keypad Enter. A print would show a box, which the watch answers
    // and counts.
    for (const char* name : {"CalendarsEdit", "FieldLeft", "PageNumberEdit"}) {
        auto* field = dialog->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(field, name);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    }
    // The 300 ms wait lets any print or close queued by the keys happen before the checks.
    QTest::qWait(300);
    QCOMPARE(boxes, 0);
    QVERIFY(dialog->isVisible());
    // The '&' makes П the button's Alt key.
    QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("PrintButton"))->text(), QStringLiteral("&Печать"));
}

// The paper-format editor asks Yes or No before deleting a format, and Enter in the name neither
// saves nor closes it.
void PrintDialogTest::formatEditorConfirmsWithYesOrNo() {
    const QString file = userDir_->filePath(QStringLiteral("PrintFormats.ini"));
    // Two formats are written, and the same file is passed as both of the editor's file arguments.
    TestFiles::write(file, "[Formats]\nCount=2\n[Format1]\nGroup=6\nName=Тест\nUnits=1\nW=40\nH=60\nDPI=300\n"
                           "[Format2]\nGroup=6\nName=Второй\nUnits=1\nW=50\nH=70\nDPI=300\n");
    PageFormatsEditor editor(file, file, 6, 0, nullptr);
    editor.show();
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto* name = editor.findChild<QLineEdit*>(QStringLiteral("EditName"));
    QVERIFY(name);
    name->setFocus();
    // Return in the name field leaves the editor open.
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(editor.isVisible());

    QMessageBox::StandardButtons offered;
    // Answering No keeps the format. The check is on the buttons the question offers.
    const auto question = ModalAnswer::next<QMessageBox>([&offered](QMessageBox* box) {
        offered = box->standardButtons();
        box->button(QMessageBox::No)->click();
    });
    editor.findChild<QPushButton*>(QStringLiteral("ButtonDelete"))->click();
    QCOMPARE(question->answered(), 1);
    QCOMPARE(offered, QMessageBox::Yes | QMessageBox::No);
}

// A shot the engine could not take is reported, as the picture export reports it; no print dialog.
void PrintDialogTest::failedCaptureIsReported() {
    // The fake engine comes from a folder whose engine yields no shot.
    EngineBinding fake;
    QVERIFY2(fake.load(TestEnvironment::fakeEngineDir(QStringLiteral("fake_engine_null_shot"))),
             qPrintable(fake.failureMessage()));
    QString message;
    const auto report = ModalAnswer::next<QMessageBox>([&message](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    // No PrintDialog answer is queued; the report box is the only modal window expected.
    PrintCommand::run(fake, 1, nullptr);
    QCOMPARE(report->answered(), 1);
    QVERIFY2(message.startsWith(QStringLiteral("Не удалось подготовить изображение для печати")), qPrintable(message));
    // After the failure the command holds no picture.
    QVERIFY(PrintCommand::picture().isNull());
}
