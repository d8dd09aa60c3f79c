/*
 * Qt Test class that records every URL passed to its open slot, and holds an engine binding and a
 * main window for each test.
 */
#pragma once
#include <QList>
#include <QObject>
#include <QUrl>

#include <memory>

class EngineBinding;
class MainWindow;

class UserGuideTest final : public QObject {
    Q_OBJECT
public:
    UserGuideTest();
    ~UserGuideTest() override;

public Q_SLOTS:
    // Receives what QDesktopServices would hand to the desktop.
    void open(const QUrl& url) { opened_ << url; }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void f1AndHelpItemsOpenTheGuideOffline();
    void dialogsOpenTheirChapters();
    void firstStartShowsTheFirstChapterAndNoticesStayQuiet();
    void configuredAddressOpensTheWebPages();

private:
    void createWindow();

    // Declared before window_, so the destructor destroys window_ first, the same order that
    // cleanup uses.
    std::unique_ptr<EngineBinding> engine_;
    std::unique_ptr<MainWindow> window_;
    // Cleared before each action, so its size counts the URLs that this one action opened.
    QList<QUrl> opened_;
};
