/*
 * Declares the Qt Test class that checks the interface in English: the language chosen from a
 * stored setting and then the locale, the main window, pages, dialogs, guide and number
 * formatting. Two translators, an engine and a window are held between slots.
 */
#pragma once
#include <QObject>
#include <QTranslator>

#include <memory>

class EngineBinding;
class MainWindow;

class EnglishInterfaceTest final : public QObject {
    Q_OBJECT
public:
    EnglishInterfaceTest();
    ~EnglishInterfaceTest() override;

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void languageFollowsTheSettingThenTheLocale_data();
    void languageFollowsTheSettingThenTheLocale();
    void mainWindowAndPagesShowNoRussian();
    void dialogsShowNoRussian();
    void guideOpensInEnglish();
    void numbersShowTheEnglishWay();

private:
    void createWindow();

    QTranslator qtTranslator_;
    QTranslator translator_;
    std::unique_ptr<EngineBinding> engine_;
    std::unique_ptr<MainWindow> window_;
};
