#include "app/picture/SaveImageDialogTest.h"

#include "core/AppSettings.h"
#include "app/support/StoredSettings.h"
#include "core/EngineBinding.h"
#include "core/ImageExportSettings.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MenuActions.h"
#include "app/support/ModalAnswer.h"
#include "mainwindow/ProjectActions.h"
#include "widgets/ScenePanel.h"
#include "app/support/TestEnvironment.h"
#include "picture/ImageSizeDialog.h"
#include "picture/PictureFile.h"
#include "picture/PngRowWriter.h"
#include "picture/SaveImageDialog.h"
#include "picture/SceneShot.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSpinBox>
#include <QScreen>
#include <QTest>

namespace {
void typeFileName(QFileDialog* dialog, const QString& file) {
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->setText(file);
    } else {
        dialog->selectFile(file);
    }
}

// Share of pixels that differ from the top-left corner, the background.
double drawnShare(const QImage& picture) {
    const QRgb background = picture.pixel(0, 0);
    qint64 drawn = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) drawn += picture.pixel(x, y) != background ? 1 : 0;
    }
    return static_cast<double>(drawn) / (static_cast<double>(picture.width()) * picture.height());
}
}  // namespace

SaveImageDialogTest::SaveImageDialogTest() = default;
SaveImageDialogTest::~SaveImageDialogTest() = default;

void SaveImageDialogTest::init() {
    StoredSettings settings;
    settings.clear();
    settings.setValue(QStringLiteral("FirstRun"), false);  // no welcome page in a browser
    settings.sync();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    engine_ = std::make_unique<EngineBinding>();
    QVERIFY2(engine_->load(TestEnvironment::runDir()), qPrintable(engine_->failureMessage()));
}

void SaveImageDialogTest::cleanup() {
    if (window_) window_->projectActions().setModified(false);
    window_.reset();
    engine_.reset();
    dir_.reset();
}

void SaveImageDialogTest::createWindow() {
    window_ = std::make_unique<MainWindow>(*engine_, QString());
    QVERIFY2(window_->startupError().isEmpty(), qPrintable(window_->startupError()));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void SaveImageDialogTest::savesTheSceneAtTheChosenSize_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("typed");  // the name typed, without extension: the filter's suffix follows
    QTest::addColumn<QString>("expectedFile");
    QTest::addColumn<QByteArray>("readFormat");
    QTest::addColumn<bool>("fromDoorsPage");
    QTest::addColumn<int>("switchToFilter");  // a filter the user picks in the save dialog; -1: none
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("typedHeight");  // "50" is below the range and becomes 100
    QTest::addColumn<int>("height");
    QTest::newRow("png 5000 x 800 from the carcass page")
        << int(SaveImageDialog::Png) << "шкаф" << "шкаф.png" << QByteArray("png") << false << -1 << 5000 << "800" << 800;
    QTest::newRow("jpg from the doors page")
        << int(SaveImageDialog::Jpg) << "шкаф" << "шкаф.jpg" << QByteArray("jpeg") << true << -1 << 640 << "50" << 100;
    QTest::newRow("bmp") << int(SaveImageDialog::Bmp) << "шкаф" << "шкаф.bmp" << QByteArray("bmp") << false << -1 << 640
                         << "50" << 100;
    QTest::newRow("jpg item, bmp filter")
        << int(SaveImageDialog::Jpg) << "шкаф" << "шкаф.bmp" << QByteArray("bmp") << false << 2 << 640 << "50" << 100;
}

// The user picks "Другое разрешение", enters a size (one value out of range), then saves in a
// format; the file has that size and shows the wardrobe, and the choice is kept for the next run.
void SaveImageDialogTest::savesTheSceneAtTheChosenSize() {
    QFETCH(int, format);
    QFETCH(QString, typed);
    QFETCH(QString, expectedFile);
    QFETCH(QByteArray, readFormat);
    QFETCH(bool, fromDoorsPage);
    QFETCH(int, switchToFilter);
    QFETCH(int, width);
    QFETCH(QString, typedHeight);
    QFETCH(int, height);
    createWindow();
    if (fromDoorsPage) window_->showPage(PageIndex::Doors);

    QString caption;
    bool doorsChecked = !fromDoorsPage;
    QSize panel;
    QRect preview;
    const QString target = dir_->filePath(typed);
    std::shared_ptr<ModalAnswer> sizeAnswer;
    std::shared_ptr<ModalAnswer> fileAnswer;
    const auto dialogAnswer = ModalAnswer::next<SaveImageDialog>([&](SaveImageDialog* dialog) {
        doorsChecked = dialog->findChild<QCheckBox*>(QStringLiteral("CheckBoxShowDoors"))->isChecked();
        sizeAnswer = ModalAnswer::next<ImageSizeDialog>([width, typedHeight](ImageSizeDialog* size) {
            size->findChild<QSpinBox*>(QStringLiteral("EditW"))->setValue(width);
            auto* edit = size->findChild<QSpinBox*>(QStringLiteral("EditH"));
            edit->findChild<QLineEdit*>()->setText(typedHeight);
            size->accept();
        });
        dialog->qualityList()->setCurrentIndex(3);  // what choosing the entry does
        emit dialog->qualityList()->activated(3);
        caption = dialog->qualityList()->currentText();
        panel = dialog->scenePanel()->parentWidget()->size();
        preview = dialog->scenePanel()->geometry();

        fileAnswer = ModalAnswer::next<QFileDialog>([target, switchToFilter](QFileDialog* files) {
            if (switchToFilter >= 0) {
                // What picking the entry in the dialog's list of file types does.
                auto* types = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                QVERIFY(types);
                types->setCurrentIndex(switchToFilter);
                emit types->activated(switchToFilter);
                emit types->textActivated(types->currentText());
            }
            typeFileName(files, target);
            static_cast<QDialog*>(files)->accept();
            if (files->isVisible()) files->reject();
        });
        dialog->formatsMenu()->actions().at(format - 1)->trigger();
        if (dialog->isVisible()) dialog->reject();  // the save failed: fail the test instead of hanging
    });
    const auto failure = ModalAnswer::next<QMessageBox>([](QMessageBox* box) { box->reject(); });
    window_->menuActions().saveAsImage->trigger();
    QCOMPARE(failure->answered(), 0);
    QCOMPARE(dialogAnswer->answered(), 1);
    QCOMPARE(sizeAnswer->answered(), 1);
    QCOMPARE(fileAnswer->answered(), 1);
    QCOMPARE(doorsChecked, fromDoorsPage);
    QCOMPARE(caption, QStringLiteral("Другое разрешение (%1 x %2)").arg(width).arg(height));
    // The preview keeps the picture's proportions and sits in the middle of its panel.
    QCOMPARE(preview.width(), panel.width());
    QVERIFY(qAbs(preview.height() - panel.width() * height / width) <= 1);
    QVERIFY(qAbs(preview.center().y() - panel.height() / 2) <= 1);

    const QString file = dir_->filePath(expectedFile);
    QImageReader reader(file);
    QCOMPARE(reader.format(), readFormat);
    const QImage picture = reader.read();
    QCOMPARE(picture.size(), QSize(width, height));
    // The scene's background is a dark greyish blue, drawn with a faint alpha: in the file it keeps
    // its channels in order and is opaque.
    const QRgb corner = picture.pixel(0, 0);
    QCOMPARE(qAlpha(corner), 255);
    QVERIFY2(qBlue(corner) > qRed(corner) + 16 && qAbs(qRed(corner) - qGreen(corner)) < 8, qPrintable(QString::number(corner, 16)));
    QVERIFY2(drawnShare(picture) > 0.05, "the picture shows nothing but background");
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files).size(), 1);  // no temporary file left behind

    window_.reset();  // the settings are written at exit after a successful save
    StoredSettings settings;
    QCOMPARE(settings.value(QStringLiteral("FormSaveAsImageIndex")).toInt(), 3);
    QCOMPARE(settings.value(QStringLiteral("FormSaveAsImageUseUser")).toBool(), true);
    QCOMPARE(settings.value(QStringLiteral("FormSaveAsImageUserX")).toInt(), width);
    QCOMPARE(settings.value(QStringLiteral("FormSaveAsImageUserY")).toInt(), height);
}

// The shot's event belongs to the scene and serves every picture it takes: the second and third
// pictures of one scene come like the first (the event was once closed after the first picture, and
// the next wait never ended).
void SaveImageDialogTest::oneSceneGivesPictureAfterPicture() {
    createWindow();
    const tess_scene scene = window_->handles().scene(PageIndex::Base);
    for (const QSize size : {QSize(64, 48), QSize(120, 40), QSize(64, 48)}) {
        const QImage picture = SceneShot::take(*engine_, scene, size, window_.get());
        QCOMPARE(picture.size(), size);
        QCOMPARE(qAlpha(picture.pixel(0, 0)), 255);
    }
}

// The picture is drawn off screen: a window lying over the scene (the progress window, another
// program) leaves no trace in it.
void SaveImageDialogTest::aWindowOverTheSceneDoesNotSpoilThePicture() {
    createWindow();
    const tess_scene scene = window_->handles().scene(PageIndex::Base);
    ScenePanel* panel = window_->scenePanel(PageIndex::Base);
    const QSize size(1600, 1200);  // several tiles of the scene's window
    // The scene's first picture can differ from later ones in a few pixels of its lines.
    QVERIFY(!SceneShot::take(*engine_, scene, size, nullptr).isNull());
    const QImage clear = SceneShot::take(*engine_, scene, size, nullptr);
    QCOMPARE(clear.size(), size);

    QWidget cover(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    cover.setAttribute(Qt::WA_ShowWithoutActivating);
    const QRect area(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    cover.setGeometry(area.adjusted(area.width() / 4, area.height() / 3, -area.width() / 4, -area.height() / 3));
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    const QImage covered = SceneShot::take(*engine_, scene, size, nullptr);
    QCOMPARE(covered.size(), size);
    qint64 differing = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) differing += clear.pixel(x, y) != covered.pixel(x, y) ? 1 : 0;
    }
    // A covered part of the window once came out in the background colour: tens of thousands of
    // pixels here.
    QVERIFY2(differing <= 16, qPrintable(QString::number(differing)));
}

void SaveImageDialogTest::failedWriteKeepsTheOldFile() {
    const QString file = dir_->filePath(QStringLiteral("шкаф.png"));
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    QVERIFY(!PictureFile::write(QImage(), file));
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("old picture"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("шкаф.png")});

    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(PictureFile::write(picture, file));
    QCOMPARE(QImage(file).size(), QSize(8, 4));
}

void SaveImageDialogTest::previewPlacement_data() {
    QTest::addColumn<QSize>("output");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("wide picture") << QSize(3840, 2160) << QSize(679, 404) << QRect(0, 11, 679, 382);
    QTest::newRow("tall picture") << QSize(800, 1600) << QSize(600, 400) << QRect(200, 0, 200, 400);
    QTest::newRow("same shape") << QSize(1358, 808) << QSize(679, 404) << QRect(0, 0, 679, 404);
    QTest::newRow("no panel yet") << QSize(1920, 1080) << QSize(0, 0) << QRect();
}

void SaveImageDialogTest::previewPlacement() {
    QFETCH(QSize, output);
    QFETCH(QSize, panel);
    QFETCH(QRect, expected);
    QCOMPARE(SaveImageDialog::previewRect(output, panel), expected);
}

void SaveImageDialogTest::storedChoiceIsRestored_data() {
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::newRow("nothing stored") << QVariantMap{} << "Максимальное разрешение (3840 x 2160)" << QSize(3840, 2160);
    QTest::newRow("medium") << QVariantMap{{"FormSaveAsImageIndex", 1}} << "Среднее разрешение (2560 x 1440)"
                            << QSize(2560, 1440);
    QTest::newRow("own size") << QVariantMap{{"FormSaveAsImageIndex", 3}, {"FormSaveAsImageUseUser", true},
                                             {"FormSaveAsImageUserX", 5000}, {"FormSaveAsImageUserY", 800}}
                              << "Другое разрешение (5000 x 800)" << QSize(5000, 800);
    QTest::newRow("out of range") << QVariantMap{{"FormSaveAsImageIndex", 7}, {"FormSaveAsImageUseUser", true},
                                                 {"FormSaveAsImageUserX", 20000}, {"FormSaveAsImageUserY", 800}}
                                  << "Максимальное разрешение (3840 x 2160)" << QSize(3840, 2160);
}

void SaveImageDialogTest::storedChoiceIsRestored() {
    QFETCH(QVariantMap, stored);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    {
        StoredSettings settings;
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) settings.setValue(it.key(), it.value());
        settings.sync();
    }
    SaveImageDialog dialog(*engine_, nullptr);
    QVERIFY(!dialog.failed());
    QCOMPARE(dialog.qualityList()->currentText(), caption);
    QCOMPARE(dialog.selectedSize(), size);
    QCOMPARE(dialog.qualityList()->count(), 4);
}

// The folder chosen goes away before the picture is written: the user is told and can try again.
void SaveImageDialogTest::failedSaveIsReportedAndTheDialogStays() {
    createWindow();
    const QString folder = dir_->filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkpath(folder));
    QString message;
    bool stillOpen = false;
    std::shared_ptr<ModalAnswer> fileAnswer;
    std::shared_ptr<ModalAnswer> messageAnswer;
    const auto dialogAnswer = ModalAnswer::next<SaveImageDialog>([&](SaveImageDialog* dialog) {
        fileAnswer = ModalAnswer::next<QFileDialog>([folder](QFileDialog* files) {
            typeFileName(files, folder + QStringLiteral("/шкаф.png"));
            static_cast<QDialog*>(files)->accept();
            if (files->isVisible()) files->reject();
            QDir(folder).removeRecursively();
        });
        messageAnswer = ModalAnswer::next<QMessageBox>([&message](QMessageBox* box) {
            message = box->text();
            box->accept();
        });
        dialog->formatsMenu()->actions().at(SaveImageDialog::Png - 1)->trigger();
        stillOpen = dialog->isVisible();
        dialog->reject();
    });
    window_->menuActions().saveAsImage->trigger();
    QCOMPARE(dialogAnswer->answered(), 1);
    QCOMPARE(fileAnswer->answered(), 1);
    QCOMPARE(messageAnswer->answered(), 1);
    QCOMPARE(message, QStringLiteral("Не удалось сохранить как изображение, возможно, требуется изменить параметры."));
    QVERIFY(stillOpen);
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(QApplication::overrideCursor() == nullptr);  // the hourglass is gone
}

// The dialog's scene shows the doors only when opened from the doors page, and its box hides them
// again: the picture from the carcass page is the doors page's picture without doors. Each opening
// gives pictures (a dialog that ends loses its native windows, and once took its scene with them).
void SaveImageDialogTest::doorsShowOnlyFromTheDoorsPage() {
    createWindow();
    (*engine_)->wardrobe_create_doors(window_->handles().project, 1, 2);
    const QSize size(320, 200);
    auto pictureFrom = [&](PageIndex page, bool uncheckDoors) {
        window_->showPage(page);
        QImage picture;
        const auto answer = ModalAnswer::next<SaveImageDialog>([&](SaveImageDialog* dialog) {
            if (uncheckDoors) dialog->findChild<QCheckBox*>(QStringLiteral("CheckBoxShowDoors"))->click();
            const QString file = dir_->filePath(QStringLiteral("picture.png"));
            if (PictureFile::shoot(*engine_, dialog->scene(), size, file, dialog)) picture = QImage(file);
            dialog->reject();
        });
        window_->menuActions().saveAsImage->trigger();
        return answer->answered() == 1 ? picture : QImage();
    };
    auto differingShare = [](const QImage& a, const QImage& b) {
        qint64 differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
        return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
    };
    const QImage carcass = pictureFrom(PageIndex::Base, false);
    const QImage doors = pictureFrom(PageIndex::Doors, false);
    const QImage doorsHidden = pictureFrom(PageIndex::Doors, true);
    QCOMPARE(carcass.size(), size);
    QCOMPARE(doors.size(), size);
    QCOMPARE(doorsHidden.size(), size);
    QVERIFY2(differingShare(carcass, doors) > 0.05, "the doors page's picture shows the doors");
    QVERIFY2(differingShare(carcass, doorsHidden) < 0.001, "without doors both pictures are the same");
}

// The engine's rows come bottom row first with a fourth byte the file must not keep.
// "Белый фон" draws the saved picture on white; the dialog's preview keeps the scene's background,
// and an accepted dialog remembers the choice.
void SaveImageDialogTest::whiteBackgroundChangesThePictureNotThePreview() {
    createWindow();
    const QRgb white = qRgb(255, 255, 255);
    QRgb onWhite = 0;
    QRgb ownBackground = 0;
    QRgb previewCorner = 0;
    bool previewDrawn = false;
    bool uncheckedAtFirst = false;
    const auto answer = ModalAnswer::next<SaveImageDialog>([&](SaveImageDialog* dialog) {
        uncheckedAtFirst = !dialog->whiteBackgroundBox()->isChecked();
        const QString file = dir_->filePath(QStringLiteral("picture.png"));
        const auto cornerOfPicture = [&] {
            return dialog->saveToFile(file) ? QImage(file).pixel(0, 0) : QRgb(0);
        };
        ownBackground = cornerOfPicture();
        dialog->whiteBackgroundBox()->click();
        onWhite = cornerOfPicture();
        QWidget* scene = dialog->scenePanel();
        // The preview is the engine's window inside the panel: grabbed from the X server once drawn.
        previewDrawn = QTest::qWaitFor([&] {
            previewCorner = scene->screen()->grabWindow(scene->winId()).toImage().pixel(scene->width() / 2, 2);
            return qRed(previewCorner) + qGreen(previewCorner) + qBlue(previewCorner) > 0;
        }, 10000);
        dialog->accept();
    });
    window_->menuActions().saveAsImage->trigger();
    QCOMPARE(answer->answered(), 1);
    QVERIFY(uncheckedAtFirst);
    QCOMPARE(onWhite, white);
    QVERIFY(ownBackground != white);
    QVERIFY(previewDrawn);
    QVERIFY(previewCorner != white);
    window_.reset();  // the window keeps its picture dialog, which stores its choices when it ends
    QCOMPARE(ImageExportSettings::read(AppSettings(), 3).whiteBackground, true);
}

void SaveImageDialogTest::pngIsWrittenFromBottomUpRows() {
    const unsigned char rows[] = {
        255, 0, 0, 0,   255, 0, 0, 7,    // bottom: red
        0, 255, 0, 0,   0, 255, 0, 7,    // green
        0, 0, 255, 0,   10, 20, 30, 7,   // top: blue, then a dark grey
    };
    QBuffer file;
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(PngRowWriter::writeBottomUp(file, rows, 2, 3));
    QImage picture;
    QVERIFY(picture.loadFromData(file.data(), "png"));
    QCOMPARE(picture.size(), QSize(2, 3));
    QVERIFY(!picture.hasAlphaChannel());
    QCOMPARE(picture.pixel(0, 0), qRgb(0, 0, 255));
    QCOMPARE(picture.pixel(1, 0), qRgb(10, 20, 30));
    QCOMPARE(picture.pixel(0, 1), qRgb(0, 255, 0));
    QCOMPARE(picture.pixel(1, 2), qRgb(255, 0, 0));

    QBuffer readOnly;
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    QVERIFY(!PngRowWriter::writeBottomUp(readOnly, rows, 2, 3));  // the failed write ends the picture
    QVERIFY(!PngRowWriter::writeBottomUp(file, nullptr, 2, 3));
    QVERIFY(!PngRowWriter::writeBottomUp(file, rows, 0, 3));
}

// An engine that reports a picture done but hands out no pixels: no picture, no file, and the
// dialog's failure path instead of a crash.
void SaveImageDialogTest::aShotWithoutPixelsSavesNothing() {
    EngineBinding fake;
    QVERIFY2(fake.load(TestEnvironment::fakeEngineDir(QStringLiteral("fake_engine_null_shot"))),
             qPrintable(fake.failureMessage()));
    const tess_scene scene = 1;
    QVERIFY(SceneShot::take(fake, scene, QSize(64, 48), nullptr).isNull());
    for (const QString& name : {QStringLiteral("шкаф.png"), QStringLiteral("шкаф.jpg")})
        QVERIFY(!PictureFile::shoot(fake, scene, QSize(64, 48), dir_->filePath(name), nullptr));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The engine never reports the dialog's scene as started: the dialog gives up after a bounded wait,
// tries again at the next opening, and tells the user instead of showing an empty preview.
void SaveImageDialogTest::aSceneThatNeverStartsIsReported() {
    EngineBinding fake;
    QVERIFY2(fake.load(TestEnvironment::fakeEngineDir(QStringLiteral("fake_engine_scenes_never_start"))),
             qPrintable(fake.failureMessage()));
    SaveImageDialog dialog(fake, nullptr);
    QVERIFY(dialog.failed());
    QString message;
    const auto box = ModalAnswer::next<QMessageBox>([&message](QMessageBox* shown) {
        message = shown->text();
        shown->accept();
    });
    QCOMPARE(dialog.run(EngineHandles{}, false, QString()), int(QDialog::Rejected));
    QCOMPARE(box->answered(), 1);
    QCOMPARE(message, QStringLiteral("Не удалось сохранить как изображение, возможно, требуется изменить параметры."));
    QVERIFY(!dialog.isVisible());
}

// Pictures of the dialog and of its size dialog for the documentation, into the folder named by
// MORVANE_PAGE_SCREENSHOTS.
void SaveImageDialogTest::screenshotsOfTheDialogs() {
    const QString output = qEnvironmentVariable("MORVANE_PAGE_SCREENSHOTS");
    if (output.isEmpty()) QSKIP("MORVANE_PAGE_SCREENSHOTS names no folder");
    createWindow();
    (*engine_)->wardrobe_create_doors(window_->handles().project, 1, 2);
    window_->menuActions().viewModes[TESS_VIEW_MATERIALS]->trigger();
    window_->showPage(PageIndex::Doors);
    std::shared_ptr<ModalAnswer> sizeAnswer;
    const auto dialogAnswer = ModalAnswer::next<SaveImageDialog>([&](SaveImageDialog* dialog) {
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        ScenePanel* panel = dialog->scenePanel();
        // The scene has drawn at the panel's size when its far corner shows the scene's background.
        QTRY_VERIFY_WITH_TIMEOUT(([panel] {
                                     const QImage now = panel->screen()->grabWindow(panel->winId()).toImage();
                                     if (now.size() != panel->size() || panel->width() < 300) return false;
                                     const QRgb corner = now.pixel(now.width() - 5, now.height() - 5);
                                     return qBlue(corner) > qRed(corner) + 16 && drawnShare(now) > 0.05;
                                 }()),
                                 20000);
        QVERIFY(dialog->screen()->grabWindow(dialog->winId()).save(QDir(output).filePath("save_image.png")));
        sizeAnswer = ModalAnswer::next<ImageSizeDialog>([&output](ImageSizeDialog* size) {
            QVERIFY(QTest::qWaitForWindowExposed(size));
            QTest::qWait(200);  // painted
            QVERIFY(size->screen()->grabWindow(size->winId()).save(QDir(output).filePath("image_size.png")));
            size->reject();
        });
        emit dialog->qualityList()->activated(3);
        dialog->reject();
    });
    window_->menuActions().saveAsImage->trigger();
    QCOMPARE(dialogAnswer->answered(), 1);
    QCOMPARE(sizeAnswer->answered(), 1);
}

// A size typed above 8192 is not cut short keystroke by keystroke: it becomes 8192, and the field
// says so once the edit ends.
void SaveImageDialogTest::customSizeAboveTheLimitBecomesTheLimit() {
    ImageSizeDialog dialog(QSize(640, 480), nullptr);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* width = dialog.findChild<QSpinBox*>(QStringLiteral("EditW"));
    width->setFocus();
    QTRY_VERIFY(width->hasFocus());
    width->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(width, QStringLiteral("9000"));
    QCOMPARE(width->findChild<QLineEdit*>()->text(), QStringLiteral("9000"));
    QCOMPARE(dialog.imageSize(), QSize(ImageSizeDialog::kMaximum, 480));
    QTest::keyClick(width, Qt::Key_Tab);
    QCOMPARE(width->text(), QStringLiteral("8192"));
}
