// The material gallery, swatch and import wizard on real files under a real X server.
#include "app/catalogue/MaterialGalleryTest.h"

#include "core/DesignSession.h"
#include "core/EngineBinding.h"
#include "mainwindow/MainWindow.h"
#include "widgets/ScenePanel.h"
#include "app/support/TestEnvironment.h"
#include "app/pages/PageTestSupport.h"
#include "catalogue/MaterialCatalogue.h"
#include "catalogue/MaterialGalleryDialog.h"
#include "catalogue/TextureImportWizard.h"
#include "catalogue/TextureParams.h"
#include "catalogue/ThumbnailBrowser.h"
#include "pages/MainPageActions.h"
#include "pages/MaterialSwatch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// A catalogue of real files: an application folder with "Textures/Category01/…" and a user-data
// folder, both temporary.
struct CatalogueFixture {
    // Both folders are removed along with the fixture, so each test starts from empty trees.
    QTemporaryDir app;
    QTemporaryDir user;

    // Ends with a slash, so tests can append a group and file name directly.
    QString root() const { return app.filePath(QStringLiteral("Textures/Category01/")); }
    // Writes a picture of size and colour at path relative to the application folder.
    bool picture(const QString& path, const QSize& size = {48, 32}, const QColor& colour = QColor(0x80, 0x50, 0x30)) const {
        const QString file = app.filePath(path);
        // Parent folders are made first, because saving into a missing folder fails.
        if (!QDir().mkpath(QFileInfo(file).absolutePath())) return false;
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image.save(file);
    }
    // Writes raw bytes after creating the parent folders; returns true only when every byte was
    // written.
    bool text(const QString& path, const QByteArray& bytes) const {
        QFile out(app.filePath(path));
        return QDir().mkpath(QFileInfo(out.fileName()).absolutePath()) && out.open(QIODevice::WriteOnly) &&
               out.write(bytes) == bytes.size();
    }
    // Each call builds a new catalogue over the two folders; tests that add files after making one
    // dialog pass a fresh catalogue to the next.
    std::shared_ptr<const MaterialCatalogue> catalogue() const {
        return std::make_shared<const MaterialCatalogue>(app.path(), user.path());
    }
};

// Finds a descendant by object name. Callers dereference the result without a check, so every name
// they use must exist in the widget tree.
template <typename T>
T* child(const QObject* parent, const char* name) {
    return parent->findChild<T*>(QString::fromLatin1(name));
}

// The rows of ListBox in display order, row 0 first.
QStringList listTexts(const MaterialGalleryDialog& gallery) {
    QStringList texts;
    const auto* list = child<QListWidget>(&gallery, "ListBox");
    for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
    return texts;
}

QString selectedFile(const MaterialGalleryDialog& gallery) {
    return child<ThumbnailBrowser>(&gallery, "BrowserFiles")->selectedFile();
}

// Clicks the thumbnail of row as a user would.
void clickThumbnail(MaterialGalleryDialog& gallery, int row) {
    auto* browser = child<ThumbnailBrowser>(&gallery, "BrowserFiles");
    // The item's visual rect is in viewport coordinates, so the click goes to the viewport and not
    // to the browser itself.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->visualItemRect(browser->item(row)).center());
}

// Uses the import wizard as a user: "Выбрать изображение...", the file typed into the picture
// dialog, then "Готово" as often as finishes says. Message boxes are read and closed; afterMessage
// then runs once, outside the box's loop.
class WizardUser final {
public:
    // Polls every 10 ms for the active modal widget; the timer is a member, so the driving stops
    // once the object is destroyed.
    explicit WizardUser(QString file, int finishes = 1) : file_(std::move(file)), finishes_(finishes) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { step(); });
        timer_.start(10);
    }
    QStringList messages;
    std::function<void()> afterMessage;

private:
    void step() {
        // Each tick handles only the topmost modal widget, so nested dialogs are dealt with one
        // per tick, innermost first.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            // Closing the box lets the code that opened it continue; the follow-up is queued so
            // that it runs after the box's exec has returned.
            box->done(QMessageBox::Ok);
            if (afterMessage) QTimer::singleShot(0, afterMessage);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // Qt's own file dialog has a line edit named fileNameEdit, and typing there follows
            // the user's path; selectFile covers a dialog without it.
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(file_);
            else dialog->selectFile(file_);
            static_cast<QDialog*>(dialog)->accept();  // the dialog's own check of the choice
        } else if (auto* wizard = qobject_cast<TextureImportWizard*>(modal)) {
            const int page = child<QStackedWidget>(wizard, "PageControl")->currentIndex();
            // The clicks run outside this handler: the dialogs they open have loops of their own.
            if (page == 0 && !asked_) {
                // Set before the click, so later ticks on page 0, for example after a refused
                // picture, do not open the picture dialog again.
                asked_ = true;
                QTimer::singleShot(0, child<QPushButton>(wizard, "ButtonSelectTexture"), &QPushButton::click);
            } else if (page == 1 && finishes_ > 0) {
                // Counts down so that each "Готово" click happens once; with finishes at zero the
                // wizard is left on page 1 for the test.
                --finishes_;
                QTimer::singleShot(0, child<QPushButton>(wizard, "ButtonNext"), &QPushButton::click);
            }
        }
    }
    QTimer timer_;
    QString file_;
    int finishes_;
    bool asked_ = false;
};

QByteArray fileBytes(const QString& file) {
    QFile in(file);
    // An unreadable file yields empty bytes, which match none of the expected contents.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QByteArray utf16WithMark(const QString& text) {
    // Little-endian UTF-16 with the byte-order mark in front; the tests compare preset files byte
    // for byte with this.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

}  // namespace

void MaterialGalleryTest::groupsAreListedInNaturalOrder() {
    CatalogueFixture files;
    // The folders are made out of order, so the order of the listing has to come from sorting.
    for (const char* group : {"10. Металл", "2. Камень", "1. Дерево"}) {
        QVERIFY(QDir().mkpath(files.root() + QString::fromUtf8(group)));
    }
    MaterialGalleryDialog gallery(files.catalogue());
    gallery.selectTextureAndColor(Qt::white, {}, false, -1, QStringLiteral("Category01"));
    // Row 0 is the palette. The groups follow with their number prefixes dropped, ordered by
    // number, so 10 comes after 2.
    QCOMPARE(listTexts(gallery), (QStringList{"Каталог цветов", "Дерево", "Камень", "Металл"}));
    // subFolders keeps the full folder names, in the same natural order.
    QCOMPARE(gallery.subFolders(), (QStringList{"1. Дерево", "2. Камень", "10. Металл"}));
    QCOMPARE(gallery.windowTitle(), QStringLiteral("Каталог цветов и материалов"));

    // Once the user has a group of their own it comes last, and an empty group shows no thumbnails.
    QVERIFY(QDir().mkpath(files.user.filePath(QStringLiteral("Textures/Category01/User"))));
    MaterialGalleryDialog withUser(files.catalogue());
    withUser.selectTextureAndColor(Qt::white, {}, false, -1, QStringLiteral("Category01"));
    QCOMPARE(listTexts(withUser).last(), QStringLiteral("Мои материалы"));
    // Row 2 is an ordinary group with no pictures: the textures page is shown, with no thumbnails
    // and "Применить" disabled.
    withUser.selectCategory(2);
    QCOMPARE(child<QStackedWidget>(&withUser, "PageControl")->currentWidget()->objectName(), QStringLiteral("PageTextures"));
    QCOMPARE(child<ThumbnailBrowser>(&withUser, "BrowserFiles")->count(), 0);
    QVERIFY(!child<QPushButton>(&withUser, "ButtonApply")->isEnabled());
}

void MaterialGalleryTest::paletteButtonOfTheColourIsPressed_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("button");
    // Each row gives a colour and the number N of the ButtonColorN expected to be checked; 0
    // stands for ButtonEmptyColor.
    QTest::newRow("#4F81BD") << QColor(0x4F, 0x81, 0xBD) << 5;
    QTest::newRow("white, the first") << QColor(Qt::white) << 1;
    QTest::newRow("#7F7F7F twice in the palette: the last stays") << QColor(0x7F, 0x7F, 0x7F) << 28;
    QTest::newRow("#783018, the last button") << QColor(0x78, 0x30, 0x18) << 77;
    QTest::newRow("not in the palette") << QColor(0x12, 0x34, 0x56) << 0;
}

void MaterialGalleryTest::paletteButtonOfTheColourIsPressed() {
    QFETCH(QColor, colour);
    QFETCH(int, button);
    CatalogueFixture files;
    MaterialGalleryDialog gallery(files.catalogue());
    gallery.setMode(MaterialGalleryDialog::kColoursAndTextures);
    // Scale 30 is passed without a texture, and the dialog still opens on the palette page.
    gallery.selectTextureAndColor(colour, {}, false, 30, QStringLiteral("Category01"));
    gallery.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gallery));
    QCOMPARE(child<QStackedWidget>(&gallery, "PageControl")->currentWidget()->objectName(), QStringLiteral("PageColors"));
    const QString pressed = button == 0 ? QStringLiteral("ButtonEmptyColor") : QStringLiteral("ButtonColor%1").arg(button);
    // Every palette button and the empty-colour button is compared with the expected one, so
    // exactly one may be pressed.
    for (QAbstractButton* candidate : gallery.findChildren<QAbstractButton*>()) {
        if (candidate->objectName().startsWith(QLatin1String("ButtonColor")) || candidate->objectName() == "ButtonEmptyColor") {
            QCOMPARE(candidate->isChecked(), candidate->objectName() == pressed);
        }
    }
    auto* apply = child<QPushButton>(&gallery, "ButtonApply");
    // On the palette page "Применить" is enabled without any further choice.
    QVERIFY(apply->isEnabled());

    // Another palette button chooses its colour; "Применить" hands it back as a plain colour.
    auto* red = child<QAbstractButton>(&gallery, "ButtonColor13");
    QTest::mouseClick(red, Qt::LeftButton);
    QVERIFY(red->isChecked());
    apply->click();
    QCOMPARE(gallery.result(), int(QDialog::Accepted));
    QCOMPARE(gallery.lastSelectColor(), QColor(0xFF, 0x00, 0x00));
    QVERIFY(gallery.lastSelectTexture().isEmpty());

    // A double click on a palette button chooses and applies at once.
    gallery.setResult(QDialog::Rejected);
    gallery.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gallery));
    QTest::mouseDClick(child<QAbstractButton>(&gallery, "ButtonColor5"), Qt::LeftButton);
    QCOMPARE(gallery.result(), int(QDialog::Accepted));
    QCOMPARE(gallery.lastSelectColor(), QColor(0x4F, 0x81, 0xBD));
}

void MaterialGalleryTest::userTextureOpensMyMaterials() {
    CatalogueFixture files;
    QVERIFY(files.picture(QStringLiteral("Textures/Category01/1. Дерево/Дуб.png")));
    const QString userGroup = files.user.filePath(QStringLiteral("Textures/Category01/User/"));
    QVERIFY(QDir().mkpath(userGroup));
    // Three similar names, so the match below has to pick the middle one and not simply the first.
    for (const char* name : {"UserTexture.png", "UserTexture_0.png", "UserTexture_1.png"}) {
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(userGroup + QString::fromLatin1(name)));
    }
    MaterialGalleryDialog gallery(files.catalogue());
    gallery.setMode(MaterialGalleryDialog::kColoursAndTextures);
    // The texture is named in a different case from the stored UserTexture_0.png; it is still
    // found and the user's group is opened.
    gallery.selectTextureAndColor(Qt::white, userGroup + QStringLiteral("usertexture_0.PNG"), false, -1,
                                  QStringLiteral("Category01"));
    gallery.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gallery));
    const auto* list = child<QListWidget>(&gallery, "ListBox");
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Мои материалы"));
    // Categories count from the palette at 0: the one shipped group is 1 and the user's group is
    // 2.
    QCOMPARE(gallery.lastSelectCategory(), 2);
    QCOMPARE(selectedFile(gallery), userGroup + QStringLiteral("UserTexture_0.png"));
    QVERIFY(child<QPushButton>(&gallery, "ButtonApply")->isEnabled());
    // Captions belong to the first group of the first category only.
    const auto* browser = child<ThumbnailBrowser>(&gallery, "BrowserFiles");
    QVERIFY(browser->item(0)->text().isEmpty());
    gallery.selectCategory(1);
    // Shipped thumbnails are captioned with the file name without its extension.
    QCOMPARE(browser->item(0)->text(), QStringLiteral("Дуб"));
}

void MaterialGalleryTest::mappedProjectPathOpensItsGroup() {
    CatalogueFixture files;
    for (const char* name : {"Бук.png", "Дуб.png", "Ясень.png"}) {
        QVERIFY(files.picture(QStringLiteral("Textures/Category01/1. Дерево/") + QString::fromUtf8(name)));
    }
    QVERIFY(files.picture(QStringLiteral("Textures/Category01/2. Камень/Гранит.png")));
    // Each line maps a stored path to a shipped one around " == "; a line without that separator
    // is passed over and the rest is still read.
    QVERIFY(files.text(QStringLiteral("Data/SyncTextures.dat"),
                       "garbage without a separator\n"
                       "<AppPath>\\Textures\\Category01\\wood\\oak.jpg == Textures\\Category01\\1. Дерево\\Дуб.png\n"));
    MaterialGalleryDialog gallery(files.catalogue());
    gallery.setMode(MaterialGalleryDialog::kColoursAndTextures);
    // A project saved with the old name of the picture.
    gallery.selectTextureAndColor(Qt::white, files.app.filePath(QStringLiteral("textures/category01/WOOD/oak.jpg")), false,
                                  -1, QStringLiteral("Category01"));
    // The stored path differs in case from the table entry and starts with the application folder
    // where the table has <AppPath>; it still maps to the oak, and lastSelectTexture holds the
    // mapped path before anything is applied.
    QCOMPARE(child<QListWidget>(&gallery, "ListBox")->currentItem()->text(), QStringLiteral("Дерево"));
    QCOMPARE(gallery.lastSelectTexture(), files.root() + QStringLiteral("1. Дерево/Дуб.png"));
    QCOMPARE(selectedFile(gallery), files.root() + QStringLiteral("1. Дерево/Дуб.png"));

    // A picture of the second group, named with other case, opens that group.
    gallery.selectTextureAndColor(Qt::white, files.root() + QStringLiteral("2. КАМЕНЬ/гранит.png"), false, -1,
                                  QStringLiteral("Category01"));
    // The group folder and the file are matched regardless of case, and the stored spelling is the
    // one selected.
    QCOMPARE(child<QListWidget>(&gallery, "ListBox")->currentItem()->text(), QStringLiteral("Камень"));
    QCOMPARE(selectedFile(gallery), files.root() + QStringLiteral("2. Камень/Гранит.png"));

    // A path written with backslashes finds its group and picture too.
    gallery.selectTextureAndColor(Qt::white, QString(files.root() + QStringLiteral("1. Дерево/Ясень.png")).replace('/', '\\'),
                                  false, -1, QStringLiteral("Category01"));
    QCOMPARE(child<QListWidget>(&gallery, "ListBox")->currentItem()->text(), QStringLiteral("Дерево"));
    QCOMPARE(selectedFile(gallery), files.root() + QStringLiteral("1. Дерево/Ясень.png"));
}

void MaterialGalleryTest::applyReadsMirrorAndScalePresets() {
    CatalogueFixture files;
    const QString group = QStringLiteral("Textures/Category01/2. Камень/");
    // Names in natural order, so that row n is the n-th of these.
    struct Case {
        const char* name;
        QByteArray params;  // empty: no ".params" file
        bool mirror;
        int scale;
    };
    // Expected mirror and scale for each picture, with -1 for no scale preset. Names in
    // Mirrored.txt are mirrored unless a presets file sits beside the picture: row 6 is listed,
    // yet its presets, which lack a Mirror key, leave it unmirrored. Mirror=-1 counts as mirrored,
    // and a malformed file gives neither mirror nor scale.
    const std::vector<Case> cases{
        {"1 listed.png", {}, true, -1},
        {"2 plain.png", {}, false, -1},
        {"3 utf16.png", utf16WithMark(QStringLiteral("[Params]\r\nScale=25\r\nMirror=0\r\n")), false, 25},
        {"4 utf8.png", "[Params]\nScale=40\nMirror=-1\n", true, 40},
        {"5 malformed.png", "Scale=[[[\n\xff\xfe", false, -1},
        {"6 listed overridden.png", "[Params]\nScale=5\n", false, 5},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        QVERIFY(files.picture(group + name));
        // fileFor gives the presets name of a picture, so the presets land where the gallery looks
        // for them.
        if (!c.params.isEmpty()) QVERIFY(files.text(group + TextureParams::fileFor(name), c.params));
    }
    // Names match regardless of case ("1 LISTED.png" for "1 listed.png"), and CRLF line ends are
    // accepted.
    QVERIFY(files.text(group + QStringLiteral("Mirrored.txt"), "1 LISTED.png\r\n6 listed overridden.png\r\n"));
    for (int row = 0; row < static_cast<int>(cases.size()); ++row) {
        // A fresh gallery for each row, so no choice carries over from the previous one.
        MaterialGalleryDialog gallery(files.catalogue());
        gallery.setMode(MaterialGalleryDialog::kColoursAndTextures);
        // The dialog opens with a colour, mirror on and scale 70; the checks below show that
        // applying a texture replaces all three with white and the picture's own presets.
        gallery.selectTextureAndColor(QColor(0x4F, 0x81, 0xBD), {}, true, 70, QStringLiteral("Category01"));
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        // Row 1 is the single shipped group, "2. Камень".
        child<QListWidget>(&gallery, "ListBox")->setCurrentRow(1);
        QCOMPARE(child<ThumbnailBrowser>(&gallery, "BrowserFiles")->count(), static_cast<int>(cases.size()));
        clickThumbnail(gallery, row);
        child<QPushButton>(&gallery, "ButtonApply")->click();
        const Case& c = cases[row];
        QVERIFY2(gallery.result() == QDialog::Accepted, c.name);
        QCOMPARE(gallery.lastSelectTexture(), files.app.filePath(group + QString::fromUtf8(c.name)));
        QCOMPARE(gallery.lastSelectColor(), QColor(Qt::white));
        QVERIFY2(gallery.lastSelectMirror() == c.mirror, c.name);
        QVERIFY2(gallery.lastSelectScale() == c.scale, c.name);
    }
}

void MaterialGalleryTest::applyNeedsAnExistingSelectedPicture() {
    CatalogueFixture files;
    QVERIFY(files.picture(QStringLiteral("Textures/Category01/1. Дерево/Дуб.png")));
    QVERIFY(files.text(QStringLiteral("Textures/Category01/1. Дерево/notes.txt"), "not a picture"));
    MaterialGalleryDialog gallery(files.catalogue());
    gallery.setMode(MaterialGalleryDialog::kColoursAndTextures);
    gallery.selectTextureAndColor(Qt::white, {}, false, -1, QStringLiteral("Category01"));
    gallery.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gallery));
    auto* apply = child<QPushButton>(&gallery, "ButtonApply");
    child<QListWidget>(&gallery, "ListBox")->setCurrentRow(1);
    auto* browser = child<ThumbnailBrowser>(&gallery, "BrowserFiles");
    QCOMPARE(browser->count(), 1);  // the text file is left out
    // With no thumbnail chosen, "Применить" is off on the textures page.
    QVERIFY(!apply->isEnabled());
    clickThumbnail(gallery, 0);
    QVERIFY(apply->isEnabled());
    // The pointer is a hand over a thumbnail and the arrow beside it.
    const QRect cell = browser->visualItemRect(browser->item(0));
    QTest::mouseMove(browser->viewport(), cell.center());
    // QTRY_ is used because the cursor changes only once the move event has been handled.
    QTRY_COMPARE(browser->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(browser->viewport(), QPoint(browser->viewport()->width() - 2, browser->viewport()->height() - 2));
    QTRY_COMPARE(browser->viewport()->cursor().shape(), Qt::ArrowCursor);

    // The picture vanished after the gallery listed it: "Применить" keeps the gallery open.
    QVERIFY(QFile::remove(files.root() + QStringLiteral("1. Дерево/Дуб.png")));
    apply->click();
    QVERIFY(gallery.isVisible());
    // The dialog is not accepted, so result stays at its initial Rejected.
    QCOMPARE(gallery.result(), int(QDialog::Rejected));
    // Back on the palette, "Применить" is available again.
    child<QListWidget>(&gallery, "ListBox")->setCurrentRow(0);
    QVERIFY(apply->isEnabled());
}

void MaterialGalleryTest::paramsScaleReachesTheCarcassPage() {
    PageTestSupport::Application app;
    // start brings up the main window and the engine; the test stops here if it cannot.
    QVERIFY(PageTestSupport::start(app));
    MainWindow& window = *app.window;
    CatalogueFixture files;
    const QString picture = files.root() + QStringLiteral("1. Дерево/Дуб.png");
    QVERIFY(files.picture(QStringLiteral("Textures/Category01/1. Дерево/Дуб.png"), {64, 64}));
    TextureParams params;
    params.scale = 25;
    // The presets are written beside the picture before the gallery opens, so applying reads scale
    // 25.
    QVERIFY(params.write(TextureParams::fileFor(picture)));
    // The page's actions use this catalogue in place of the shipped one.
    window.findChild<MainPageActions*>()->setMaterialCatalogue(files.catalogue());

    // The user opens the gallery, picks the wood group and the oak, and applies it.
    QTimer answer;
    // The gallery runs modally inside the click below, so a timer drives it; stopping on the first
    // find makes the choices happen once.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* gallery = qobject_cast<MaterialGalleryDialog*>(QApplication::activeModalWidget());
        if (!gallery) return;
        answer.stop();
        child<QListWidget>(gallery, "ListBox")->setCurrentRow(1);
        clickThumbnail(*gallery, 0);
        child<QPushButton>(gallery, "ButtonApply")->click();
    });
    answer.start(10);
    // The click returns only after the gallery has closed, so the checks that follow see the
    // applied result.
    child<QPushButton>(&window, "ButtonTextureWardrobe")->click();

    QCOMPARE(child<QSlider>(&window, "TrackBarTextureWardrobe")->value(), 25);
    const EngineBinding& engine = *app.engine;
    tess_texture body = 0, back = 0;
    std::uint32_t bodyColour = 0, backColour = 0;
    // Only the body texture is checked; the other outputs are filled but not used.
    engine->wardrobe_get_params(window.handles().project, &body, &bodyColour, &back, &backColour);
    QVERIFY(body != 0);
    // Canonical paths resolve links and relative parts, so two spellings of the same temporary
    // file compare equal.
    QCOMPARE(QFileInfo(engine.texturePath(body)).canonicalFilePath(), QFileInfo(picture).canonicalFilePath());
    double scaleX = 0, scaleY = 0;
    engine->texture_get_scale(body, &scaleX, &scaleY);
    // The engine holds the preset divided by 10000: 25 comes back as 0.0025, which rounds to 25
    // after the multiplication.
    QCOMPARE(qRound(scaleX * 10000), 25);
    QCOMPARE(child<MaterialSwatch>(&window, "TextureViewerWardrobe")->texturePath(), engine.texturePath(body));
}

void MaterialGalleryTest::paletteColourReachesTheSelectedDoor() {
    PageTestSupport::Application app;
    QVERIFY(PageTestSupport::start(app));
    MainWindow& window = *app.window;
    const EngineBinding& engine = *app.engine;
    const tess_project project = window.handles().project;
    // Doors are added to the project directly through the engine; announceDesignChanged lets the
    // window notice the change.
    engine->wardrobe_create_doors(project, 1, 1);
    window.session().announceDesignChanged();
    window.showPage(PageIndex::Doors);
    auto* button = child<QPushButton>(&window, "ButtonTextureDoor");
    QVERIFY(!button->isEnabled());  // no door selected yet

    // A click on the left door selects it once the scene draws.
    ScenePanel* panel = window.scenePanel(PageIndex::Doors);
    // Three tenths across and halfway down, in screen coordinates, because the clicks are sent as
    // real pointer events.
    const QPoint door = panel->mapToGlobal(QPoint(panel->width() * 3 / 10, panel->height() / 2));
    const auto doorSelected = [&] {
        tess_texture texture = 0;
        std::uint32_t colour = 0;
        double x = 0, y = 0, width = 0, height = 0;
        int kind = 0;
        // True only when the engine reports a selection and that selection is a door.
        return engine->wardrobe_get_selection_params(project, &x, &y, &width, &height, &kind, &texture, &colour) != 0 &&
               kind == TESS_KIND_DOOR;
    };
    // Each click gets its answer before the next, so that two never make a double click.
    const auto clickSelects = [&] {
        // Each try moves, presses and releases, then waits up to 2 s for the selection; the outer
        // wait repeats the tries until the engine timeout, while the scene may not yet be drawn.
        return PageTestSupport::pointerTo(door) && PageTestSupport::buttonDown() && PageTestSupport::buttonUp() &&
               QTest::qWaitFor(doorSelected, 2000);
    };
    QVERIFY(QTest::qWaitFor(clickSelects, PageTestSupport::kEngineTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), PageTestSupport::kEngineTimeoutMs);

    QTimer answer;
    // As before, the timer answers the modal gallery once; ButtonColor5 is #4F81BD, as in the
    // palette rows above.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* gallery = qobject_cast<MaterialGalleryDialog*>(QApplication::activeModalWidget());
        if (!gallery) return;
        answer.stop();
        QTest::mouseClick(child<QAbstractButton>(gallery, "ButtonColor5"), Qt::LeftButton);
        child<QPushButton>(gallery, "ButtonApply")->click();
    });
    answer.start(10);
    QVERIFY(PageTestSupport::focusAfterScene(button));
    button->click();
    // Starting at 1 means the check for 0 below proves the engine wrote a value: a plain colour
    // leaves no texture.
    tess_texture texture = 1;
    std::uint32_t colour = 0;
    double x = 0, y = 0, width = 0, height = 0;
    int kind = 0;
    QVERIFY(engine->wardrobe_get_selection_params(project, &x, &y, &width, &height, &kind, &texture, &colour));
    QCOMPARE(kind, int(TESS_KIND_DOOR));
    QCOMPARE(texture, tess_texture(0));
    // Only the low 24 bits are compared, so the top byte is ignored.
    QCOMPARE(colour & 0xFFFFFFu, 0x4F81BDu);
    QCOMPARE(child<MaterialSwatch>(&window, "TextureViewerDoor")->color(), QColor(0x4F, 0x81, 0xBD));
}

void MaterialGalleryTest::swatchShrinksLargePicturesAndGreysWhenDisabled() {
    CatalogueFixture files;
    QVERIFY(files.picture(QStringLiteral("big.png"), {4000, 3000}, QColor(0x20, 0x60, 0xC0)));
    QVERIFY(files.picture(QStringLiteral("Textures/Category01/1. Дерево/Дуб.png"), {16, 16}, QColor(0xC0, 0x80, 0x40)));
    QVERIFY(files.text(QStringLiteral("Data/SyncTextures.dat"),
                       "..\\Textures\\old\\oak.jpg == Textures/Category01/1. Дерево/Дуб.png\n"));
    QWidget host;
    auto* swatch = new MaterialSwatch(&host);
    swatch->setCatalogue(files.catalogue());
    swatch->setFixedSize(142, 21);
    host.resize(200, 60);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The 4000 x 3000 picture is shrunk as in the resize test, to 140 x 104.
    swatch->setMaterial(Qt::white, files.app.filePath(QStringLiteral("big.png")));
    QCOMPARE(swatch->preview().size(), QSize(140, 104));  // fits 710 x 105, even sizes
    // (70, 10) is the middle of the 142 x 21 swatch; grab renders the swatch as it is painted now.
    const auto centre = [&] { return swatch->grab().toImage().pixelColor(70, 10); };
    QCOMPARE(centre(), QColor(0x20, 0x60, 0xC0));
    swatch->setEnabled(false);
    // When disabled, the swatch paints the button colour of its palette instead of the picture.
    QCOMPARE(centre(), swatch->palette().color(QPalette::Button));
    swatch->setEnabled(true);

    // A stored relative path is mapped to the shipped picture; a plain colour shows the colour.
    swatch->setMaterial(Qt::white, QStringLiteral("..\\Textures\\old\\oak.jpg"));
    // The stored path starts with "..\\" and uses backslashes; the table line maps it to the
    // shipped oak, and the 16 x 16 picture is shown unscaled.
    QCOMPARE(swatch->texturePath(), files.root() + QStringLiteral("1. Дерево/Дуб.png"));
    QCOMPARE(swatch->preview().size(), QSize(16, 16));
    QCOMPARE(centre(), QColor(0xC0, 0x80, 0x40));
    swatch->setMaterial(QColor(0x9B, 0xBB, 0x59), {});
    // With no texture the swatch keeps no preview and fills itself with the colour.
    QVERIFY(swatch->preview().isNull());
    QCOMPARE(centre(), QColor(0x9B, 0xBB, 0x59));
}

void MaterialGalleryTest::importingTwiceStoresTwoMaterials() {
    CatalogueFixture files;
    QVERIFY(files.picture(QStringLiteral("Textures/Category01/1. Дерево/Дуб.png")));
    QVERIFY(files.picture(QStringLiteral("mine.png"), {200, 100}, QColor(0x10, 0x90, 0x50)));
    MaterialGalleryDialog gallery(files.catalogue());
    gallery.setMode(MaterialGalleryDialog::kColoursAndTextures);
    gallery.selectTextureAndColor(Qt::white, {}, false, -1, QStringLiteral("Category01"));
    gallery.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gallery));
    const QString userGroup = files.user.filePath(QStringLiteral("Textures/Category01/User/"));
    const QByteArray defaults = utf16WithMark(QStringLiteral("[Params]\r\nScale=8\r\nMirror=0\r\n"));
    // The first import is stored as UserTexture; the second finds that name taken and uses
    // UserTexture_0.
    for (const QString& base : {QStringLiteral("UserTexture"), QStringLiteral("UserTexture_0")}) {
        WizardUser user(files.app.filePath(QStringLiteral("mine.png")));
        // The click opens the wizard modally and returns after the WizardUser has finished it.
        child<QPushButton>(&gallery, "ButtonImportTextures")->click();
        // No message box appeared, so nothing along the way failed.
        QVERIFY(user.messages.isEmpty());
        QCOMPARE(QImage(userGroup + base + QStringLiteral(".png")).size(), QSize(200, 100));
        // A new material gets default presets, scale 8 and no mirror, written as UTF-16 with a
        // mark.
        QCOMPARE(fileBytes(userGroup + base + QStringLiteral(".params")), defaults);
        // The gallery shows the user's group with the new material.
        QCOMPARE(child<QListWidget>(&gallery, "ListBox")->currentItem()->text(), QStringLiteral("Мои материалы"));
    }
    // Both imports are shown in the user's group.
    QCOMPARE(child<ThumbnailBrowser>(&gallery, "BrowserFiles")->count(), 2);
    QCOMPARE(QDir(userGroup).entryList(QDir::Files),
             (QStringList{"UserTexture.params", "UserTexture.png", "UserTexture_0.params", "UserTexture_0.png"}));

    // Cancelling on either page writes nothing.
    for (const int page : {0, 1}) {
        TextureImportWizard wizard(files.catalogue());
        std::unique_ptr<WizardUser> user;
        // On page 0 nobody chooses a picture; on page 1 a WizardUser chooses one and, with no
        // finishes, leaves the wizard there.
        if (page == 1) user = std::make_unique<WizardUser>(files.app.filePath(QStringLiteral("mine.png")), 0);
        QTimer cancel;
        // Cancels only while this wizard is the active modal widget and shows the page under test.
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() == &wizard &&
                child<QStackedWidget>(&wizard, "PageControl")->currentIndex() == page) {
                child<QPushButton>(&wizard, "ButtonCancel")->click();
            }
        });
        cancel.start(20);
        QCOMPARE(wizard.exec(), int(QDialog::Rejected));
    }
    // Still only the four files from the two imports.
    QCOMPARE(QDir(userGroup).entryList(QDir::Files).size(), 4);
}

void MaterialGalleryTest::importStoresLargePicturesAt1024() {
    CatalogueFixture files;
    QVERIFY(files.picture(QStringLiteral("wide.jpg"), {3000, 1000}, QColor(0x60, 0x40, 0x20)));
    TextureImportWizard wizard(files.catalogue());
    // Category 3 sends the stored picture to Category03 in the user tree.
    wizard.setDefaultCategory(3);
    WizardUser user(files.app.filePath(QStringLiteral("wide.jpg")));
    QCOMPARE(wizard.exec(), int(QDialog::Accepted));
    const QString stored = files.user.filePath(QStringLiteral("Textures/Category03/User/UserTexture.png"));
    QCOMPARE(wizard.savedPicture(), stored);
    // The 3000 x 1000 picture is stored at 1024 x 1024, with its proportions dropped.
    QCOMPARE(QImage(stored).size(), QSize(1024, 1024));
    QVERIFY(QFileInfo(TextureParams::fileFor(stored)).isFile());
}

void MaterialGalleryTest::importRefusesUnreadablePictures() {
    CatalogueFixture files;
    QVERIFY(files.text(QStringLiteral("broken.jpg"), "no picture here"));
    TextureImportWizard wizard(files.catalogue());
    WizardUser user(files.app.filePath(QStringLiteral("broken.jpg")));
    int pageAfter = -1;
    bool nextEnabled = true;
    // The WizardUser acts only on page 1, and the wizard stays on page 0 here, so this callback
    // records the state and ends the run.
    user.afterMessage = [&] {
        pageAfter = child<QStackedWidget>(&wizard, "PageControl")->currentIndex();
        nextEnabled = child<QPushButton>(&wizard, "ButtonNext")->isEnabled();
        wizard.reject();
    };
    QCOMPARE(wizard.exec(), int(QDialog::Rejected));
    QCOMPARE(user.messages,
             QStringList{"Не удалось загрузить файл изображения, возможно он имеет неверный формат или поврежден."});
    QCOMPARE(pageAfter, 0);
    QVERIFY(!nextEnabled);
    // A refused picture leaves no user folder behind.
    QVERIFY(!QFileInfo::exists(files.user.filePath(QStringLiteral("Textures/Category01/User"))));
}

void MaterialGalleryTest::wallPreviewFollowsTheScaleOnceItRests() {
    CatalogueFixture files;
    QImage stripes(64, 64, QImage::Format_RGB32);
    // The left half is red and the right half blue, so the tiled wall changes visibly with the
    // scale.
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) stripes.setPixel(x, y, x < 32 ? qRgb(200, 30, 30) : qRgb(30, 30, 200));
    }
    QVERIFY(stripes.save(files.app.filePath(QStringLiteral("stripes.png"))));
    TextureImportWizard wizard(files.catalogue());
    WizardUser user(files.app.filePath(QStringLiteral("stripes.png")), 0);
    // open() shows the wizard without blocking, so the test goes on while the WizardUser moves it
    // to page 1.
    wizard.open();
    auto* pages = child<QStackedWidget>(&wizard, "PageControl");
    QTRY_COMPARE(pages->currentIndex(), 1);
    auto* next = child<QPushButton>(&wizard, "ButtonNext");
    QCOMPARE(next->text(), QStringLiteral("Готово"));
    QVERIFY(next->font().bold());
    QVERIFY(child<QPushButton>(&wizard, "ButtonBack")->isEnabled());
    auto* wall = wizard.findChild<QWidget*>(QStringLiteral("Image32PreviewWall"));
    const auto shown = [&] { return wall->grab().toImage(); };
    const QImage atEight = shown();
    auto* scale = child<QSlider>(&wizard, "TrackBarWallScale");
    // The slider starts at the default preset scale of 8.
    QCOMPARE(scale->value(), 8);
    scale->setValue(32);
    QCOMPARE(shown(), atEight);  // redrawn only once the scale rests
    // QTRY_ waits for the delayed redraw.
    QTRY_VERIFY(shown() != atEight);

    // Back on the first step the choice of another picture is offered.
    child<QPushButton>(&wizard, "ButtonBack")->click();
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(child<QPushButton>(&wizard, "ButtonSelectTexture")->text(), QStringLiteral("Выбрать другое изображение..."));
    QCOMPARE(next->text(), QStringLiteral("Далее"));
    wizard.reject();

    // The picture dialog offers what this platform reads, all of it first; no Windows metafiles.
    const QStringList filters = TextureImportWizard::pictureFilters();
    // The first filter is the combined one, listing every readable pattern.
    QVERIFY(filters.first().startsWith(QStringLiteral("Все изображения (")));
    for (const char* pattern : {"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.gif", "*.svg"}) {
        QVERIFY2(filters.first().contains(QLatin1String(pattern)), pattern);
    }
    QVERIFY(!filters.first().contains(QLatin1String("*.wmf")) && !filters.first().contains(QLatin1String("*.emf")));
    // Single formats follow as entries of their own.
    QVERIFY(filters.contains(QStringLiteral("PNG (*.png)")));
}

void MaterialGalleryTest::failedImportWriteKeepsTheWizardOpen() {
    CatalogueFixture files;
    QVERIFY(files.picture(QStringLiteral("mine.png"), {64, 64}));
    const QString userGroup = files.user.filePath(QStringLiteral("Textures/Category01/User/"));
    // A folder where the presets file must go: the picture is written, its presets cannot be.
    const QString blocker = userGroup + QStringLiteral("UserTexture.params");
    QVERIFY(QDir().mkpath(blocker));
    TextureImportWizard wizard(files.catalogue());
    // Two finishes: the first "Готово" fails on the blocked presets, and the second succeeds after
    // the callback has cleared the way.
    WizardUser user(files.app.filePath(QStringLiteral("mine.png")), 2);
    bool openAfterFailure = false;
    QStringList filesAfterFailure;
    user.afterMessage = [&] {
        openAfterFailure = wizard.isVisible();
        filesAfterFailure = QDir(userGroup).entryList(QDir::Files);
        QDir(blocker).removeRecursively();  // the user makes room and presses "Готово" again
    };
    // The wizard closes as accepted after the second attempt.
    QCOMPARE(wizard.exec(), int(QDialog::Accepted));
    QCOMPARE(user.messages.size(), 1);
    QVERIFY2(user.messages.first().startsWith(QStringLiteral("Не удалось сохранить материал:\n")), qPrintable(user.messages.first()));
    // The message names the presets file that could not be written.
    QVERIFY(user.messages.first().contains(QStringLiteral("UserTexture.params")));
    QVERIFY(openAfterFailure);
    QCOMPARE(filesAfterFailure, QStringList());  // no picture without its presets
    // After the retry the picture and its presets are both present.
    QCOMPARE(QDir(userGroup).entryList(QDir::Files), (QStringList{"UserTexture.params", "UserTexture.png"}));
}

void MaterialGalleryTest::screenshots() {
    // Skipped unless the variable names an output folder.
    const QString output = qEnvironmentVariable("MORVANE_GALLERY_SCREENSHOTS");
    if (output.isEmpty()) QSKIP("MORVANE_GALLERY_SCREENSHOTS names no folder");
    const QString run = TestEnvironment::runDir();
    const QString oak = QDir(run).filePath(QStringLiteral("Textures/Category01/1. Дерево/Дуб натуральный.jpg"));
    // Needs the shipped catalogue in the run folder.
    if (!QFileInfo(oak).isFile()) QSKIP("the shipped catalogue is not built");
    QTemporaryDir userData;
    // An empty temporary user folder keeps the user's own materials out of the shots.
    const auto catalogue = std::make_shared<const MaterialCatalogue>(run, userData.path());
    MaterialGalleryDialog gallery(catalogue);
    gallery.setMode(MaterialGalleryDialog::kColoursAndTextures);
    gallery.selectTextureAndColor(Qt::white, oak, false, -1, QStringLiteral("Category01"));
    gallery.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gallery));
    QVERIFY(!selectedFile(gallery).isEmpty());
    QVERIFY(gallery.grab().save(QDir(output).filePath(QStringLiteral("gallery.png"))));

    // The gallery is the wizard's parent.
    TextureImportWizard wizard(catalogue, &gallery);
    // No finishes: the picture is chosen and the wizard stays on page 1 for the shot.
    WizardUser user(QDir(run).filePath(QStringLiteral("Textures/Category01/2. Камень/Мрамор белый.jpg")), 0);
    QTimer shot;
    QObject::connect(&shot, &QTimer::timeout, [&] {
        if (child<QStackedWidget>(&wizard, "PageControl")->currentIndex() != 1) return;
        shot.stop();
        child<QSlider>(&wizard, "TrackBarWallScale")->setValue(20);
        // The 400 ms give the wall time to redraw, since it redraws only after a delay once the
        // scale changes; rejecting then ends exec.
        QTimer::singleShot(400, &wizard, [&] {
            wizard.grab().save(QDir(output).filePath(QStringLiteral("texture_import.png")));
            wizard.reject();
        });
    });
    shot.start(20);
    // exec runs until the timer's reject.
    wizard.exec();
}
