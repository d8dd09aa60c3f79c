// The interface in English: the language chosen from the setting and the locale, and every text of
// the main window, its pages and every dialog translated (a walk over each widget tree, hidden
// parts included). MORVANE_PAGE_SCREENSHOTS=docs/screenshots renews docs/screenshots/en/.
#include "app/mainwindow/EnglishInterfaceTest.h"

#include "app/support/ModalAnswer.h"
#include "app/support/StoredSettings.h"
#include "app/support/TestEnvironment.h"
#include "catalogue/MaterialCatalogue.h"
#include "catalogue/MaterialGalleryDialog.h"
#include "catalogue/TextureImportWizard.h"
#include "core/AppSettings.h"
#include "core/EngineBinding.h"
#include "core/QtTranslation.h"
#include "core/UserGuide.h"
#include "app/doorsheet/HandWorkedDoors.h"
#include "cutlist/CutListDialog.h"
#include "doorsheet/DoorSheetDialog.h"
#include "mainwindow/AboutDialog.h"
#include "mainwindow/MainWindow.h"
#include "notices/NewsDialog.h"
#include "notices/ReviewDialog.h"
#include "notices/UpdateDialog.h"
#include "picture/FinalSaveDialog.h"
#include "picture/ImageSizeDialog.h"
#include "picture/SaveImageDialog.h"
#include "print/PageFormatsEditor.h"
#include "print/PrintDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>

namespace {
// Matches any character of the Unicode Cyrillic block, U+0400 to U+04FF; a single such letter is
// enough to flag a whole text.
const QRegularExpression kCyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

// The group and picture names of the shipped material catalogue are its folders' and files' names,
// data rather than interface, and stay as they are; so do the names the paper formats' editor edits.
bool isCatalogueData(const QWidget* widget) {
    // Matched against the widget's object name only, so a list widget under another name is still
    // checked item by item.
    static const QStringList kLists{QStringLiteral("BrowserFiles"), QStringLiteral("ListBox"),
                                    QStringLiteral("ListViewDoorTextures"), QStringLiteral("ListFormats")};
    return kLists.contains(widget->objectName());
}

// Every text root and its descendants show, hidden ones included: "where: text" for each one
// with a Cyrillic letter.
QStringList russianTexts(QWidget* root) {
    QStringList found;
    // Each hit records the class name, object name and text, so a failure points at the widget or
    // action that still shows Russian.
    const auto check = [&found](const QObject* where, const QString& text) {
        if (text.contains(kCyrillic)) {
            found << QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(where->metaObject()->className()), where->objectName(), text);
        }
    };
    // Actions are read from every widget, so a menu's entries are caught through the QMenu that
    // holds them, including menus that are never opened.
    const auto checkActions = [&](const QWidget* widget) {
        for (const QAction* action : widget->actions()) {
            // The language menu names each language in itself.
            if (action->objectName().startsWith(QLatin1String("ItemLanguage_"))) continue;
            check(action, action->text());
            check(action, action->toolTip());
        }
    };
    // findChildren searches recursively and ignores visibility, but it leaves out the root itself,
    // so the root is added at the front to have its own title checked too.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        check(w, w->windowTitle());
        check(w, w->toolTip());
        check(w, w->accessibleName());
        check(w, w->accessibleDescription());
        checkActions(w);
        if (auto* label = qobject_cast<QLabel*>(w)) check(w, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) check(w, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(w)) check(w, group->title());
        if (auto* edit = qobject_cast<QLineEdit*>(w)) check(w, edit->placeholderText());
        // Suffix, prefix and special value text are joined into one string, so a spin box shows up
        // once however many of them are Russian.
        if (auto* spin = qobject_cast<QSpinBox*>(w)) check(w, spin->suffix() + spin->prefix() + spin->specialValueText());
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(w)) check(w, spin->suffix() + spin->prefix() + spin->specialValueText());
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i) check(w, combo->itemText(i));
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) check(w, tabs->tabText(i));
        }
        if (auto* table = qobject_cast<QTableWidget*>(w)) {
            for (int i = 0; i < table->columnCount(); ++i) {
                // A column without a header item gives a null pointer here, so it is skipped.
                if (table->horizontalHeaderItem(i)) check(w, table->horizontalHeaderItem(i)->text());
            }
        }
        if (auto* list = qobject_cast<QListWidget*>(w); list && !isCatalogueData(w)) {
            for (int i = 0; i < list->count(); ++i) check(w, list->item(i)->text());
        }
    }
    return found;
}

// Reports every Russian text of the tree in one failure message, one per line, rather than
// stopping at the first.
void verifyEnglish(QWidget* root) {
    const QStringList russian = russianTexts(root);
    QVERIFY2(russian.isEmpty(), qPrintable(russian.join(QLatin1Char('\n'))));
}
}  // namespace

EnglishInterfaceTest::EnglishInterfaceTest() = default;
EnglishInterfaceTest::~EnglishInterfaceTest() = default;

// The process speaks English as the program does at start under an English locale.
void EnglishInterfaceTest::initTestCase() {
    const QString folder = QDir(TestEnvironment::runDir()).filePath(QStringLiteral("translations"));
    // The two translators are members because they must stay installed for every test;
    // cleanupTestCase removes them again.
    QVERIFY2(QtTranslation::install(QStringLiteral("en"), qtTranslator_, translator_, folder), qPrintable(folder));
    QCOMPARE(QtTranslation::activeLanguage(), QStringLiteral("en"));
    // Points the guide at the run folder so guideOpensInEnglish finds the shipped chapters.
    UserGuide::setFolder(QDir(TestEnvironment::runDir()).filePath(QStringLiteral("Guide")));
}

void EnglishInterfaceTest::cleanupTestCase() {
    QCoreApplication::removeTranslator(&translator_);
    QCoreApplication::removeTranslator(&qtTranslator_);
}

void EnglishInterfaceTest::init() {
    // Clearing the stored settings gives each test the defaults, including no stored language for
    // the language test rows.
    StoredSettings().clear();
    AppSettings().setFirstRunDone();
    engine_ = std::make_unique<EngineBinding>();
    // On failure the engine's own message explains why it did not load.
    QVERIFY2(engine_->load(TestEnvironment::runDir()), qPrintable(engine_->failureMessage()));
}

void EnglishInterfaceTest::cleanup() {
    window_.reset();
    engine_.reset();
}

void EnglishInterfaceTest::createWindow() {
    window_ = std::make_unique<MainWindow>(*engine_, QString());
    QVERIFY2(window_->startupError().isEmpty(), qPrintable(window_->startupError()));
    window_->move(0, 0);
    window_->show();
    // The window must be on screen before its pages and scene are inspected or grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void EnglishInterfaceTest::languageFollowsTheSettingThenTheLocale_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    // The rows cover both branches: with nothing stored the locale decides, where Russian or C
    // gives "ru" and any other locale "en"; a stored "en" or "ru" wins over the locale, and an
    // unknown stored value such as "fr" is ignored, so en_GB still gives "en".
    QTest::newRow("Russian desktop") << "" << "ru_RU" << "ru";
    QTest::newRow("English desktop") << "" << "en_US" << "en";
    QTest::newRow("German desktop") << "" << "de_DE" << "en";
    QTest::newRow("no desktop language (C)") << "" << "C" << "ru";
    QTest::newRow("English chosen on a Russian desktop") << "en" << "ru_RU" << "en";
    QTest::newRow("Russian chosen on an English desktop") << "ru" << "en_US" << "ru";
    QTest::newRow("unknown choice follows the locale") << "fr" << "en_GB" << "en";
}

void EnglishInterfaceTest::languageFollowsTheSettingThenTheLocale() {
    QFETCH(QString, stored);
    QFETCH(QString, locale);
    QFETCH(QString, language);
    // An empty stored value writes nothing, leaving the setting absent after init cleared it.
    if (!stored.isEmpty()) StoredSettings().setValue(QStringLiteral("Language"), stored);
    QCOMPARE(QtTranslation::chosenLanguage(locale), language);
}

void EnglishInterfaceTest::mainWindowAndPagesShowNoRussian() {
    createWindow();
    QTabWidget* pages = window_->pageControl();
    QCOMPARE(pages->tabText(0), QStringLiteral("Main parameters"));
    for (int page = 0; page < pages->count(); ++page) {
        // Switching to each page lets it build its widgets; the whole window is then walked again,
        // not just the page.
        pages->setCurrentIndex(page);
        QTest::qWait(100);
        verifyEnglish(window_.get());
    }
    pages->setCurrentIndex(0);
    // The language menu: the choice is stored for the next start, and said so; the running
    // interface stays as it is.
    auto* russian = window_->findChild<QAction*>(QStringLiteral("ItemLanguage_ru"));
    QVERIFY(russian);
    QString told;
    // Answers the next modal message box, keeping its text and accepting it, so triggering the
    // action does not block.
    const auto answer = ModalAnswer::next<QMessageBox>([&told](QMessageBox* box) {
        told = box->text();
        box->accept();
    });
    russian->trigger();
    QCOMPARE(answer->answered(), 1);
    QCOMPARE(told, QStringLiteral("The interface language will change the next time the program starts."));
    QVERIFY(russian->isChecked());
    QCOMPARE(StoredSettings().value(QStringLiteral("Language")).toString(), QStringLiteral("ru"));
    // The stored choice now outranks the locale, so even an English desktop would start in
    // Russian.
    QCOMPARE(QtTranslation::chosenLanguage(QStringLiteral("en_US")), QStringLiteral("ru"));
    // The first tab still reads in English: the switch waits for the next start.
    QCOMPARE(pages->tabText(0), QStringLiteral("Main parameters"));
    const QString screenshots = qEnvironmentVariable("MORVANE_PAGE_SCREENSHOTS");
    if (!screenshots.isEmpty()) {
        // The scene has drawn the wardrobe when two grabs of the screen a moment apart agree; the
        // screen, as the engine's scene is a window of its own that a widget grab leaves out.
        QImage last;
        // The lambda is called at once and wrapped in parentheses so its commas do not split the
        // macro's arguments; each try waits 300 ms and succeeds when two grabs in a row are equal,
        // within 20 s.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     QTest::qWait(300);
                                     const QImage now = window_->screen()->grabWindow(window_->winId()).toImage();
                                     const bool same = !now.isNull() && now == last;
                                     last = now;
                                     return same;
                                 }()),
                                 20000);
        // Creates the "en" subfolder if it is not there yet, so the save below can write into it.
        QVERIFY(QDir(screenshots).mkpath(QStringLiteral("en")));
        QVERIFY(last.save(QDir(screenshots).filePath(QStringLiteral("en/main_window.png"))));
    }
}

void EnglishInterfaceTest::dialogsShowNoRussian() {
    createWindow();
    QTemporaryDir userData;
    const QString runDir = TestEnvironment::runDir();
    // One catalogue is shared by the gallery and the import wizard; its user data goes to the
    // temporary folder.
    auto catalogue = std::make_shared<MaterialCatalogue>(runDir, userData.path());
    QNetworkAccessManager network;

    AboutDialog about(window_.get());
    CutListDialog cutList(*engine_, window_->handles().project, QString(), window_.get());
    ImageSizeDialog imageSize(QSize(800, 600), window_.get());
    SaveImageDialog saveImage(*engine_, window_.get());
    MaterialGalleryDialog gallery(catalogue, window_.get());
    TextureImportWizard import(catalogue, window_.get());
    PrintDialog print(userData.path(), runDir, window_.get());
    // The shipped formats file and a user copy inside the temporary folder, so the test touches no
    // real user data.
    PageFormatsEditor formats(QDir(runDir).filePath(QStringLiteral("Resources/PrintFormats.ini")),
                              userData.filePath(QStringLiteral("PrintFormats.ini")), 0, 0, window_.get());
    UpdateDialog update(network, UpdateDialog::Mode::Manual, window_.get());
    NewsDialog news([](int) { return QUrl(); }, window_.get());
    ReviewDialog review(QUrl(), window_.get());
    FinalSaveDialog finalSave(userData.filePath(QStringLiteral("picture.png")), window_.get());
    // The door sheet of every kind of infill, on a system and of materials named in English.
    DoorWardrobe doors = handWorkedDoors();
    // The system and material names come from data, not translation, so they are set to English
    // here; otherwise the Russian defaults would flag the door sheet.
    doors.system.name = "Workshop 45";
    for (DoorSpec& door : doors.doors)
        for (DoorPanelSpec& panel : door.panels)
            if (panel.textured) panel.material = QStringLiteral("oak");
    DoorSheetDialog doorSheet(DoorSheet::compute(doors), QString(), QString(), window_.get());
    // None of the dialogs is shown; the walk reads hidden widgets as well, so building them is
    // enough.
    for (QWidget* dialog : std::initializer_list<QWidget*>{&about, &cutList, &imageSize, &saveImage, &gallery, &import, &print,
                                                           &formats, &update, &news, &review, &finalSave, &doorSheet}) {
        verifyEnglish(dialog);
    }
    const QString screenshots = qEnvironmentVariable("MORVANE_PAGE_SCREENSHOTS");
    if (!screenshots.isEmpty()) {
        QVERIFY(QDir(screenshots).mkpath(QStringLiteral("en")));
        // The cut list is shown only for the screenshot, since a grab needs the dialog exposed,
        // and it is hidden again afterwards.
        cutList.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cutList));
        QVERIFY(cutList.grab().save(QDir(screenshots).filePath(QStringLiteral("en/cut_list.png"))));
        cutList.hide();
    }
}

// The guide's first chapter exists in English and the English interface opens it.
void EnglishInterfaceTest::guideOpensInEnglish() {
    const QUrl chapter = UserGuide::chapter(UserGuide::kFirstDesign);
    // The English interface resolves the chapter under the "en" subfolder of the guide.
    QVERIFY2(chapter.toLocalFile().endsWith(QLatin1String("/Guide/en/first-design.html")), qPrintable(chapter.toString()));
    QVERIFY(QFileInfo::exists(chapter.toLocalFile()));
    // A chapter not translated yet is the Russian one.
    QVERIFY(UserGuide::chapter(UserGuide::kWorkshop).toLocalFile().endsWith(QLatin1String("/Guide/workshop.html")));
}

// Numbers shown in English have a decimal point and no group separators.
void EnglishInterfaceTest::numbersShowTheEnglishWay() {
    // Format 'g' with 8 significant digits keeps all five digits of 1968.4; the expected "1968.4"
    // rules out a decimal comma and a thousands separator such as "1,968.4".
    QCOMPARE(QtTranslation::numberLocale().toString(1968.4, 'g', 8), QStringLiteral("1968.4"));
}
